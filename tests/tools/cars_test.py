"""The ten cars: each later car is at least as heavy, sturdy and strong as the
one before, and every car built from its model carries what the race and the
garage look for on it."""
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "scenegen"))

import tempfile  # noqa: E402

from car import add_car  # noqa: E402
from car_art import read_marks  # noqa: E402
from cars import LEVELS, car_model  # noqa: E402
from names import CHILD, TAG  # noqa: E402
from scene import Scene  # noqa: E402

SPRITES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")

# (what, value of a model, direction): +1 must not fall from one level to the next, -1 must not rise.
PROGRESSION = (
    ("total mass", lambda m: m.total_mass, +1),
    ("chassis mass", lambda m: m.chassis_mass, +1),
    ("tilt torque against the car's turning inertia", lambda m: m.rotation_speed / m.air_inertia, +1),
    ("boost force per kilogram", lambda m: m.boost_multiplier / m.total_mass, +1),
    ("damage factor", lambda m: m.damage_multiplier, -1),
    ("health", lambda m: m.current_health, +1),
    ("fuel tank", lambda m: m.fuel_max_volume, +1),
)

CAR_CHILDREN = (CHILD.bulletSource, "Boost", "Gun", "Saw", "Saw (1)", CHILD.sawDrop, CHILD.ironStickDrop,
                CHILD.secondSawDrop, CHILD.secondIronStickDrop, "EngineSmoke")


def build(model):
    scene = Scene()
    car = add_car(scene, 0, 0, model, bullet_prefab={"prefab": "Bullet"})
    return scene, scene.get(car)


def children(scene, obj):
    return {o["name"]: o for o in scene.objects if o.get("parent") == obj["id"]}


def component(obj, type_name):
    return next((c for c in obj["components"] if c["type"] == type_name), None)


class CarModelsTest(unittest.TestCase):
    def test_later_cars_are_heavier_sturdier_and_stronger(self):
        models = [car_model(level) for level in LEVELS]
        for what, value, direction in PROGRESSION:
            values = [value(m) for m in models]
            for level in range(2, 11):
                before, now = values[level - 2], values[level - 1]
                with self.subTest(what=what, level=level):
                    self.assertGreaterEqual(direction * now, direction * before,
                                            f"{what} of car {level} is {now}, car {level - 1} had {before}")
            with self.subTest(what=what, level="1 to 10"):
                if what in ("total mass", "boost force per kilogram", "damage factor"):
                    self.assertNotEqual(values[0], values[-1], f"{what} does not change over the ten cars")

    def test_every_car_has_what_the_race_and_garage_need(self):
        for level in LEVELS:
            model = car_model(level)
            with self.subTest(level=level, car=model.name):
                scene, car = build(model)
                self.assertEqual(car.get("tag"), TAG.car)
                for marker in ("RigidBody", "CenterOfMass", "CarHit", "CarPart", "PolygonCollider"):
                    self.assertIsNotNone(component(car, marker), marker)
                kids = children(scene, car)
                for name in CAR_CHILDREN:
                    self.assertIn(name, kids)
                for name in (CHILD.sawDrop, CHILD.ironStickDrop):
                    self.assertIs(kids[name].get("active"), False, name + " waits for the defense to break")
                    self.assertIsNotNone(component(kids[name], "CarPartDestroyable"), name)
                self.assertIsNotNone(component(kids["Boost"], "SpriteRenderer"))
                flame = [o for o in scene.objects if o.get("parent") == kids["Boost"]["id"]]
                self.assertEqual([o.get("tag") for o in flame], [TAG.boostFlameParticleSystem])
                self.assertEqual(kids["EngineSmoke"].get("tag"), TAG.smokeParticleSystem)

                controller = component(car, "CarController")
                by_id = {o["id"]: o for o in scene.objects}
                for key in ("rb", "boostObject", "gunObject", "sawObject_1", "sawObject_2"):
                    self.assertIn(controller[key]["ref"], by_id, key)
                self.assertEqual(by_id[controller["boostObject"]["ref"]]["name"], "Boost")
                self.assertEqual(by_id[controller["sawObject_2"]["ref"]]["name"], "Saw (1)")
                for n in range(1, 6):
                    for side in ("front", "back"):
                        joint = by_id[controller[f"{side}Wheel_{n}"]["ref"]]
                        wheel = by_id[controller[f"{side}Wheel_object_{n}"]["ref"]]
                        self.assertEqual(component(joint, "WheelJoint")["connectedBody"]["ref"], wheel["id"])
                        for marker in ("RigidBody", "CircleCollider", "Wheel"):
                            self.assertIsNotNone(component(wheel, marker), f"set {n} {side}: {marker}")
                        self.assertGreater(wheel["transform"]["scale"][0], 0, f"set {n} {side} has a scale")

    def test_every_sprite_a_car_names_exists(self):
        for level in LEVELS:
            scene, _ = build(car_model(level))
            for obj in scene.objects:
                for c in obj["components"]:
                    if c.get("sprite"):
                        with self.subTest(level=level, sprite=c["sprite"]):
                            self.assertTrue(os.path.isfile(os.path.join(SPRITES, c["sprite"])))

    def test_three_axle_cars_keep_their_wheels_apart(self):
        for level in LEVELS:
            model = car_model(level)
            scene, car = build(model)
            groups = {c.get("collisionGroup") for o in scene.objects for c in o["components"]
                      if c["type"] == "CircleCollider" and component(o, "Wheel")}
            with self.subTest(level=level, car=model.name):
                self.assertEqual(groups, {-1} if model.close_axles else {None})
                self.assertEqual(len(model.axles) > 2, model.close_axles)

    def test_bad_levels_are_refused_by_name(self):
        for bad in (0, 11, -1, 1.0, "1", None, True):
            with self.subTest(level=bad):
                with self.assertRaisesRegex(ValueError, "1 to 10"):
                    car_model(bad)

    def test_a_paint_needs_a_paintable_shell(self):
        scene = Scene()
        add_car(scene, 0, 0, car_model(1), paint="#3fc3a6")  # the pickup has one
        unpaintable = [m for m in map(car_model, LEVELS) if not m.paint_shell]
        for model in unpaintable[:1]:
            with self.assertRaisesRegex(ValueError, "paintable"):
                add_car(Scene(), 0, 0, model, paint="#3fc3a6")


