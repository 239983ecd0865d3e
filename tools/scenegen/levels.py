"""Builds the thirty race scenes, Level_01_01 to Level_10_03, from their
recipes in recipes.json: each recipe names its seed, its length, its hills and
its features (ravines with their bridges, tunnels, kickers), and how densely
the hazards stand. The level's look comes from its theme, its car from the
level's car model, and everything around the course from the race template;
the course itself (ground, bridges, tunnels, finish flag, hazards) is made by
the course tool, gh_course, the game's own course generator.

  python3 levels.py [OUTPUT_FOLDER [RECIPES]]     (default: build/release/assets/scenes, recipes.json)

The build names the tool in GH_COURSE_TOOL; by hand, the release build's is used."""
import json
import os
import subprocess
import sys

from race_template import add_race
from scene import DEFAULT_SCENES, Scene
from themes import theme

HERE = os.path.dirname(os.path.abspath(__file__))
RECIPES = os.path.join(HERE, "recipes.json")
COURSE_TOOL = os.path.join(HERE, "..", "..", "build", "release", "tools", "gh_course")
KICKER_LANDING = 5.0  # a kicker's slope down after its lip, run per unit of rise, as the course tool makes it
START_GROUND = 0.0  # every course starts level at height 0, where the car stands


class Recipe:
    """One map's recipe, checked as it is read: a bad one is named, not guessed at."""

    def __init__(self, entry):
        self.name = str(entry.get("name", "?"))
        self.level = int(self.name[6:8]) if self.name[6:8].isdigit() else 0
        self.stage = int(self.name[9:11]) if self.name[9:11].isdigit() else 0
        self.seed = self._field(entry, "seed", int)
        self.length = self._field(entry, "length", int)
        hills = self._field(entry, "hills", dict, {})
        self.amplitude = self._field(hills, "amplitude", float, 1.0)
        self.wavelength = self._field(hills, "wavelength", float, 1.0)
        self.growth = self._field(hills, "growth", float, 1.0)
        self.ravines = self._spans(entry, "ravines", 3)  # (x_start, x_end, depth)
        self.tunnels = self._spans(entry, "tunnels", 2)  # (x_start, x_end)
        self.kickers = self._spans(entry, "kickers", 3)  # (x_start, run, rise)
        density = self._field(entry, "hazards", dict, {})
        self.density = {k: self._field(density, k, float) for k in density}
        self._check()

    def _field(self, entry, key, kind, default=None):
        if key not in entry:
            if default is None:
                raise ValueError(f"{self.name}: no {key}")
            return default
        value = entry[key]
        if kind is dict:
            if not isinstance(value, dict):
                raise ValueError(f"{self.name}: {key} must be an object")
            return value
        if isinstance(value, bool) or not isinstance(value, (int, float)):
            raise ValueError(f"{self.name}: {key} must be a number, not {value!r}")
        return kind(value)

    def _spans(self, entry, key, width):
        rows = entry.get(key, [])
        if not isinstance(rows, list) or not all(
                isinstance(r, list) and len(r) == width and all(isinstance(v, (int, float)) for v in r)
                for r in rows):
            raise ValueError(f"{self.name}: {key} must be a list of {width} numbers each")
        return [tuple(float(v) for v in r) for r in rows]

    def _check(self):
        if self.name != f"Level_{self.level:02d}_{self.stage:02d}" or not (1 <= self.stage <= 3):
            raise ValueError(f"{self.name}: a map is named Level_LL_NN with NN from 01 to 03")
        if self.length < 500:
            raise ValueError(f"{self.name}: length {self.length} is shorter than a course can be")
        spans = [(x0, x1) for x0, x1, _ in self.ravines] + [(x0, x1) for x0, x1 in self.tunnels] + [
            (x0, x0 + run + rise * KICKER_LANDING) for x0, run, rise in self.kickers]
        for x0, x1 in spans:
            if not (100 <= x0 < x1 <= self.length - 100):
                raise ValueError(f"{self.name}: a feature from {x0} to {x1} must lie within the course")


def read_recipes(path=RECIPES):
    with open(path, encoding="utf-8") as f:
        maps = json.load(f)["maps"]
    recipes = [Recipe(m) for m in maps]
    names = [r.name for r in recipes]
    expected = [f"Level_{i // 3 + 1:02d}_{i % 3 + 1:02d}" for i in range(30)]
    if names != expected:
        raise ValueError(f"{path}: the maps must be Level_01_01 to Level_10_03 in order, found {names}")
    return recipes


def course_tool():
    return os.environ.get("GH_COURSE_TOOL") or COURSE_TOOL


def course_request(recipe, art, first_id):
    """What the course tool needs of a map: its recipe, its look and the first free object id."""
    return {
        "recipe": {"seed": recipe.seed, "length": recipe.length,
                   "hills": {"amplitude": recipe.amplitude, "wavelength": recipe.wavelength, "growth": recipe.growth},
                   "ravines": [list(r) for r in recipe.ravines], "tunnels": [list(t) for t in recipe.tunnels],
                   "kickers": [list(k) for k in recipe.kickers], "hazards": recipe.density},
        "theme": {"groundFill": art.ground_fill, "groundOutline": art.ground_outline, "groundTile": art.ground_tile,
                  "bridgeColour": art.bridge_colour, "props": [[sprite, list(size)] for sprite, size in art.props]},
        "firstId": first_id,
    }


def build(recipe):
    """The map's scene, and what the course tool says of its course: hazard counts and steepest climb."""
    scene = Scene()
    art = theme(recipe.level)
    add_race(scene, art, recipe.level, recipe.stage, recipe.length, START_GROUND)
    tool = course_tool()
    try:
        run = subprocess.run([tool], input=json.dumps(course_request(recipe, art, scene.next_id)),
                             capture_output=True, text=True, encoding="utf-8")
    except OSError as e:
        raise RuntimeError(f"{recipe.name}: the course tool {tool} could not run ({e}); build it first "
                           "(cmake --build build/release --target gh_course)") from e
    if run.returncode == 2:
        raise ValueError(f"{recipe.name}: the course has {run.stderr.strip()}; give it gentler hills")
    if run.returncode != 0:
        raise ValueError(f"{recipe.name}: {run.stderr.strip() or f'the course tool failed ({run.returncode})'}")
    course = json.loads(run.stdout)
    scene.adopt(course["objects"])
    return scene, course


def main(out_dir=None, recipes=RECIPES):
    out_dir = out_dir or DEFAULT_SCENES
    for recipe in read_recipes(recipes):
        scene, course = build(recipe)
        out = os.path.join(out_dir, recipe.name + ".json")
        scene.write(out)
        print(f"wrote {os.path.normpath(out)}: {len(scene.objects)} objects; steepest climb "
              f"{course['steepestClimb']:.1f} deg; hazards {course['hazards']}", file=sys.stderr)


if __name__ == "__main__":
    main(*sys.argv[1:3])
