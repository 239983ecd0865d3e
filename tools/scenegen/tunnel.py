"""A tunnel through a hill on a level stretch of the course: a rock slab over
the road whose underside is the roof (marked Roof) and whose portals and top
are its walls (marked Tunnel), the bore behind the car (a stone wall in the
level's rock colour, in shadow under the roof, lit by lamps hung from it),
and the hill's flanks behind everything that stands on the course."""
import math

from scene import comp

CLEARANCE = 7.5  # road to roof: room for the car and a bounce
THICKNESS = 3.0  # rock over the roof at the portals
BULGE = 4.0  # the hill's extra height over the middle of the tunnel
FLANK = 22.0  # how far the hill's flanks reach out beyond each portal
STEP = 2.0
BAY = 16.0  # at most this far between two lamps
WALL_TILE = 4.0  # the stone blocks' tile, world units
SHADE_DEPTH = 3.2  # how far down the shadow under the roof reaches
LAMP_SIZE = (0.9, 1.5)
GLOW_SIZE = 7.5
INSIDE = 0.7  # the bore's rock in its own shadow, against the hill's face


def _hill_top(x0, x1, roof, x):
    t = (x - x0) / (x1 - x0)
    return roof + THICKNESS + BULGE * math.sin(math.pi * t)


def _xs(x0, x1, step=STEP):
    n = max(1, int(math.ceil((x1 - x0) / step)))
    return [x0 + (x1 - x0) * i / n for i in range(n + 1)]


def _darker(colour, k):
    """A "#rrggbb" colour with every channel times k."""
    return "#" + "".join(f"{round(int(colour[i:i + 2], 16) * k):02x}" for i in (1, 3, 5))


def _bays(x0, x1):
    """The stretches between the portals each lamp lights: equal, none longer than BAY."""
    n = max(1, int(math.ceil((x1 - x0) / BAY)))
    width = (x1 - x0) / n
    return [(x0 + width * i, width) for i in range(n)]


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
    bore = scene.add("Bore", parent=holder, pos=(0, 0, 0.6), components=[
        comp("TerrainRenderer", points=_pts([(x0, roof), (x1, roof)]), bottom=round(road_y - 2, 3),
             fillColor=_darker(rock, INSIDE), fillSprite="sprites/tunnel_wall.svg",
             fillTileSize=[WALL_TILE, WALL_TILE], outlineColor="#07050a", outlineWidth=0.1, sortingOrder=-2)])
    # In front of the wall: the shadow under the roof, one row of its tile
    # from the roof down, then each lamp's light and the lamp.
    scene.add("Shade", parent=bore, pos=(0, round(roof - SHADE_DEPTH, 3), -0.05), components=[
        comp("TerrainRenderer", points=_pts([(x0, SHADE_DEPTH), (x1, SHADE_DEPTH)]), bottom=0,
             fillColor="#00000000", fillSprite="sprites/tunnel_shade.svg", fillTileSize=[SHADE_DEPTH, SHADE_DEPTH],
             outlineWidth=0, sortingOrder=-2)])
    for i, (left, width) in enumerate(_bays(x0, x1)):
        x = round(left + width / 2, 3)
        bulb = round(roof - LAMP_SIZE[1] * 0.62, 3)
        scene.add(f"LampLight_{i}", parent=bore, pos=(x, bulb, -0.1), components=[
            comp("SpriteRenderer", sprite="sprites/lamp_glow.svg", size=[GLOW_SIZE, GLOW_SIZE], sortingOrder=-2)])
        scene.add(f"Lamp_{i}", parent=bore, pos=(x, round(roof - LAMP_SIZE[1] / 2, 3), -0.15), components=[
            comp("SpriteRenderer", sprite="sprites/tunnel_lamp.svg", size=list(LAMP_SIZE), sortingOrder=-2)])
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
