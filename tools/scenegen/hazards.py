"""Hazards along a course: zombies, breakable crates and iron sticks, fixed
obstacles to climb (grave mounds, fences), ground waters and background props.
Every course places them the same way through `place_hazards`: fewer near the
start, more towards the finish, never on a ravine or its bridge."""
import math
import random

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


def add_zombie(scene, x, ground_y, look=0, walks_left=True, speed=5.0, parent=None):
    """A walking zombie standing on the ground at x, with its six hidden body parts."""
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

    part("Head", (-0.04 * side, 0.69), "head", (0.5, 0.5), comp("CircleCollider", radius=0.2), 4)
    part("Left Feet", (0.06 * side, -0.76), "foot", (0.22, 0.36), comp("BoxCollider", size=[0.18, 0.3]), 4)
    part("Right Feet", (-0.04 * side, -0.76), "foot", (0.22, 0.36), comp("BoxCollider", size=[0.18, 0.3]), 4)
    part("Left Hip", (0.06 * side, -0.42), "thigh", (0.22, 0.33), comp("BoxCollider", size=[0.18, 0.26]), 5)
    part("Right Hip", (-0.04 * side, -0.42), "thigh", (0.22, 0.33), comp("BoxCollider", size=[0.18, 0.26]), 5)
    part("Body", (0, 0.1), "torso", (0.48, 0.78), comp("BoxCollider", size=[0.4, 0.66]), 18, children=[
        ("Arm", (-0.1 * side, 0.12, 0), "arm", (0.16, 0.46), 60 * side)])
    return root


def add_crate(scene, x, ground_y, size=1.2, planks=4, wheel_collide=False, parent=None):
    """A wooden crate that splits into numbered planks and a burst of splinters."""
    root = scene.add("Crate", parent=parent, tag="DestroyableObject", pos=(x, ground_y + size / 2, 0), components=[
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


def add_stick(scene, x, ground_y, length=2.4, parent=None):
    """An iron bar lying across the track; the wheels break it into two halves."""
    thickness = 0.24
    root = scene.add("IronStick", parent=parent, tag="DestroyableStick", pos=(x, ground_y + thickness / 2 + 0.02, 0),
                     components=[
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


def add_grave_mound(scene, x, ground_y, parent=None):
    """A heaped grave with its tombstone: fixed, to be climbed over."""
    root = scene.add("GraveMound", parent=parent, tag="NondestroyableObject", pos=(x, ground_y - 0.05, 0),
                     components=[
                         comp("RigidBody", bodyType=2),
                         comp("PolygonCollider", points=_bump(4.4, 0.75), friction=1.0),
                     ])
    scene.add("Earth", parent=root, pos=(0, 0.3, 0), components=[
        comp("SpriteRenderer", sprite="sprites/grave_mound.svg", size=[4.6, 1.0], sortingOrder=1)])
    scene.add("Tombstone", parent=root, pos=(0.9, 1.05, 0.5), rot=-6, components=[
        comp("SpriteRenderer", sprite="sprites/tombstone.svg", size=[1.1, 1.4], sortingOrder=-1)])
    return root


def add_fence(scene, x, ground_y, parent=None):
    """A low fallen fence lying on a bank of earth: fixed, to be climbed over."""
    root = scene.add("Fence", parent=parent, tag="NondestroyableObject", pos=(x, ground_y - 0.05, 0),
                     components=[
                         comp("RigidBody", bodyType=2),
                         comp("PolygonCollider", points=_bump(3.6, 0.55), friction=1.0),
                     ])
    scene.add("Bank", parent=root, pos=(0, 0.2, 0), components=[
        comp("SpriteRenderer", sprite="sprites/grave_mound.svg", size=[3.8, 0.75], sortingOrder=1)])
    scene.add("Rails", parent=root, pos=(0, 0.75, 0.2), rot=8, components=[
        comp("SpriteRenderer", sprite="sprites/fence.svg", size=[2.6, 0.85], sortingOrder=1)])
    return root


def add_ground_water(scene, x, ground_y, width=6.0, parent=None):
    """A puddle in the ground that the car drives through."""
    return scene.add("Puddle", parent=parent, tag="GroundWater", pos=(x, ground_y - 0.1, 0), components=[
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


class Placement:
    """Where hazards may stand on a course: not on a ravine or near the start or finish."""

    def __init__(self, course, length, start=60.0, finish_gap=40.0, ravines=()):
        self.course = course
        self.start = start
        self.end = length - finish_gap
        self.ravines = [(x0 - 12, x1 + 12) for x0, x1, *_ in ravines]

    def free(self, x):
        return self.start <= x <= self.end and not any(a <= x <= b for a, b in self.ravines)

    def slope_deg(self, x, half=1.5):
        return abs(math.degrees(math.atan2(self.course.height(x + half) - self.course.height(x - half), 2 * half)))

    def sag(self, x, half=3.0):
        """How far the ground dips below the straight line over x: above 0 in a hollow."""
        h = self.course.height
        return (h(x - half) + h(x + half)) / 2 - h(x)

    def spots(self, rng, first, spacing_start, spacing_end, max_slope=18.0, jitter=0.35, max_sag=None):
        """x positions from `first` on, closer together towards the finish; with
        `max_sag`, none in a hollow deeper than that."""
        xs = []
        x = first
        while x <= self.end:
            if self.free(x) and self.slope_deg(x) <= max_slope and (max_sag is None or self.sag(x) <= max_sag):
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

    def spots(kind, first, spacing_start, spacing_end, **kw):
        k = dense[kind]
        return where.spots(rng, first, spacing_start / k, spacing_end / k, **kw)

    holder = scene.add("Hazards")
    h = course.height
    counts = {}

    def place(kind, xs, fn):
        for i, x in enumerate(xs):
            fn(i, x)
        counts[kind] = len(xs)

    # Zombies from within the first tank's reach, in small groups further on.
    zombie_xs = []
    for x in spots("zombies", first_zombie, 110.0, 38.0):
        group = 1 if x < length * 0.3 else rng.choice((1, 2, 2, 3))
        zombie_xs.extend(x + 2.6 * k for k in range(group) if where.free(x + 2.6 * k))
    place("zombies", zombie_xs, lambda i, x: add_zombie(
        scene, x, h(x), look=rng.randrange(len(ZOMBIE_LOOKS)), walks_left=rng.random() > 0.15,
        speed=round(rng.uniform(3.5, 6.0), 2), parent=holder))
    place("crates", spots("crates", 220.0, 170.0, 70.0, max_slope=12.0), lambda i, x: add_crate(
        scene, x, h(x), size=rng.choice((1.0, 1.2, 1.4)), planks=rng.choice((3, 4)),
        wheel_collide=rng.random() < 0.3, parent=holder))
    place("sticks", spots("sticks", 330.0, 320.0, 150.0, max_slope=10.0), lambda i, x: add_stick(
        scene, x, h(x), parent=holder))
    place("obstacles", spots("obstacles", 260.0, 240.0, 110.0, max_slope=10.0, max_sag=0.0), lambda i, x: (
        add_grave_mound if i % 3 else add_fence)(scene, x, h(x), parent=holder))
    place("waters", spots("waters", 400.0, 420.0, 260.0, max_slope=8.0), lambda i, x: add_ground_water(
        scene, x, h(x), width=rng.uniform(5.0, 8.0), parent=holder))
    place("backgrounds", spots("backgrounds", 30.0, 55.0, 30.0, max_slope=30.0), lambda i, x: add_background_prop(
        scene, x, h(x), rng.randrange(len(props)), parent=holder, props=props))
    return counts
