"""The ten cars, one per level: what each looks like, where its wheels and
attachments sit, and how it drives. car.py builds a car object from a model;
the races and the garage's display cars take the model of their level.

Units: one world unit is one metre; points are in the chassis frame (x toward
the front, y up, origin at the centre of the body sprite)."""
from dataclasses import dataclass, field, replace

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
    suspension_damping: float = 0.75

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
        wheels = sum(self.front_wheel_mass if side == "Front" else self.back_wheel_mass
                     for side, _, _ in self.axles)
        return self.chassis_mass + wheels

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


# Level 1: the red pickup with a coffin in its bed.
PICKUP = CarModel(
    level=1, name="Pickup",
    body_sprite="sprites/car_body.svg", body_size=(4.2, 1.6),
    paint_shell="sprites/car_paint_shell.svg",
    paint_layers=(BodyLayer("PaintBack", "sprites/car_paint_back.svg", 0.01),
                  BodyLayer("PaintTrim", "sprites/car_paint_trim.svg", -0.01)),
    hull=(((-2.05, -0.55), (2.1, -0.55), (2.1, 0.15), (-2.05, 0.2)),    # lower hull
          ((-0.55, 0.15), (1.15, 0.15), (0.85, 0.78), (-0.35, 0.78))),  # cabin
)


def _tuned(level, name, mass_step=0.09, strength_step=0.04, sturdiness_step=0.07, **changes):
    """A later car from the first one: heavier by `mass_step` a level, with its
    tilt torque and boost growing with the mass and by `strength_step` a level
    beyond it, and its damage factor falling by `sturdiness_step` a level."""
    k = level - 1
    mass = 1 + mass_step * k
    strength = mass * (1 + strength_step * k)
    base = dict(
        chassis_mass=round(PICKUP.chassis_mass * mass, 1),
        front_wheel_mass=round(PICKUP.front_wheel_mass * (1 + 0.05 * k), 1),
        back_wheel_mass=round(PICKUP.back_wheel_mass * (1 + 0.05 * k), 1),
        rotation_speed=round(PICKUP.rotation_speed * strength, -2),
        boost_multiplier=round(PICKUP.boost_multiplier * strength, -1),
        damage_multiplier=round(PICKUP.damage_multiplier * (1 - sturdiness_step) ** k, 2),
    )
    base.update(changes)
    return replace(PICKUP, level=level, name=name, **base)


MODELS = (
    PICKUP,
    _tuned(2, "Hearse"),
    _tuned(3, "Muscle car"),
    _tuned(4, "Jeep"),
    _tuned(5, "Armoured van"),
    _tuned(6, "Dune buggy"),
    _tuned(7, "Monster truck"),
    _tuned(8, "Tow truck"),
    _tuned(9, "Half-track"),
    _tuned(10, "Battle wagon"),
)


def car_model(level):
    """The car of a level, 1 to 10."""
    if isinstance(level, bool) or not isinstance(level, int) or level not in LEVELS:
        raise ValueError(f"car_model: level must be a whole number from 1 to 10, not {level!r}")
    return MODELS[level - 1]
