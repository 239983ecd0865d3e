"""The ten level looks: each level has one, its art exists in the shapes the
backdrop layers tile at, its colours are ones the scenes can read, and a bad
level is refused by name."""
import os
import sys
import unittest
import xml.etree.ElementTree as ElementTree

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
sys.path.insert(0, os.path.join(ROOT, "tools", "scenegen"))

from themes import LEVELS, all_themes, is_colour, theme  # noqa: E402

ASSETS = os.path.join(ROOT, "assets")

# Width over height of each layer's art, as the backdrop draws it.
SHAPES = (("sky", 16 / 9), ("far", 32 / 9), ("near", 32 / 9), ("ground_tile", 1.0))
COLOURS = ("ground_fill", "ground_outline", "camera_colour", "mist_colour", "bridge_colour", "water_colour")


def svg_shape(path):
    root = ElementTree.parse(path).getroot()
    view = root.get("viewBox")
    if view:
        _, _, width, height = (float(v) for v in view.replace(",", " ").split())
    else:
        width, height = float(root.get("width")), float(root.get("height"))
    return width / height


def sprites(look):
    yield from (getattr(look, field) for field, _ in SHAPES)
    yield from (path for path, _ in look.props + look.obstacles)


class Themes(unittest.TestCase):
    def test_every_level_has_its_own_look_and_song(self):
        looks = [theme(level) for level in range(1, LEVELS + 1)]
        self.assertEqual(tuple(looks), all_themes())
        self.assertEqual(len({look.name for look in looks}), LEVELS)
        self.assertEqual(len({look.camera_colour for look in looks}), LEVELS)
        for level, look in enumerate(looks, start=1):
            self.assertEqual(look.music, f"music/level-{level:02d}.wav")

    def test_art_exists_in_the_shape_its_layer_tiles_at(self):
        for look in all_themes():
            for field, aspect in SHAPES:
                path = os.path.join(ASSETS, getattr(look, field))
                with self.subTest(theme=look.name, layer=field):
                    self.assertAlmostEqual(svg_shape(path), aspect, places=2)
            for path in sprites(look):
                with self.subTest(theme=look.name, sprite=path):
                    self.assertTrue(path.startswith("sprites/") and path.endswith(".svg"))
                    ElementTree.parse(os.path.join(ASSETS, path))  # exists and is well formed
            self.assertTrue(2 <= len(look.props) <= 4, look.name)
            for _, (width, height) in look.props + look.obstacles:
                self.assertTrue(0 < width <= 8 and 0 < height <= 8, look.name)

    def test_colours_are_written_as_the_scenes_read_them(self):
        for look in all_themes():
            for field in COLOURS:
                with self.subTest(theme=look.name, field=field):
                    self.assertTrue(is_colour(getattr(look, field)), getattr(look, field))
            self.assertEqual(len(look.mist_colour), 9, "the mist needs its alpha")

    def test_a_level_outside_the_campaign_is_refused_by_name(self):
        for bad in (0, 11, -1, "3", 2.0, True, None):
            with self.subTest(level=bad):
                with self.assertRaisesRegex(ValueError, "level must be a whole number from 1 to 10"):
                    theme(bad)


if __name__ == "__main__":
    unittest.main()
