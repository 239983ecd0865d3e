"""The ten cars, one per level: what each looks like, where its wheels and
attachments sit, and how it drives. car.py builds a car object from a model;
the races and the garage's display cars take the model of their level.

The geometry of each car (body size, hull, wheel anchors and radius, the
attachment points, the centre of mass) is read from the marks in its body's
SVG (car_art.py), so the colliders follow the drawing. The tuning is here.

Units: one world unit is one metre; points are in the chassis frame (x toward
the front, y up, origin at the centre of the body sprite)."""
import math
from dataclasses import dataclass, field, replace

from car_art import read_marks

LEVELS = range(1, 11)


@dataclass(frozen=True)
class WheelSet:
    scale: float  # the wheel objects' display scale; the collider grows with it
    friction: float
    sprite: str


@dataclass(frozen=True)
class SawMount:
    """A saw on its iron stick, and where the breakable copies drop from.
    `side` is 1 for a saw pointing forward, -1 for one pointing back."""
    pos: tuple
    side: int
    saw_drop: tuple
    stick_drop: tuple

    @staticmethod
    def at(pos, side):
        """A saw whose breakable copies start where its blade and stick are drawn."""
        x, y = pos
        return SawMount(pos, side, (round(x + 0.2 * side, 4), y), (round(x - 0.25 * side, 4), round(y - 0.03, 4)))


@dataclass(frozen=True)
class BodyLayer:
    """A sprite drawn over (z < 0) or under (z > 0) the body's own sprite."""
    name: str
    sprite: str
    z: float


def standard_wheels(scales=(1.0, 1.0, 1.05, 1.05, 1.3), frictions=(1.05, 1.1, 1.2, 1.25, 1.35)):
    """Set 1 the road tyre, up to set 5 the big off-road wheel."""
    return tuple(WheelSet(s, f, f"sprites/wheel_{n}.svg") for n, (s, f) in enumerate(zip(scales, frictions), 1))


