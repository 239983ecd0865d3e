"""Builds the thirty race scenes, Level_01_01 to Level_10_03, from their
recipes in recipes.json: each recipe names its seed, its length, its hills and
its features (ravines with their bridges, tunnels, kickers), and how densely
the hazards stand. The level's look comes from its theme, its car from the
level's car model, and everything around the course from the race template.

  python3 levels.py [OUTPUT_FOLDER [RECIPES]]     (default: build/release/assets/scenes, recipes.json)"""
import json
import os
import sys

from course import KICKER_LANDING, Course, bridge, ground_objects
from hazards import NoSpot, place_hazards, standing_props
from race_template import add_race
from scene import DEFAULT_SCENES, Scene, comp
from themes import theme
from tunnel import FLANK, add_tunnel

HERE = os.path.dirname(os.path.abspath(__file__))
RECIPES = os.path.join(HERE, "recipes.json")
SEGMENT = 400.0  # terrain chain length: fewer, larger pieces load faster
RUN_OUT = 80.0  # ground beyond the finish, where the car comes to rest
TUNNEL_APPROACH = 40.0  # level road before and after each portal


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

    def clear_zones(self):
        """Stretches where no hazard stands: ravines, tunnel mouths and kickers with their landings."""
        zones = [(x0, x1) for x0, x1, _ in self.ravines]
        zones += [(x0 - FLANK, x1 + FLANK) for x0, x1 in self.tunnels]
        zones += [(x0, x0 + run + rise * KICKER_LANDING + 20) for x0, run, rise in self.kickers]
        return zones


def read_recipes(path=RECIPES):
    with open(path, encoding="utf-8") as f:
        maps = json.load(f)["maps"]
    recipes = [Recipe(m) for m in maps]
    names = [r.name for r in recipes]
    expected = [f"Level_{i // 3 + 1:02d}_{i % 3 + 1:02d}" for i in range(30)]
    if names != expected:
        raise ValueError(f"{path}: the maps must be Level_01_01 to Level_10_03 in order, found {names}")
    return recipes


def course_of(recipe):
    flats = [(x0 - TUNNEL_APPROACH, x1 + TUNNEL_APPROACH) for x0, x1 in recipe.tunnels]
    return Course(recipe.length, recipe.seed, ravines=recipe.ravines, amplitude=recipe.amplitude,
                  wavelength=recipe.wavelength, growth=recipe.growth, flats=flats, kickers=recipe.kickers)


def build(recipe):
    scene = Scene()
    course = course_of(recipe)
    art = theme(recipe.level)
    add_race(scene, art, recipe.level, recipe.stage, recipe.length, course.height(0.0))

    terrain = scene.add("Terrain")
    # The ravines are terrain too: a car that misses a bridge lands in one, hurt but not lost.
    ground_objects(scene, course, terrain, -60.0, recipe.length + RUN_OUT, segment=SEGMENT,
                   fill=art.ground_fill, outline=art.ground_outline, tile=art.ground_tile)
    for i, (x0, x1, _) in enumerate(recipe.ravines):
        bridge(scene, terrain, x0, course.height(x0), x1, course.height(x1), name=f"Bridge_{i}" if i else "Bridge",
               colour=art.bridge_colour)
    for i, (x0, x1) in enumerate(recipe.tunnels):
        add_tunnel(scene, terrain, x0, x1, course.height((x0 + x1) / 2), art.ground_fill, art.ground_outline,
                   art.ground_tile, i)
    scene.add("FinishLine", pos=(recipe.length, course.height(recipe.length) + 3.5, 1), components=[
        comp("SpriteRenderer", sprite="sprites/flag.svg", size=[3, 3], sortingOrder=2)])

    try:
        hazards = place_hazards(scene, course, recipe.length, recipe.seed + 9, ravines=recipe.clear_zones(),
                                density=recipe.density, props=standing_props(art.props))
    except NoSpot as e:
        raise ValueError(f"{recipe.name}: the course has {e}; give it gentler hills") from e
    return scene, course, hazards


def main(out_dir=None, recipes=RECIPES):
    out_dir = out_dir or DEFAULT_SCENES
    for recipe in read_recipes(recipes):
        scene, course, hazards = build(recipe)
        out = os.path.join(out_dir, recipe.name + ".json")
        scene.write(out)
        print(f"wrote {os.path.normpath(out)}: {len(scene.objects)} objects; steepest climb "
              f"{course.max_slope_deg(60, recipe.length):.1f} deg; hazards {hazards}", file=sys.stderr)


if __name__ == "__main__":
    main(*sys.argv[1:3])
