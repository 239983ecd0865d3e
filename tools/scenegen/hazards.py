"""Hazards along a course: zombies, breakable crates and iron sticks, fixed
obstacles to climb (grave mounds, fences), ground waters and background props.
Every course places them the same way through `place_hazards`: fewer near the
start, more towards the finish, never on a ravine or its bridge.

What lies on the ground (a crate, a bar, a mound, a puddle) is laid along it:
turned to the straight line between the ground under its two ends, and only
where the ground under it keeps close to that line. Zombies stand upright on
the highest ground under their feet."""
import math
import random

from names import CHILD
from scene import Ref, comp

ZOMBIE_HEIGHT = 1.9
ZOMBIE_LOOKS = ("zombie", "zombie2")  # sprite name prefixes: green in purple, grey in red
ZOMBIE_ORDER = 3  # behind the car (4), in front of the terrain

# The zombie art faces left; a zombie that walks to -x (towards a car coming
# from the left) is turned by 180 degrees, and its pieces are written in that
# turned frame so they still stand upright.


class _Frame:
    """Positions and rotations of a zombie's children, given upright and in world terms."""

    def __init__(self, turned):
        self.turned = turned

    def pos(self, x, y, z=0.0):
        return (-x, -y, z) if self.turned else (x, y, z)

    def rot(self, degrees):
        return degrees + 180 if self.turned else degrees


def _sprite(look, part, size, order=ZOMBIE_ORDER, flip=False):
    return comp("SpriteRenderer", sprite=f"sprites/{look}_{part}.svg", size=list(size), sortingOrder=order,
                flipX=flip)


def _limb(scene, parent, name, look, part, pivot, size, rest, order, flip):
    """A pivot at a hip or shoulder with its sprite hanging below."""
    p = scene.add(name, parent=parent, pos=pivot, rot=rest)
    scene.add(name + "Sprite", parent=p, pos=(0, -size[1] / 2 + 0.03, 0), components=[
        _sprite(look, part, size, order, flip)])
    return p


ZOMBIE_HALF_WIDTH = 0.3  # half its collider's width: the feet it stands on