@dataclass(frozen=True)
class CarModel:
    level: int
    name: str

    # Look: the body sprite, its size in world units, and for a painted car the
    # tintable shell that replaces the body sprite plus the layers that are not paint.
    body_sprite: str
    body_size: tuple
    paint_shell: str = ""
    paint_layers: tuple = ()

    # Hull colliders (convex polygons) and the wheels.
    hull: tuple = ()
    hull_friction: float = 0.6
    front_anchor: tuple = (1.15, -0.72)
    back_anchor: tuple = (-1.15, -0.72)
    second_front_anchor: tuple = None  # a third or fourth axle, driven with the others
    second_back_anchor: tuple = None
    wheel_radius: float = 0.62
    wheel_sets: tuple = field(default_factory=standard_wheels)

    # Masses and the way the chassis moves.
    chassis_mass: float = 520.0
    front_wheel_mass: float = 28.0
    back_wheel_mass: float = 28.0
    center_of_mass: tuple = (0.1, -0.35)
    angular_damping: float = 0.6
    linear_damping: float = 0.02
    suspension_hz: float = 3.5
    suspension_damping: float = 0.9

    # CarController tuning; fields left at the controller's defaults are not written.
    rotation_speed: float = 160000.0
    boost_multiplier: float = 2600.0
    damage_multiplier: float = 7.0
    current_health: float = 100.0
    fuel_max_volume: float = 300.0
    boost_max_volume: float = 16.0

    # Attachments.
    boost_pos: tuple = (-2.25, 0.05)
    boost_size: tuple = (1.2, 0.5)
    flame_offset: tuple = (-0.65, 0.0)
    gun_pos: tuple = (0.1, 1.0)
    gun_size: tuple = (1.2, 0.5)
    bullet_source: tuple = (0.85, 1.05)
    saws: tuple = (SawMount((2.45, -0.25), 1, (2.65, -0.25), (2.2, -0.28)),
                   SawMount((-2.45, -0.35), -1, (-2.65, -0.25), (-2.2, -0.28)))
    smoke_pos: tuple = (-2.0, -0.35)

    @property
    def axles(self):
        """(side name, joint suffix, anchor) for every wheel of a set, in the order they are built."""
        out = [("Front", "", self.front_anchor), ("Back", "", self.back_anchor)]
        if self.second_front_anchor:
            out.append(("Front", "_2", self.second_front_anchor))
        if self.second_back_anchor:
            out.append(("Back", "_2", self.second_back_anchor))
        return out

    @property
    def rest_height(self):
        """Height of the chassis origin over flat ground on set 1's wheels, the springs unloaded."""
        lowest = min(anchor[1] for _, _, anchor in self.axles)
        return -lowest + self.wheel_radius * self.wheel_sets[0].scale

    @property
    def spawn_height(self):
        """Where a race drops the car: a little above its rest, so it settles onto its springs."""
        return round(self.rest_height + 0.56, 4)

    @property
    def total_mass(self):
        return self.chassis_mass + sum(self.wheel_mass(side) for side, _, _ in self.axles)

    def wheel_mass(self, side):
        return self.front_wheel_mass if side == "Front" else self.back_wheel_mass

    @property
    def air_inertia(self):
        """How hard the whole car is to turn in the air: the chassis's mass spread
        evenly over its hull, turned about the centre of mass, plus the wheels
        carried at their anchors."""
        cx, cy = self.center_of_mass
        area = first_x = first_y = second = 0.0
        for polygon in self.hull:
            for (ax, ay), (bx, by) in zip(polygon, polygon[1:] + polygon[:1]):
                # Triangles from the centre of mass to each edge.
                ax, ay, bx, by = ax - cx, ay - cy, bx - cx, by - cy
                cross = ax * by - bx * ay
                area += cross / 2
                first_x += cross * (ax + bx) / 6
                first_y += cross * (ay + by) / 6
                second += cross * (ax * ax + ax * bx + bx * bx + ay * ay + ay * by + by * by) / 12
        chassis = self.chassis_mass * abs(second / area)
        wheels = sum(self.wheel_mass(side) * ((x - cx) ** 2 + (y - cy) ** 2) for side, _, (x, y) in self.axles)
        return chassis + wheels

    @property
    def close_axles(self):
        """Whether two wheels of one set could touch at the biggest wheel scale."""
        xs = sorted(anchor[0] for _, _, anchor in self.axles)
        reach = 2 * self.wheel_radius * max(s.scale for s in self.wheel_sets)
        return any(b - a < reach for a, b in zip(xs, xs[1:]))

    def controller_fields(self):
        """The CarController fields this car sets beyond the references."""
        fields = dict(rotationSpeed=self.rotation_speed, boostMultiplier=self.boost_multiplier)
        for key, value, default in (("damageMultiplier", self.damage_multiplier, 7.0),
                                    ("currentHealth", self.current_health, 100.0),
                                    ("fuelMaxVolume", self.fuel_max_volume, 300.0),
                                    ("boostMaxVolume", self.boost_max_volume, 16.0)):
            if value != default:
                fields[key] = value
        return fields


# Where the centre of mass sits against the body's own mark: low and ahead of
# it, as a ballast plate under the floor would put it, so that a car thrown
# up by a mound or a crest comes down on its wheels rather than its roof, and
# a full-power start does not rear the car over backwards.
BALLAST_SHIFT = (0.65, -0.9)


def ballasted(mark):
    return (round(mark[0] + BALLAST_SHIFT[0], 4), round(mark[1] + BALLAST_SHIFT[1], 4))


def drawn(level, name, sprite, **changes):
    """A car whose geometry comes from the marks of its body sprite."""
    marks = read_marks(sprite)
    p, w = marks.points, marks.wheels
    geometry = dict(
        body_sprite=sprite, body_size=marks.size, hull=marks.hull, wheel_radius=marks.radius,
        front_anchor=w["front-wheel"], back_anchor=w["back-wheel"],
        second_front_anchor=w["second-front-wheel"], second_back_anchor=w["second-back-wheel"],
        center_of_mass=ballasted(p["center-of-mass"]), boost_pos=p["boost"], gun_pos=p["gun"],
        bullet_source=p["bullet-source"], smoke_pos=p["smoke"],
        saws=(SawMount.at(p["front-saw"], 1), SawMount.at(p["back-saw"], -1)))
    geometry.update(changes)
    return CarModel(level=level, name=name, **geometry)


