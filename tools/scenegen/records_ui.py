"""The garage's record panels: the map list (every map reached, by level,
with its best distance and a mark when finished), and the buttons that open
them. Each is a holder that stays active with its behaviour and a panel under
it that the behaviour shows and hides, over a veil that takes every pointer
beneath it, with a focus group so the keys and the pad reach every control.

Canvas coordinates: 1280x720, origin at the centre, y up."""
from race_ui import click, image, label
from scene import Ref, comp
from settings_ui import _card, _close_button

GOLD = "#ffc83a"
PALE = "#f4e9d8"
LILAC = "#a48ad6"
LEVELS = 10
MAPS_PER_LEVEL = 3


def _focus(scene, canvas, panel, name, first, cancel):
    ring = scene.add(name, parent=canvas, active=False, components=[
        image("sprites/focus_ring.svg", size=[300, 120], raycastTarget=False)])
    scene.component(panel, comp("FocusGroup", priority=2, first=Ref(first), cancel=Ref(cancel),
                                highlight=Ref(ring), highlightMargin=6))


def map_place(index):
    """Where a map's plate sits: levels 1 to 5 down the left half, 6 to 10 down
    the right, each level's three maps in a row after its number."""
    level, number = divmod(index, MAPS_PER_LEVEL)
    half, row = divmod(level, LEVELS // 2)
    return (-560 + half * 580, 150 - row * 96), number


def add_map_list_panel(scene, canvas, play_button):
    """The map list. `play_button` is the object whose GarageButton starts a map."""
    holder = scene.add("MapList", parent=canvas, components=[
        comp("RectControl", size=[1280, 720], raycastTarget=False)])
    panel, card = _card(scene, holder, "MapListPanel", (1220, 640))
    title = scene.add("Title", parent=card, pos=(0, 272), components=[
        label("maps", font=44, color=GOLD, outline=4, size=[600, 56])])
    heading = scene.add("LevelHeading", parent=card, pos=(-520, 218), components=[
        label("level", font=20, color=LILAC, outline=2, size=[120, 28])])
    buttons, bests, marks, numbers = [], [], [], []
    for level in range(LEVELS):
        (x, y), _ = map_place(level * MAPS_PER_LEVEL)
        numbers.append(scene.add(f"Level{level + 1}", parent=card, pos=(x + 40, y), components=[
            label(str(level + 1), font=38, color=GOLD, outline=3, size=[70, 60])]))
    for index in range(LEVELS * MAPS_PER_LEVEL):
        (x, y), number = map_place(index)
        level = index // MAPS_PER_LEVEL + 1
        plate = scene.add(f"Map_{level:02d}_{number + 1:02d}", parent=card, pos=(x + 155 + number * 162, y),
                          components=[
                              image("sprites/btn_plate.svg", color="#6a5acd", size=[152, 84]),
                              comp("Button", onClick=[click(holder, "MapListPanel", "PlayMap", index)])])
        scene.add("Name", parent=plate, pos=(-8, 16), components=[
            label(f"{level}-{number + 1}", font=28, outline=3, size=[120, 36])])
        bests.append(scene.add("Best", parent=plate, pos=(0, -18), components=[
            label("-", font=18, color=GOLD, outline=2, size=[146, 26])]))
        marks.append(scene.add("Finished", parent=plate, pos=(56, 24), components=[
            image("sprites/check_mark.svg", size=[36, 36], raycastTarget=False)]))
        buttons.append(plate)
    close = _close_button(scene, card, (580, 290), holder, "MapListPanel")
    _focus(scene, canvas, panel, "MapListFocus", buttons[0], close)
    scene.component(holder, comp(
        "MapListPanel", panel=Ref(panel), title=Ref(title), levelHeading=Ref(heading),
        playButton=Ref(play_button), mapButtons=[Ref(b) for b in buttons], bestTexts=[Ref(b) for b in bests],
        finishedMarks=[Ref(m) for m in marks], levelNumbers=[Ref(n) for n in numbers]))
    return holder