def add_zombie(scene, x, ground_y, look=0, walks_left=True, speed=5.0, parent=None):
    """A walking zombie standing at x on ground at ground_y (the highest under
    its feet), with its six hidden body parts."""
    prefix = ZOMBIE_LOOKS[look % len(ZOMBIE_LOOKS)]
    frame = _Frame(walks_left)
    flip = not walks_left  # the art faces left
    side = -1 if flip else 1  # the art's forward x, before a flip
    root = scene.add("Zombie", parent=parent, tag="Zombie", pos=(x, ground_y + ZOMBIE_HEIGHT / 2, 0),
                     rot=180 if walks_left else 0, components=[
                         comp("RigidBody", mass=60, fixedRotation=True, linearDamping=0.5),
                         comp("BoxCollider", size=[0.6, ZOMBIE_HEIGHT - 0.05], friction=0.7),
                         comp("Zombie", speed=speed),
                     ])
    # The walking figure: upright again inside the turned zombie.
    body = scene.add("Figure", parent=root, rot=180 if walks_left else 0)
    legs = [_limb(scene, body, n, prefix, "leg", (dx * side, -0.25), (0.22, 0.72), 0, ZOMBIE_ORDER - d, flip)
            for n, dx, d in (("BackLeg", 0.06, 1), ("FrontLeg", -0.04, 0))]
    back_arm = _limb(scene, body, "BackArm", prefix, "arm", (-0.02 * side, 0.4), (0.16, 0.46), -70 * side,
                     ZOMBIE_ORDER - 1, flip)
    scene.add("Torso", parent=body, pos=(0, 0.1, 0), components=[_sprite(prefix, "torso", (0.48, 0.78), flip=flip)])
    scene.add("Head", parent=body, pos=(-0.04 * side, 0.69, 0), components=[
        _sprite(prefix, "head", (0.5, 0.5), flip=flip)])
    front_arm = _limb(scene, body, "FrontArm", prefix, "arm", (-0.08 * side, 0.38), (0.16, 0.46), -80 * side,
                      ZOMBIE_ORDER, flip)
    scene.component(body, comp("ZombieWalk", frontLeg=Ref(legs[1]), backLeg=Ref(legs[0]), frontArm=Ref(front_arm),
                               backArm=Ref(back_arm)))

    # The body parts it falls apart into: hidden until the hit.
    def part(name, pos, sprite, size, collider, mass, children=()):
        pid = scene.add(name, parent=root, active=False, pos=frame.pos(*pos), rot=frame.rot(0), components=[
            comp("RigidBody", mass=mass, angularDamping=0.2),
            collider,
            _sprite(prefix, sprite, size, flip=flip),
            comp("ZombieBodyPart"),
        ])
        for cname, cpos, csprite, csize, crot in children:
            scene.add(cname, parent=pid, pos=cpos, rot=crot, components=[_sprite(prefix, csprite, csize, flip=flip)])
        return pid

    part(CHILD.zombieHead, (-0.04 * side, 0.69), "head", (0.5, 0.5), comp("CircleCollider", radius=0.2), 4)
    part(CHILD.zombieLeftFoot, (0.06 * side, -0.76), "foot", (0.22, 0.36), comp("BoxCollider", size=[0.18, 0.3]), 4)
    part(CHILD.zombieRightFoot, (-0.04 * side, -0.76), "foot", (0.22, 0.36), comp("BoxCollider", size=[0.18, 0.3]), 4)
    part(CHILD.zombieLeftHip, (0.06 * side, -0.42), "thigh", (0.22, 0.33), comp("BoxCollider", size=[0.18, 0.26]), 5)
    part(CHILD.zombieRightHip, (-0.04 * side, -0.42), "thigh", (0.22, 0.33), comp("BoxCollider", size=[0.18, 0.26]), 5)
    part(CHILD.zombieBody, (0, 0.1), "torso", (0.48, 0.78), comp("BoxCollider", size=[0.4, 0.66]), 18, children=[
        ("Arm", (-0.1 * side, 0.12, 0), "arm", (0.16, 0.46), 60 * side)])
    return root


def _on_ground(x, ground_y, rot, lift):
    """Where an object's origin goes when its foot, `lift` below the origin in
    its own frame, lies at (x, ground_y) on ground turned `rot` degrees."""
    a = math.radians(rot)
    return (x - lift * math.sin(a), ground_y + lift * math.cos(a), 0)


def add_crate(scene, x, ground_y, size=1.2, planks=4, wheel_collide=False, parent=None, rot=0.0):
    """A wooden crate that splits into numbered planks and a burst of splinters,
    standing at x on ground at ground_y turned `rot` degrees."""
    root = scene.add("Crate", parent=parent, tag="DestroyableObject", pos=_on_ground(x, ground_y, rot, size / 2),
                     rot=rot, components=[
        comp("RigidBody", mass=30 * size * size, angularDamping=0.3),
        comp("BoxCollider", size=[size, size], friction=0.8),
        comp("SpriteRenderer", sprite="sprites/crate.svg", size=[size, size], sortingOrder=2),
    ])
    for i in range(1, planks + 1):
        y = -size / 2 + size * (i - 0.5) / planks
        tilt = (-1) ** i * 4
        scene.add(f"part_{i}", parent=root, active=False, pos=(0, y, 0), rot=tilt, components=[
            comp("RigidBody", mass=3, angularDamping=0.2),
            comp("BoxCollider", size=[size * 0.95, size / planks * 0.6], friction=0.8),
            comp("SpriteRenderer", sprite="sprites/crate_plank.svg", size=[size, size / planks * 0.9],
                 sortingOrder=2),
            comp("DestroyableObjectPart"),
        ])
    splinters = scene.add("Splinters", parent=root, active=False, components=[
        comp("ParticleSystem", emissionRate=0, startColor="#ffffff", startSize=0.28, startLifetime=1.1,
             startSpeed=6, direction=90, spread=200, gravity=[0, -14], maxParticles=30,
             sprite="sprites/splinter.svg", sortingOrder=5, growth=0.6)])
    scene.component(root, comp("DestroyableObject", partCount=planks, wheelCollide=wheel_collide,
                               splinters=Ref(splinters), splinterCount=24))
    return root


