"""A tunnel's inside is drawn: a stone wall in the level's rock colour behind
the car, the shadow under the roof and a lamp in every bay, all between the
portals and under the roof, with their art in the assets."""
import os
import sys
import unittest

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
sys.path.insert(0, os.path.join(ROOT, "tools", "scenegen"))

from scene import Scene  # noqa: E402
from tunnel import BAY, CLEARANCE, add_tunnel  # noqa: E402

GLOW_OVER_ROOF = 3.5  # a lamp's light is drawn round its bulb; the rock in front hides what reaches over


def drawn(objects, name=""):
    """(object, what it draws) for the objects whose names start with `name`."""
    for o in objects:
        if o["name"].startswith(name):
            for c in o["components"]:
                if c["type"] in ("SpriteRenderer", "TerrainRenderer"):
                    yield o, c


class Tunnel(unittest.TestCase):
    def test_its_inside_is_a_lit_stone_wall_under_the_roof(self):
        road = 2.0
        roof = road + CLEARANCE
        for x0, x1 in ((700.0, 712.0), (1378.0, 1458.0), (910.0, 991.0)):
            with self.subTest(tunnel=(x0, x1)):
                scene = Scene()
                add_tunnel(scene, scene.add("Terrain"), x0, x1, road, "#2a1d2e", "#5f8f3a", "sprites/ground_tile.svg")
                (_, wall), = drawn(scene.objects, "Bore")
                self.assertEqual(wall["fillColor"], "#1d1420")  # the rock, in its own shadow
                (shade_object, shade), = drawn(scene.objects, "Shade")
                self.assertAlmostEqual(shade_object["transform"]["position"][1] + shade["points"][0][1], roof, places=3)
                self.assertEqual([p[0] for p in shade["points"]], [x0, x1])
                lamps = sorted(o["transform"]["position"][0] for o, _ in drawn(scene.objects, "Lamp_"))
                self.assertTrue(lamps)
                for a, b in zip([x0] + lamps, lamps + [x1]):
                    self.assertLessEqual(b - a, BAY)  # a lamp at least every bay, the portals' too
                for name, over in (("LampLight_", GLOW_OVER_ROOF), ("Lamp_", 1e-6)):
                    for o, sprite in drawn(scene.objects, name):
                        x, y = o["transform"]["position"][:2]
                        self.assertTrue(x0 <= x <= x1, (name, x))
                        self.assertLessEqual(y + sprite["size"][1] / 2, roof + over, name)
                        self.assertLess(sprite["sortingOrder"], 4, name)  # behind the car
                for o, art in drawn(scene.objects):
                    for path in (art.get("sprite"), art.get("fillSprite")):
                        if path:
                            self.assertTrue(os.path.isfile(os.path.join(ROOT, "assets", path)), path)


if __name__ == "__main__":
    unittest.main()
