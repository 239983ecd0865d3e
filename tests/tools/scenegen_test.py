"""The course generator: the race scenes the build wrote are what the recipes
make, byte for byte, in a fresh process (another hash seed, another run), and a
recipe that cannot make a course is refused with its map and fault named, as
is a request the course tool cannot read.

  GH_COURSE_TOOL=gh_course scenegen_test.py BUILT_SCENES_FOLDER"""
import copy
import filecmp
import json
import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SCENEGEN = os.path.join(HERE, "..", "..", "tools", "scenegen")
sys.path.insert(0, SCENEGEN)

import levels  # noqa: E402
from scene import DEFAULT_SCENES  # noqa: E402

BUILT = sys.argv.pop(1) if len(sys.argv) > 1 else DEFAULT_SCENES


class Generator(unittest.TestCase):
    def test_the_built_scenes_are_what_the_recipes_make(self):
        with tempfile.TemporaryDirectory() as out:
            env = dict(os.environ, PYTHONHASHSEED="12345")
            subprocess.run([sys.executable, "-B", os.path.join(SCENEGEN, "levels.py"), out], check=True, env=env,
                           stderr=subprocess.DEVNULL)
            names = [r.name + ".json" for r in levels.read_recipes()]
            self.assertEqual(sorted(os.listdir(out)), sorted(names))
            match, differ, missing = filecmp.cmpfiles(out, BUILT, names, shallow=False)
            self.assertEqual((differ, missing), ([], []))

    def test_a_recipe_that_cannot_make_a_course_is_named(self):
        good = {"name": "Level_04_02", "seed": 1, "length": 5000, "ravines": [[900, 950, 10]]}
        levels.Recipe(good)
        cases = (
            ({"name": "Level_04_04"}, "Level_04_04"),
            ({"length": 300}, "length 300"),
            ({"seed": None}, "seed must be a number"),
            ({"kickers": [[900, 20]]}, "kickers must be a list of 3 numbers"),
            ({"ravines": [[4950, 5010, 10]]}, "from 4950.0 to 5010.0"),
            ({"tunnels": [[50, 120]]}, "from 50.0 to 120.0"),
        )
        for change, words in cases:
            with self.subTest(change=change):
                bad = copy.deepcopy(good)
                bad.update(change)
                with self.assertRaises(ValueError) as caught:
                    levels.Recipe(bad)
                self.assertIn(words, str(caught.exception))
                self.assertIn(bad["name"], str(caught.exception))

    def test_the_course_tool_names_what_is_wrong_with_a_request(self):
        recipe = levels.read_recipes()[0]
        good = levels.course_request(recipe, levels.theme(1), 300)
        cases = (
            (lambda r: r.pop("firstId"), "no \"firstId\""),
            (lambda r: r["recipe"].update(seed=1.5), "seed must be a whole number"),
            (lambda r: r["recipe"].update(ravines=[[1, 2]]), "ravines must hold rows of 3 numbers"),
            (lambda r: r["theme"].update(props=[]), "props must be a list of at least one prop"),
            (lambda r: r["theme"].update(bridgeColour="brown"), "colour brown"),
        )
        for change, words in cases:
            with self.subTest(words=words):
                bad = copy.deepcopy(good)
                change(bad)
                run = subprocess.run([levels.course_tool()], input=json.dumps(bad), capture_output=True, text=True)
                self.assertEqual(run.returncode, 1)
                self.assertIn(words, run.stderr)
                self.assertEqual(run.stdout, "")
        run = subprocess.run([levels.course_tool()], input="{not json", capture_output=True, text=True)
        self.assertEqual(run.returncode, 1)
        self.assertIn("not a JSON object", run.stderr)

    def test_a_course_with_no_ground_for_a_kind_of_hazard_is_named(self):
        # Hills so steep that no stretch is level enough for a grave mound.
        steep = {"name": "Level_04_02", "seed": 1, "length": 3000, "hills": {"amplitude": 12, "wavelength": 0.5},
                 "hazards": {"zombies": 0, "crates": 0, "sticks": 0, "obstacles": 1, "waters": 0, "backgrounds": 0}}
        with self.assertRaises(ValueError) as caught:
            levels.build(levels.Recipe(steep))
        self.assertIn("Level_04_02", str(caught.exception))
        self.assertIn("obstacles", str(caught.exception))
        steep["hazards"]["obstacles"] = 0  # a map that asks for none is built
        levels.build(levels.Recipe(steep))


if __name__ == "__main__":
    unittest.main()