STICK_LENGTH = 2.4


def add_stick(scene, x, ground_y, length=STICK_LENGTH, parent=None, rot=0.0):
    """An iron bar lying across the track; the wheels break it into two halves."""
    thickness = 0.24
    root = scene.add("IronStick", parent=parent, tag="DestroyableStick",
                     pos=_on_ground(x, ground_y, rot, thickness / 2 + 0.02), rot=rot, components=[
                         comp("RigidBody", mass=25, angularDamping=0.3),
                         comp("BoxCollider", size=[length, thickness], friction=0.9),
                         comp("SpriteRenderer", sprite="sprites/iron_stick.svg", size=[length, thickness],
                              sortingOrder=2),
                         comp("DestroyableObject", partCount=2, wheelCollide=True),
                     ])
    for i, dx in ((1, -length / 4), (2, length / 4)):
        scene.add(f"part_{i}", parent=root, active=False, pos=(dx, 0, 0), rot=(-1) ** i * 6, components=[
            comp("RigidBody", mass=10, angularDamping=0.2),
            comp("BoxCollider", size=[length / 2 * 0.9, thickness], friction=0.9),
            comp("SpriteRenderer", sprite="sprites/iron_stick.svg", size=[length / 2, thickness], sortingOrder=2),
            comp("DestroyableObjectPart"),
        ])
    return root


def _bump(width, height):
    """A climbable bump's outline: gentle flanks, a flat top, a foot sunk into the ground."""
    w, h = width / 2, height
    return [[-w, -0.8], [w, -0.8], [w, 0.0], [w * 0.35, h], [-w * 0.35, h], [-w, 0.0]]


MOUND_WIDTH, FENCE_WIDTH = 4.4, 3.6
BUMP_SINK = 0.05  # a bump's feet a little into the ground


def add_grave_mound(scene, x, ground_y, parent=None, rot=0.0):
    """A heaped grave with its tombstone: fixed, to be climbed over."""
    root = scene.add("GraveMound", parent=parent, tag="NondestroyableObject",
                     pos=_on_ground(x, ground_y, rot, -BUMP_SINK), rot=rot, components=[
                         comp("RigidBody", bodyType=2),
                         comp("PolygonCollider", points=_bump(MOUND_WIDTH, 0.75), friction=1.0),
                     ])
    scene.add("Earth", parent=root, pos=(0, 0.3, 0), components=[
        comp("SpriteRenderer", sprite="sprites/grave_mound.svg", size=[4.6, 1.0], sortingOrder=1)])
    scene.add("Tombstone", parent=root, pos=(0.9, 1.05, 0.5), rot=-6, components=[
        comp("SpriteRenderer", sprite="sprites/tombstone.svg", size=[1.1, 1.4], sortingOrder=-1)])
    return root


def add_fence(scene, x, ground_y, parent=None, rot=0.0):
    """A low fallen fence lying on a bank of earth: fixed, to be climbed over."""
    root = scene.add("Fence", parent=parent, tag="NondestroyableObject",
                     pos=_on_ground(x, ground_y, rot, -BUMP_SINK), rot=rot, components=[
                         comp("RigidBody", bodyType=2),
                         comp("PolygonCollider", points=_bump(FENCE_WIDTH, 0.55), friction=1.0),
                     ])
    scene.add("Bank", parent=root, pos=(0, 0.2, 0), components=[
        comp("SpriteRenderer", sprite="sprites/grave_mound.svg", size=[3.8, 0.75], sortingOrder=1)])
    scene.add("Rails", parent=root, pos=(0, 0.75, 0.2), rot=8, components=[
        comp("SpriteRenderer", sprite="sprites/fence.svg", size=[2.6, 0.85], sortingOrder=1)])
    return root


WATER_WIDTHS = (5.0, 8.0)
WATER_SINK = 0.1  # its middle line below the ground


