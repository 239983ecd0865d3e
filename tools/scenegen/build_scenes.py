"""Writes every scene of the game into a scenes folder. The build runs this
with its own folder (cmake/content.cmake), so the repository keeps the
generators and the scenes are made from them.

  python3 build_scenes.py [SCENES_FOLDER]     (default: build/release/assets/scenes)"""
import importlib
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from scene import DEFAULT_SCENES  # noqa: E402

# Each module's main() writes its own scenes.
GENERATORS = ["sandbox", "bullet", "garage", "levels", "endless"]


def main(scenes_dir=DEFAULT_SCENES):
    for name in GENERATORS:
        importlib.import_module(name).main(scenes_dir)


if __name__ == "__main__":
    main(*sys.argv[1:2])