# Level 1: the red pickup with a coffin in its bed. Its saws' breakable copies
# keep the places they always had.
PICKUP = drawn(
    1, "Pickup", "sprites/cars/pickup.svg",
    paint_shell="sprites/cars/pickup_paint_shell.svg",
    paint_layers=(BodyLayer("PaintBack", "sprites/cars/pickup_paint_back.svg", 0.01),
                  BodyLayer("PaintTrim", "sprites/cars/pickup_paint_trim.svg", -0.01)),
    saws=(SawMount((2.45, -0.25), 1, (2.65, -0.25), (2.2, -0.28)),
          SawMount((-2.45, -0.35), -1, (-2.65, -0.25), (-2.2, -0.28))))


def tuned(model, before):
    """The drive of a later car, measured against the first: its tilt torque
    follows how hard it is to turn in the air, its boost and its toughness
    follow its mass, and each level adds a share of each on top, so every car
    tilts, boosts and shrugs off a landing a little better than the one before
    (`before`: the previous level's car)."""
    k = model.level - 1
    tilt_gain, boost_gain, sturdiness = 1 + 0.02 * k, 1 + 0.06 * k, 1 - 0.035 * k
    mass = model.total_mass / PICKUP.total_mass
    tilt = PICKUP.rotation_speed * model.air_inertia / PICKUP.air_inertia * tilt_gain
    # Never less turn for its inertia than the car before (a light car needs less torque for the same turn).
    tilt = max(tilt, before.rotation_speed * model.air_inertia / before.air_inertia)
    return replace(
        model,
        rotation_speed=math.ceil(tilt / 100) * 100,
        boost_multiplier=round(PICKUP.boost_multiplier * mass * boost_gain, -1),
        damage_multiplier=round(PICKUP.damage_multiplier / mass * sturdiness, 2))


# Levels 2 to 10: (name, sprite under sprites/cars/, what differs from the first car's build).
LATER = (
    ("Dune buggy", "dune_buggy", dict(chassis_mass=540.0, front_wheel_mass=30.0, back_wheel_mass=30.0,
                                      suspension_hz=3.0, suspension_damping=0.84)),
    ("Hearse", "hearse", dict(chassis_mass=580.0, front_wheel_mass=30.0, back_wheel_mass=30.0, suspension_hz=3.4)),
    ("Muscle car", "muscle_car", dict(chassis_mass=610.0, front_wheel_mass=32.0, back_wheel_mass=32.0,
                                      suspension_hz=3.8)),
    ("Jeep", "jeep", dict(chassis_mass=640.0, front_wheel_mass=34.0, back_wheel_mass=34.0, suspension_hz=3.2)),
    ("Tow truck", "tow_truck", dict(chassis_mass=700.0, front_wheel_mass=36.0, back_wheel_mass=36.0,
                                    suspension_hz=3.6)),
    ("Armoured van", "armoured_van", dict(chassis_mass=770.0, front_wheel_mass=38.0, back_wheel_mass=38.0,
                                          suspension_hz=4.0)),
    # Huge, heavy wheels on soft springs; set 5 grows less, the wheels being big already.
    ("Monster truck", "monster_truck", dict(chassis_mass=780.0, front_wheel_mass=52.0, back_wheel_mass=52.0,
                                            suspension_hz=2.6, suspension_damping=0.72,
                                            wheel_sets=standard_wheels(scales=(1.0, 1.0, 1.04, 1.04, 1.15)))),
    # Three axles close together: the bigger sets grow only as far as the track and the arches allow.
    ("Half-track", "half_track", dict(chassis_mass=830.0, front_wheel_mass=36.0, back_wheel_mass=36.0,
                                      suspension_hz=4.2,
                                      wheel_sets=standard_wheels(scales=(1.0, 1.0, 1.03, 1.03, 1.08)))),
    ("Battle wagon", "battle_wagon", dict(chassis_mass=880.0, front_wheel_mass=40.0, back_wheel_mass=40.0,
                                          suspension_hz=3.8,
                                          wheel_sets=standard_wheels(scales=(1.0, 1.0, 1.04, 1.04, 1.1)))),
)


def _models():
    models = [PICKUP]
    for level, (name, sprite, changes) in enumerate(LATER, start=2):
        models.append(tuned(drawn(level, name, f"sprites/cars/{sprite}.svg", **changes), models[-1]))
    return tuple(models)


MODELS = _models()


def car_model(level):
    """The car of a level, 1 to 10."""
    if isinstance(level, bool) or not isinstance(level, int) or level not in LEVELS:
        raise ValueError(f"car_model: level must be a whole number from 1 to 10, not {level!r}")
    return MODELS[level - 1]
