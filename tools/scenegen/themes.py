"""The ten looks of the campaign, one per level: sky and parallax layers,
ground texture and colours, scenery props and the level's song.

A course generator asks `theme(level)` and dresses its scene with what it
gets; every path is relative to assets/, as the scenes write them."""
from dataclasses import dataclass
import re

LEVELS = 10

_COLOUR = re.compile(r"^#[0-9a-f]{6}([0-9a-f]{2})?$")


@dataclass(frozen=True)
class Theme:
    name: str
    sky: str  # 16:9, drawn for 19.2 x 10.8 world units
    far: str  # 32:9, 19.2 x 5.4, transparent where the sky shows
    near: str  # 32:9, 19.2 x 5.4, transparent where the far layer shows
    ground_tile: str  # square texture that tiles over the terrain's fill
    ground_fill: str  # "#rrggbb"
    ground_outline: str  # the grass (or frost, ash, ...) line along the surface
    camera_colour: str  # the clear colour behind everything: the top of the sky, where a tile has yet to come
    mist_colour: str  # "#rrggbbaa": the drifting ground mist
    bridge_colour: str
    water_colour: str  # tint of the ground-water sprite; white leaves it as drawn
    props: tuple  # ((sprite_path, (width, height)), ...): scenery behind the track, standing on its bottom edge
    music: str  # the level's song, "music/level-NN.wav"
    obstacles: tuple = ()  # ((sprite_path, (width, height)), ...): this look's stand-ins for the fixed obstacles


def _art(name, file):
    return f"sprites/themes/{name}/{file}"


def _layers(name):
    return {"sky": _art(name, "sky.svg"), "far": _art(name, "far.svg"), "near": _art(name, "near.svg"),
            "ground_tile": _art(name, "ground.svg")}


# The churchyard is the game's first look, drawn before there were themes.
_CHURCHYARD_LAYERS = {"sky": "sprites/bg_sky.svg", "far": "sprites/bg_far.svg", "near": "sprites/bg_near.svg",
                      "ground_tile": "sprites/ground_tile.svg"}
_CHURCHYARD_PROPS = (("sprites/dead_tree.svg", (4.0, 6.0)), ("sprites/grave_cross.svg", (0.9, 1.35)),
                     ("sprites/tombstone.svg", (1.0, 1.25)))


def _prop(name, file, width, height):
    return (_art(name, file + ".svg"), (width, height))


def _theme(level, name, layers, props, **colours):
    return Theme(name=name, props=props, music=f"music/level-{level:02d}.wav", **layers, **colours)


_TABLE = (
    _theme(1, "churchyard", _CHURCHYARD_LAYERS, _CHURCHYARD_PROPS,
           ground_fill="#2a1d2e", ground_outline="#5f8f3a", camera_colour="#1b1430",
           mist_colour="#c8d6e040", bridge_colour="#7a5230", water_colour="#ffffff"),
    _theme(2, "moor", _layers("moor"),
           (_prop("moor", "standing_stone", 1.0, 2.0),
            _prop("moor", "hawthorn", 3.6, 3.6),
            _prop("moor", "fingerpost", 1.2, 1.8)),
           ground_fill="#2b2a24", ground_outline="#7d7a4a", camera_colour="#262c38",
           mist_colour="#d8dee070", bridge_colour="#6e5a40", water_colour="#c8d4d0"),
    _theme(3, "marsh", _layers("marsh"),
           (_prop("marsh", "reeds", 1.5, 1.95),
            _prop("marsh", "drowned_stump", 2.4, 2.2),
            _prop("marsh", "sunken_boat", 3.2, 1.6)),
           ground_fill="#1f2a1c", ground_outline="#5a7a2a", camera_colour="#0e1a1a",
           mist_colour="#b8d0a050", bridge_colour="#5c4a2c", water_colour="#a8c890"),
    _theme(4, "city", _layers("city"),
           (_prop("city", "lamp_post", 1.2, 3.6),
            _prop("city", "burnt_car", 4.5, 2.0),
            _prop("city", "rubble", 2.4, 1.2)),
           ground_fill="#2a1a16", ground_outline="#8a4a2a", camera_colour="#140a0c",
           mist_colour="#60403040", bridge_colour="#4a4440", water_colour="#ffb080"),
    _theme(5, "frozen", _layers("frozen"),
           (_prop("frozen", "icy_tombstone", 1.0, 1.25),
            _prop("frozen", "snowy_pine", 2.5, 4.0),
            _prop("frozen", "ice_crystal", 1.2, 1.5)),
           ground_fill="#3a4a60", ground_outline="#e8f4ff", camera_colour="#060c1e",
           mist_colour="#eef6ff50", bridge_colour="#6a5848", water_colour="#d0ecff"),
    _theme(6, "bones", _layers("bones"),
           (_prop("bones", "bone_pile", 2.2, 1.2),
            _prop("bones", "ribs", 3.9, 3.0),
            _prop("bones", "dead_cactus", 1.4, 2.6)),
           ground_fill="#5a3e24", ground_outline="#c8a060", camera_colour="#2a1424",
           mist_colour="#e8c89030", bridge_colour="#8a6a40", water_colour="#c0a070"),
    _theme(7, "forest", _layers("forest"),
           (_prop("forest", "mushrooms", 1.2, 0.9),
            _prop("forest", "stump", 1.75, 1.4),
            _prop("forest", "lantern_post", 1.0, 2.6)),
           ground_fill="#161c14", ground_outline="#2f5a2a", camera_colour="#04080c",
           mist_colour="#a0c0d040", bridge_colour="#5a4028", water_colour="#90a8b8"),
    _theme(8, "scrapyard", _layers("scrapyard"),
           (_prop("scrapyard", "rusty_barrel", 0.9, 1.26),
            _prop("scrapyard", "tyre_stack", 1.4, 1.6),
            _prop("scrapyard", "scrap_car", 4.0, 1.75)),
           ground_fill="#2c2826", ground_outline="#6a5a40", camera_colour="#1a1614",
           mist_colour="#a0988040", bridge_colour="#5a5450", water_colour="#8a9080"),
    _theme(9, "ashfield", _layers("ashfield"),
           (_prop("ashfield", "lava_rock", 2.0, 1.4),
            _prop("ashfield", "charred_tree", 3.25, 4.0),
            _prop("ashfield", "obsidian", 1.05, 1.35)),
           ground_fill="#1c1818", ground_outline="#5a5048", camera_colour="#0a0606",
           mist_colour="#70605840", bridge_colour="#3a3230", water_colour="#ff8040"),
    _theme(10, "necropolis", _layers("necropolis"),
           (_prop("necropolis", "broken_pillar", 1.2, 2.8),
            _prop("necropolis", "obelisk", 1.0, 3.2),
            _prop("necropolis", "stone_angel", 1.8, 2.52)),
           ground_fill="#1e1a2a", ground_outline="#6a5a9a", camera_colour="#07040f",
           mist_colour="#a090e040", bridge_colour="#4a4458", water_colour="#9080d0"),
)


def theme(level: int) -> Theme:
    """The look of `level`, 1 to 10."""
    if isinstance(level, bool) or not isinstance(level, int) or not 1 <= level <= LEVELS:
        raise ValueError(f"theme: level must be a whole number from 1 to {LEVELS}, got {level!r}")
    return _TABLE[level - 1]


def all_themes():
    return _TABLE


def is_colour(text):
    """True for "#rrggbb" or "#rrggbbaa" in lower case, as the scenes write colours."""
    return isinstance(text, str) and bool(_COLOUR.match(text))
