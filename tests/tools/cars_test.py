"""The ten cars: each later car is at least as heavy, sturdy and strong as the
one before, and every car built from its model carries what the race and the
garage look for on it."""
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "scenegen"))

from car import add_car  # noqa: E402
from cars import LEVELS, car_model  # noqa: E402
from scene import Scene  # noqa: E402

SPRITES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")

# (what, value of a model, direction): +1 must not fall from one level to the next, -1 must not rise.
PROGRESSION = (
    ("total mass", lambda m: m.total_mass, +1),
    ("chassis mass", lambda m: m.chassis_mass, +1),
    ("tilt torque per kilogram", lambda m: m.rotation_speed / m.total_mass, +1),
    ("boost force per kilogram", lambda m: m.boost_multiplier / m.total_mass, +1),
    ("damage factor", lambda m: m.damage_multiplier, -1),
    ("health", lambda m: m.current_health, +1),
    ("fuel tank", lambda m: m.fuel_max_volume, +1),
)

CAR_CHILDREN = ("Bullet Source", "Boost", "Gun", "Saw", "Saw (1)", "Saw Destroyable", "Iron Stick Destroyable",
                "Saw Destroyable (1)", "Iron Stick Destroyable (1)", "EngineSmoke")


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
                if what in ("total mass", "tilt torque per kilogram", "damage factor"):
                    self.assertNotEqual(values[0], values[-1], f"{what} does not change over the ten cars")

    def test_every_car_has_what_the_race_and_garage_need(self):
        for level in LEVELS:
            model = car_model(level)
            with self.subTest(level=level, car=model.name):
                scene, car = build(model)
                self.assertEqual(car.get("tag"), "Car")
                for marker in ("RigidBody", "CenterOfMass", "CarHit", "CarPart", "PolygonCollider"):
                    self.assertIsNotNone(component(car, marker), marker)
                kids = children(scene, car)
                for name in CAR_CHILDREN:
                    self.assertIn(name, kids)
                for name in ("Saw Destroyable", "Iron Stick Destroyable"):
                    self.assertIs(kids[name].get("active"), False, name + " waits for the defense to break")
                    self.assertIsNotNone(component(kids[name], "CarPartDestroyable"), name)
                self.assertIsNotNone(component(kids["Boost"], "SpriteRenderer"))
                flame = [o for o in scene.objects if o.get("parent") == kids["Boost"]["id"]]
                self.assertEqual([o.get("tag") for o in flame], ["BoostFlameParticleSystem"])
                self.assertEqual(kids["EngineSmoke"].get("tag"), "SmokeParticleSystem")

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


if __name__ == "__main__":
    unittest.main()
