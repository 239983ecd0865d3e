"""Builds the endless roads, Endless_01 to Endless_10: the race of each level's
theme and car around no course at all. A short level run-up leads to the start
line at x = 0; beyond it the game builds the road in chunks as the car drives
(its RoadStreamer), so nothing of the road itself is written here.

  python3 endless.py [OUTPUT_FOLDER]     (default: build/release/assets/scenes)"""
import os
import sys

from race_template import add_race
from scene import DEFAULT_SCENES, Ref, Scene, comp
from themes import LEVELS, theme

RUN_UP = 60.0  # level ground behind the start line, under the camera's first view
AHEAD = 120.0  # road built this far beyond the view's right edge
BEHIND = 20.0  # a chunk goes once it lies this far behind the barrier
NO_FINISH = 1000000  # the race's length as far as code that divides by it knows; the road has no finish


def _run_up(scene, parent, art):
    """Level ground at the start line's height from RUN_UP behind it, drawn and
    solid as the courses' ground, a point every 8 m."""
    pts = [[float(x), 0.0] for x in range(-int(RUN_UP), 0, 8)] + [[0.0, 0.0]]
    return scene.add("Ground_00", parent=parent, components=[
        comp("ChainCollider", points=list(reversed(pts)), friction=1.0),
        comp("TerrainRenderer", points=pts, bottom=-30, fillColor=art.ground_fill, fillSprite=art.ground_tile,
             fillTileSize=[8, 8], outlineColor=art.ground_outline, outlineWidth=0.35, sortingOrder=0),
        comp("Ground"),
    ])


def _named(scene, name):
    for o in scene.objects:
        if o["name"] == name:
            return o["id"]
    raise KeyError(name)


def scene_name(level):
    return f"Endless_{level:02d}"


def build(level):
    scene = Scene()
    art = theme(level)
    gm, _car = add_race(scene, art, level, 1, NO_FINISH, 0.0, endless=True)
    terrain = scene.add("Terrain")
    _run_up(scene, terrain, art)
    road = scene.add("Road", components=[comp(
        "RoadStreamer", level=level, seed=0, groundFill=art.ground_fill, groundOutline=art.ground_outline,
        groundTile=art.ground_tile, bridgeColour=art.bridge_colour, waterColour=art.water_colour,
        props=[{"sprite": sprite, "width": size[0], "height": size[1]} for sprite, size in art.props],
        ahead=AHEAD, behind=BEHIND, camera=Ref(_named(scene, "Main Camera")), barrier=Ref(_named(scene, "Barrier")),
        race=Ref(gm))])
    for c in scene.get(gm)["components"]:
        if c["type"] == "GameManager":
            c["roadStreamer"] = Ref(road)
    return scene


def main(out_dir=None):
    out_dir = out_dir or DEFAULT_SCENES
    for level in range(1, LEVELS + 1):
        scene = build(level)
        out = os.path.join(out_dir, scene_name(level) + ".json")
        scene.write(out)
        print(f"wrote {os.path.normpath(out)}: {len(scene.objects)} objects", file=sys.stderr)


if __name__ == "__main__":
    main(*sys.argv[1:2])
