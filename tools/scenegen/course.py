"""The course: rolling hills that grow steeper along the way, cut into terrain
chains (solid from above), with bridges over ravines, level stretches where a
tunnel runs, and kickers that throw the car into the air."""
import math
import random

from scene import comp


FLAT_EASE = 45.0  # run over which a level stretch blends into the hills
KICKER_LANDING = 5.0  # the slope down after a kicker's lip, in run per unit of rise


def _kicker(dx, run, rise):
    """Height added by a kicker at dx past its start: a ramp that steepens to its
    lip, then a long easy slope down to the hills, where a car that flew lands."""
    if dx <= 0:
        return 0.0
    if dx <= run:
        t = dx / run
        return rise * t * t
    landing = rise * KICKER_LANDING
    if dx <= run + landing:
        t = (dx - run) / landing
        return rise * (1 - t * t * (3 - 2 * t))
    return 0.0


class Course:
    """A height profile y(x) from x0 to x1, deterministic for a seed."""

    def __init__(self, length, seed, start_flat=40.0, ravines=(), amplitude=1.0, wavelength=1.0, growth=1.0,
                 flats=(), kickers=()):
        self.length = length
        self.rng = random.Random(seed)
        self.start_flat = start_flat
        self.ravines = list(ravines)  # (x_start, x_end, depth)
        self.flats = list(flats)  # (x_start, x_end): level ground, eased in over FLAT_EASE on each side
        self.kickers = list(kickers)  # (x_start, run, rise): a ramp that ends in a drop
        # Sums of a few sines; each term's amplitude grows along the course.
        # `amplitude` scales every hill, `wavelength` their spacing (shorter is
        # steeper), `growth` how much more the hills grow towards the finish.
        self.terms = []
        for length_, amp, grow in ((140.0, 3.0, 3.0), (75.0, 1.5, 2.2), (38.0, 0.4, 1.6), (260.0, 5.0, 2.0)):
            phase = self.rng.uniform(0, 2 * math.pi)
            self.terms.append((length_ * wavelength * self.rng.uniform(0.9, 1.1), amp * amplitude,
                               1 + (grow - 1) * growth, phase))

    def steepness(self, x):
        """0 at the start, 1 at the end: hills grow with it."""
        return max(0.0, min(1.0, x / self.length))

    def raw_height(self, x):
        s = self.steepness(x)
        y = 0.0
        for wavelength, amp, growth, phase in self.terms:
            y += amp * (1 + (growth - 1) * s) * math.sin(2 * math.pi * x / wavelength + phase)
        return y

    def height(self, x):
        if x <= self.start_flat:
            # Level at the start, then eased into the hills.
            t = max(0.0, (x - (self.start_flat - 20)) / 20)
            return self.base_height(x) * t * t * (3 - 2 * t)
        end_flat = self.length - 10
        if x >= end_flat:
            return self._smooth_at(end_flat)
        y = self.base_height(x)
        for x0, x1, depth in self.ravines:
            if x0 < x < x1:
                t = (x - x0) / (x1 - x0)
                edge = self.base_height(x0) * (1 - t) + self.base_height(x1) * t
                y = edge - depth * math.sin(math.pi * t) ** 0.5
        for x0, run, rise in self.kickers:
            y += _kicker(x - x0, run, rise)
        return y

    def base_height(self, x):
        """The hills with the level stretches eased in."""
        y = self.raw_height(x)
        for x0, x1 in self.flats:
            if x0 - FLAT_EASE < x < x1 + FLAT_EASE:
                level = self.flat_level(x0, x1)
                inside = min(x - (x0 - FLAT_EASE), (x1 + FLAT_EASE) - x) / FLAT_EASE
                t = min(1.0, inside)
                t = t * t * (3 - 2 * t)
                y = y * (1 - t) + level * t
        return y

    def flat_level(self, x0, x1):
        return self.raw_height((x0 + x1) / 2)

    def _smooth_at(self, x):
        return self.base_height(x)

    def max_slope_deg(self, x0, x1, step=0.5):
        worst = 0.0
        x = x0
        while x < x1:
            dy = self.height(x + step) - self.height(x)
            worst = max(worst, math.degrees(math.atan2(dy, step)))
            x += step
        return worst


def simplified(points, tolerance=0.03, longest=8.0):
    """Drops the points a straight line between their neighbours already passes
    within `tolerance` of, so smooth hills keep few points and sharp rims all."""
    kept = [points[0]]
    start = 0
    end = 2
    while end < len(points):
        a, b = points[start], points[end]
        span = b[0] - a[0]
        fits = span <= longest and all(
            abs(a[1] + (b[1] - a[1]) * (p[0] - a[0]) / span - p[1]) <= tolerance for p in points[start + 1:end])
        if not fits:
            start = end - 1
            kept.append(points[start])
        end += 1
    kept.append(points[-1])
    return kept


def ground_objects(scene, course, parent, x_start, x_end, segment=200.0, spacing=1.0,
                   fill="#2a1d2e", outline="#5f8f3a", tile="sprites/ground_tile.svg"):
    """Terrain chains with their fill, one object per segment, marked Ground.
    Each fill reaches well below its segment's lowest point, out of any view."""
    ids = []
    x = x_start
    index = 0
    while x < x_end:
        seg_end = min(x_end, x + segment)
        xs = []
        px = x
        while px < seg_end:
            xs.append(px)
            px += spacing
        xs.append(seg_end)
        pts = simplified([[round(p, 3), round(course.height(p), 3)] for p in xs])
        # Right to left: a chain is solid on the right of its direction.
        chain = list(reversed(pts))
        ids.append(scene.add(f"Ground_{index:02d}", parent=parent, components=[
            comp("ChainCollider", points=chain, friction=1.0),
            comp("TerrainRenderer", points=pts, bottom=round(min(p[1] for p in pts) - 30), fillColor=fill,
                 fillSprite=tile,
                 fillTileSize=[8, 8], outlineColor=outline, outlineWidth=0.35, sortingOrder=0),
            comp("Ground"),
        ]))
        x = seg_end
        index += 1
    return ids


def bridge(scene, parent, x0, y0, x1, y1, name="Bridge", colour="#7a5230"):
    """A plank bridge from (x0, y0) to (x1, y1), marked Bridge, on posts."""
    pts = [[round(x1, 3), round(y1, 3)], [round(x0, 3), round(y0, 3)]]
    oid = scene.add(name, parent=parent, components=[
        comp("ChainCollider", points=pts, friction=1.0),
        comp("TerrainRenderer", points=[[x0, y0], [x1, y1]], bottom=min(y0, y1) - 0.7, fillColor=colour,
             outlineColor="#3b2616", outlineWidth=0.18, sortingOrder=1),
        comp("Bridge"),
    ])
    steps = max(1, int((x1 - x0) / 8))
    for i in range(steps + 1):
        x = x0 + (x1 - x0) * i / steps
        y = y0 + (y1 - y0) * i / steps
        scene.add(f"Post_{i}", parent=oid, pos=(x, y - 6, 0.5), rot=90, components=[
            comp("SpriteRenderer", sprite="sprites/iron_stick.svg", size=[12, 0.45], sortingOrder=-1,
                 color=colour),
        ])
    return oid
