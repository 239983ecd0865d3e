"""A tunnel through a hill on a level stretch of the course: a rock slab over
the road whose underside is the roof (marked Roof) and whose portals and top
are its walls (marked Tunnel), the dark bore behind the car, and the hill's
flanks behind everything that stands on the course."""
import math

from scene import comp

CLEARANCE = 7.5  # road to roof: room for the car and a bounce
THICKNESS = 3.0  # rock over the roof at the portals
BULGE = 4.0  # the hill's extra height over the middle of the tunnel
FLANK = 22.0  # how far the hill's flanks reach out beyond each portal
STEP = 2.0


def _hill_top(x0, x1, roof, x):
    t = (x - x0) / (x1 - x0)
    return roof + THICKNESS + BULGE * math.sin(math.pi * t)


def _xs(x0, x1, step=STEP):
    n = max(1, int(math.ceil((x1 - x0) / step)))
    return [x0 + (x1 - x0) * i / n for i in range(n + 1)]


def _pts(points):
    return [[round(x, 3), round(y, 3)] for x, y in points]


def add_tunnel(scene, parent, x0, x1, road_y, rock, outline, tile, index=0):
    """A tunnel from x0 to x1 over level road at height road_y."""
    roof = road_y + CLEARANCE
    top = [(x, _hill_top(x0, x1, roof, x)) for x in _xs(x0, x1)]
    holder = scene.add(f"Tunnel_{index}", parent=parent)
    # The hill behind: from the road before the portal up over the slab and down again.
    flank = [(x0 - FLANK, road_y), (x0 - FLANK / 2, road_y + CLEARANCE * 0.7)] + top + [
        (x1 + FLANK / 2, road_y + CLEARANCE * 0.7), (x1 + FLANK, road_y)]
    scene.add("Hill", parent=holder, pos=(0, 0, 0.8), components=[
        comp("TerrainRenderer", points=_pts(flank), bottom=round(road_y - 2, 3), fillColor=rock,
             fillSprite=tile, fillTileSize=[8, 8], outlineColor=outline, outlineWidth=0.35, sortingOrder=-3)])
    scene.add("Bore", parent=holder, pos=(0, 0, 0.6), components=[
        comp("TerrainRenderer", points=_pts([(x0, roof), (x1, roof)]), bottom=round(road_y - 2, 3),
             fillColor="#07050a", outlineColor="#07050a", outlineWidth=0.1, sortingOrder=-2)])
    # Left to right along the underside: solid below it, where the car drives.
    scene.add("Roof", parent=holder, components=[
        comp("ChainCollider", points=_pts([(x0, roof), (x1, roof)]), friction=0.6),
        comp("Roof")])
    # Round the outside from the far portal's foot: up, back over the top, down the near portal.
    walls = [(x1, roof)] + list(reversed(top)) + [(x0, roof)]
    scene.add("Rock", parent=holder, components=[
        comp("ChainCollider", points=_pts(walls), friction=0.8),
        comp("TerrainRenderer", points=_pts(top), bottom=round(roof, 3), fillColor=rock, fillSprite=tile,
             fillTileSize=[8, 8], outlineColor=outline, outlineWidth=0.35, sortingOrder=5),
        comp("Tunnel")])
    return holder
