"""Reads the marks that a car body's SVG carries beside its drawing: where the
wheels hang and how big they are, the hull's outline, and where the boost, the
gun and its muzzle, the saws, the smoke and the centre of mass sit. The marks
live in <defs><g id="marks">, so nothing draws them; the generator reads them
so that the colliders and anchors always follow the art.

Sprites are drawn at 100 pixels a metre, the chassis origin at the centre of
the viewBox: a mark at (px, py) of the viewBox (left, top, W, H) is at
((px - left - W/2) / 100, (top + H/2 - py) / 100) in the chassis frame."""
import os
import xml.etree.ElementTree as ET

PIXELS_PER_UNIT = 100.0
SVG = "{http://www.w3.org/2000/svg}"
ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")

POINTS = ("boost", "gun", "bullet-source", "front-saw", "back-saw", "smoke", "center-of-mass")
WHEELS = ("front-wheel", "back-wheel")
OPTIONAL_WHEELS = ("second-front-wheel", "second-back-wheel")


class ArtMarks:
    def __init__(self, sprite, size, points, wheels, radius, hull):
        self.sprite, self.size, self.points, self.wheels, self.radius, self.hull = (
            sprite, size, points, wheels, radius, hull)


def convex(polygon):
    """All turns the same way (in either order of the corners), none straight back."""
    turns = []
    for i, (ax, ay) in enumerate(polygon):
        bx, by = polygon[(i + 1) % len(polygon)]
        cx, cy = polygon[(i + 2) % len(polygon)]
        turns.append((bx - ax) * (cy - by) - (by - ay) * (cx - bx))
    return all(t > 0 for t in turns) or all(t < 0 for t in turns)


def read_marks(sprite):
    """`sprite`: the path under assets/, e.g. "sprites/cars/hearse.svg"."""
    path = os.path.join(ASSETS, sprite)
    try:
        root = ET.parse(path).getroot()
        left, top, width, height = (float(v) for v in root.get("viewBox").split())
        if (float(root.get("width")), float(root.get("height"))) != (width, height):
            raise ValueError("its width and height differ from its viewBox")
    except (OSError, ET.ParseError, AttributeError, TypeError, ValueError) as e:
        raise ValueError(f"{sprite}: not a readable SVG with a viewBox as big as its width and height ({e})") from e
    marks = root.find(f".//{SVG}g[@id='marks']")
    if marks is None:
        raise ValueError(f"{sprite}: no <g id=\"marks\"> with the wheel and hull marks")

    def unit(px, py):
        return (round((float(px) - left - width / 2) / PIXELS_PER_UNIT, 4),
                round((top + height / 2 - float(py)) / PIXELS_PER_UNIT, 4))

    by_id = {e.get("id"): e for e in marks if e.get("id")}

    def point(name, required=True):
        e = by_id.get(name)
        if e is None:
            if required:
                raise ValueError(f"{sprite}: mark \"{name}\" is missing")
            return None
        return unit(e.get("cx"), e.get("cy"))

    points = {name: point(name) for name in POINTS}
    wheels = {name: point(name) for name in WHEELS}
    wheels.update({name: point(name, required=False) for name in OPTIONAL_WHEELS})
    radii = {float(by_id[name].get("r")) for name in WHEELS + OPTIONAL_WHEELS if name in by_id}
    if len(radii) != 1:
        raise ValueError(f"{sprite}: every wheel mark must have the same radius, not {sorted(radii)}")
    hull = []
    for e in marks.iter(f"{SVG}polygon"):
        if e.get("class") != "hull":
            continue
        numbers = e.get("points", "").replace(",", " ").split()
        if len(numbers) < 6 or len(numbers) % 2:
            raise ValueError(f"{sprite}: a hull polygon needs three or more x,y points")
        polygon = tuple(unit(numbers[i], numbers[i + 1]) for i in range(0, len(numbers), 2))
        if len(polygon) > 8 or not convex(polygon):
            raise ValueError(f"{sprite}: hull polygon {e.get('points')} is not convex with 3 to 8 corners")
        hull.append(polygon)
    if not hull:
        raise ValueError(f"{sprite}: no <polygon class=\"hull\"> marks")
    return ArtMarks(sprite, (width / PIXELS_PER_UNIT, height / PIXELS_PER_UNIT), points, wheels,
                    round(radii.pop() / PIXELS_PER_UNIT, 4), tuple(hull))
