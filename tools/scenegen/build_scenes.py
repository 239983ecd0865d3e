"""Writes every scene of the game into assets/scenes. The build runs this, so
the repository keeps the generators and the scenes are made from them."""
import importlib
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

# Each module's main() writes its own scenes.
GENERATORS = ["sandbox", "bullet", "garage", "levels"]


def main():
    for name in GENERATORS:
        importlib.import_module(name).main()


if __name__ == "__main__":
    main()