def add_ground_water(scene, x, ground_y, width=6.0, parent=None, rot=0.0):
    """A puddle in the ground that the car drives through."""
    return scene.add("Puddle", parent=parent, tag="GroundWater", pos=_on_ground(x, ground_y, rot, -WATER_SINK),
                     rot=rot, components=[
        comp("SpriteRenderer", sprite="sprites/puddle.svg", size=[width, width * 0.2], sortingOrder=1)])


BACKGROUND_PROPS = (
    # sprite, size, y lift above the ground, depth
    ("sprites/dead_tree.svg", (4.0, 6.0), 2.6, 3.0),
    ("sprites/grave_cross.svg", (0.9, 1.35), 0.55, 1.0),
    ("sprites/tombstone.svg", (1.0, 1.25), 0.5, 1.5),
)


def standing_props(props):
    """Props given as (sprite, (w, h)) standing on their bottom edge, as rows of
    BACKGROUND_PROPS: a little sunk into the ground, the bigger further back."""
    return tuple((sprite, size, size[1] * 0.44, round(1.0 + min(2.0, size[0] / 2), 2)) for sprite, size in props)


def add_background_prop(scene, x, ground_y, kind, parent=None, props=BACKGROUND_PROPS):
    """Scenery behind the track: dead trees, crosses, old stones. No colliders."""
    sprite, size, lift, z = props[kind % len(props)]
    return scene.add("Prop", parent=parent, tag="Background", pos=(x, ground_y + lift - 0.2, z), components=[
        comp("SpriteRenderer", sprite=sprite, size=list(size), sortingOrder=-2)])


class NoSpot(ValueError):
    """A kind of hazard the recipe asks for finds no ground it can lie on."""


class Placement:
    """Where hazards may stand on a course: not on a ravine or near the start or finish."""

    def __init__(self, course, length, start=60.0, finish_gap=40.0, ravines=()):
        self.course = course
        self.start = start
        self.end = length - finish_gap
        self.ravines = [(x0 - 12, x1 + 12) for x0, x1, *_ in ravines]

    def free(self, x):
        return self.start <= x <= self.end and not any(a <= x <= b for a, b in self.ravines)

    def line(self, x, half):
        """The straight line between the ground at x - half and x + half: its height at x and its angle."""
        a, b = self.course.height(x - half), self.course.height(x + half)
        return (a + b) / 2, math.degrees(math.atan2(b - a, 2 * half))

    def bend(self, x, half, samples=8):
        """How far the ground between x - half and x + half strays from the straight line over it."""
        h = self.course.height
        a, b = h(x - half), h(x + half)
        return max(abs(h(x - half + 2 * half * i / samples) - (a + (b - a) * i / samples)) for i in range(samples + 1))

    def top(self, x, half):
        """The highest ground between x - half and x + half."""
        return max(self.course.height(x - half + half * i / 2) for i in range(5))

    def sag(self, x, half=3.0):
        """How far the ground dips below the straight line over x: above 0 in a hollow."""
        h = self.course.height
        return (h(x - half) + h(x + half)) / 2 - h(x)

    def fits(self, x, half, max_slope, max_bend, max_sag=None):
        """Whether something `2 * half` long can lie at x: on free ground no steeper than
        `max_slope` degrees under it, bending from a straight line by at most `max_bend`."""
        return (self.free(x - half) and self.free(x + half) and abs(self.line(x, half)[1]) <= max_slope
                and self.bend(x, half) <= max_bend and (max_sag is None or self.sag(x) <= max_sag))

    def spots(self, rng, first, spacing_start, spacing_end, half=0.5, max_slope=18.0, max_bend=0.06,
              jitter=0.35, max_sag=None):
        """x positions from `first` on, closer together towards the finish,
        where something `2 * half` long fits (see `fits`)."""
        xs = []
        x = first
        while x <= self.end:
            if self.fits(x, half, max_slope, max_bend, max_sag):
                xs.append(x)
            t = (x - self.start) / max(1.0, self.end - self.start)
            gap = spacing_start + (spacing_end - spacing_start) * t
            x += gap * rng.uniform(1 - jitter, 1 + jitter)
        return xs


DENSITY_KINDS = ("zombies", "crates", "sticks", "obstacles", "waters", "backgrounds")