GOOD_ART = """<svg xmlns="http://www.w3.org/2000/svg" width="400" height="160" viewBox="0 0 400 160"><defs><g id="marks">
<circle id="front-wheel" cx="300" cy="150" r="60"/><circle id="back-wheel" cx="100" cy="150" r="60"/>
<polygon class="hull" points="0,140 400,140 400,60 0,60"/>
<circle id="boost" cx="-20" cy="80"/><circle id="gun" cx="200" cy="-20"/><circle id="bullet-source" cx="280" cy="-25"/>
<circle id="front-saw" cx="440" cy="110"/><circle id="back-saw" cx="-40" cy="110"/><circle id="smoke" cx="10" cy="110"/>
<circle id="center-of-mass" cx="200" cy="120"/></g></defs></svg>"""


class CarArtTest(unittest.TestCase):
    def read(self, text):
        with tempfile.NamedTemporaryFile("w", suffix=".svg", delete=False) as f:
            f.write(text)
        try:
            return read_marks(f.name)
        finally:
            os.unlink(f.name)

    def test_marks_become_chassis_coordinates(self):
        marks = self.read(GOOD_ART)
        self.assertEqual(marks.size, (4.0, 1.6))
        self.assertEqual(marks.wheels["front-wheel"], (1.0, -0.7))
        self.assertEqual(marks.radius, 0.6)
        self.assertEqual(marks.points["gun"], (0.0, 1.0))
        self.assertEqual(marks.hull, (((-2.0, -0.6), (2.0, -0.6), (2.0, 0.2), (-2.0, 0.2)),))
        shifted = self.read(GOOD_ART.replace('viewBox="0 0 400 160"', 'viewBox="0 -10 400 160"'))
        self.assertEqual(shifted.points["gun"], (0.0, 0.9))

    def test_broken_art_is_refused_with_the_fault_named(self):
        cases = (
            ('<circle id="gun" cx="200" cy="-20"/>', "", 'mark "gun" is missing'),
            ('r="60"/><circle id="back-wheel" cx="100" cy="150" r="60"', 'r="60"/><circle id="back-wheel" cx="100" cy="150" r="50"',
             "same radius"),
            ('points="0,140 400,140 400,60 0,60"', 'points="0,140 400,140 200,100 400,60 0,60"', "not convex"),
            ('<polygon class="hull" points="0,140 400,140 400,60 0,60"/>', "", "no <polygon"),
            ('<g id="marks">', '<g id="other">', 'no <g id="marks">'),
            ('viewBox="0 0 400 160"', 'viewBox="0 0 800 320"', "viewBox"),
            ("</defs></svg>", "</defs>", "not a readable SVG"),
        )
        for old, new, words in cases:
            with self.subTest(fault=words):
                self.assertIn(old, GOOD_ART)
                with self.assertRaisesRegex(ValueError, words):
                    self.read(GOOD_ART.replace(old, new))


if __name__ == "__main__":
    unittest.main()
