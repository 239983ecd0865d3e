"""The names the scenes share with the game's code, read from names.json (the
build writes the same file as a C++ header): TAG.gasButton is "GasButton",
CHILD.watchAdCaption, SOUND.engine, MUSIC.race, NEEDLE.speedRestDegrees."""
import json
import os
from types import SimpleNamespace

with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "names.json"), encoding="utf-8") as _f:
    _NAMES = json.load(_f)

TAG = SimpleNamespace(**_NAMES["tags"])
CHILD = SimpleNamespace(**_NAMES["children"])
SOUND = SimpleNamespace(**_NAMES["sounds"])
MUSIC = SimpleNamespace(**_NAMES["music"])
NEEDLE = SimpleNamespace(**_NAMES["needles"])
