#!/usr/bin/env python3
"""Keeps the later levels out of the page's first download.

    python3 tools/web/split_later.py STAGE LATER

The first download holds the garage, the first level (its maps and its
endless road) and every file their scenes use. Each later level's scene (a
map or the endless road of its theme), and the files that only later scenes
use (their songs, their backdrops), move from STAGE to LATER, listed per
scene in LATER/levels.json, the scene file last: the page fetches them when
the scene is first played.
"""
import json
import os
import re
import shutil
import sys

LATER_LEVEL = re.compile(r"^(?:Level_(\d\d)_\d\d|Endless_(\d\d))$")


def is_later(scene):
    m = LATER_LEVEL.match(scene)
    return bool(m) and int(m.group(1) or m.group(2)) > 1


def files_used(document, stage):
    """Every string of the scene that names a file of the stage."""
    found = set()
    pending = [document]
    while pending:
        value = pending.pop()
        if isinstance(value, dict):
            pending.extend(value.values())
        elif isinstance(value, list):
            pending.extend(value)
        elif isinstance(value, str) and ".." not in value and not value.startswith("/"):
            if os.path.isfile(os.path.join(stage, value)):
                found.add(value)
    return found


def main():
    stage, later = sys.argv[1], sys.argv[2]
    scene_dir = os.path.join(stage, "scenes")
    scenes = sorted(f[:-5] for f in os.listdir(scene_dir) if f.endswith(".json"))
    uses = {}
    for scene in scenes:
        with open(os.path.join(scene_dir, scene + ".json"), encoding="utf-8") as f:
            uses[scene] = files_used(json.load(f), stage)
    first = set().union(*(uses[s] for s in scenes if not is_later(s)))
    listing = {}
    for scene in (s for s in scenes if is_later(s)):
        listing[scene] = sorted(uses[scene] - first) + [f"scenes/{scene}.json"]
    for name in sorted(set().union(*listing.values())):
        target = os.path.join(later, name)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        shutil.move(os.path.join(stage, name), target)
    with open(os.path.join(later, "levels.json"), "w", encoding="utf-8") as f:
        json.dump({"scenes": listing}, f, indent=1, sort_keys=True)
        f.write("\n")


if __name__ == "__main__":
    main()