def place_hazards(scene, course, length, seed, ravines=(), first_zombie=140.0, density=None,
                  props=BACKGROUND_PROPS):
    """Places every kind of hazard along the course under one holder; returns the counts.
    `ravines` are the stretches kept clear (ravines, jumps, tunnel mouths);
    `density` maps a kind to how many times as close together it stands (1 by default)."""
    rng = random.Random(seed)
    where = Placement(course, length, ravines=ravines)
    dense = dict.fromkeys(DENSITY_KINDS, 1.0)
    dense.update(density or {})

    def spots(kind, first, spacing_start, spacing_end, half=0.5, max_slope=18.0, max_bend=0.06, max_sag=None):
        k = dense[kind]
        if k <= 0:  # the recipe asks for none
            return []
        fit = dict(half=half, max_slope=max_slope, max_bend=max_bend, max_sag=max_sag)
        xs = where.spots(rng, first, spacing_start / k, spacing_end / k, **fit)
        x = first
        while not xs and x <= where.end:
            # Every spot of the spacing missed: the first stretch of the course where one fits.
            if where.fits(x, **fit):
                xs.append(x)
            x += 1.0
        if not xs:
            raise NoSpot(f"no stretch of ground flat enough for any of its {kind}")
        return xs

    holder = scene.add("Hazards")
    h = course.height
    counts = {}

    def place(kind, xs, fn):
        for i, x in enumerate(xs):
            fn(i, x)
        counts[kind] = len(xs)

    def laid(add, x, half, **kw):
        """Adds what `add` makes at x along the ground line under its length."""
        y, rot = where.line(x, half)
        return add(scene, x, y, parent=holder, rot=round(rot, 3), **kw)

    # Zombies from within the first tank's reach, in small groups further on.
    zombie_xs = []
    for x in spots("zombies", first_zombie, 110.0, 38.0):
        group = 1 if x < length * 0.3 else rng.choice((1, 2, 2, 3))
        zombie_xs.extend(x + 2.6 * k for k in range(group) if where.free(x + 2.6 * k))
    place("zombies", zombie_xs, lambda i, x: add_zombie(
        scene, x, where.top(x, ZOMBIE_HALF_WIDTH), look=rng.randrange(len(ZOMBIE_LOOKS)),
        walks_left=rng.random() > 0.15, speed=round(rng.uniform(3.5, 6.0), 2), parent=holder))

    def crate(i, x):
        size = rng.choice((1.0, 1.2, 1.4))
        laid(add_crate, x, size / 2, size=size, planks=rng.choice((3, 4)), wheel_collide=rng.random() < 0.3)
    place("crates", spots("crates", 220.0, 170.0, 70.0, half=0.7, max_slope=12.0), crate)
    place("sticks", spots("sticks", 330.0, 320.0, 150.0, half=STICK_LENGTH / 2, max_slope=10.0),
          lambda i, x: laid(add_stick, x, STICK_LENGTH / 2))
    place("obstacles", spots("obstacles", 260.0, 240.0, 110.0, half=MOUND_WIDTH / 2, max_slope=10.0, max_sag=0.0),
          lambda i, x: laid(add_grave_mound, x, MOUND_WIDTH / 2) if i % 3 else laid(add_fence, x, FENCE_WIDTH / 2))

    water_fit = dict(max_slope=8.0, max_bend=0.08)

    def water(i, x):
        # As wide as the ground lets it lie flat, up to the width drawn for it.
        width = rng.uniform(*WATER_WIDTHS)
        while width > WATER_WIDTHS[0] and not where.fits(x, width / 2, **water_fit):
            width = max(WATER_WIDTHS[0], width - 0.5)
        laid(add_ground_water, x, width / 2, width=width)
    place("waters", spots("waters", 400.0, 420.0, 260.0, half=WATER_WIDTHS[0] / 2, **water_fit), water)
    place("backgrounds", spots("backgrounds", 30.0, 55.0, 30.0, max_slope=30.0, max_bend=1e9),
          lambda i, x: add_background_prop(scene, x, h(x), rng.randrange(len(props)), parent=holder, props=props))
    return counts
