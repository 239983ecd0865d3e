"""The garage's endless roads: the button at the foot of the garage that opens
them, and the panel choosing among them: a plate per theme (its name and best
distance, or the padlock and the level that opens it) and the road of the day.
A holder stays active with the EndlessPanel behaviour; the panel under it,
over a veil that takes every pointer beneath it, is shown and hidden.

Canvas coordinates: 1280x720, origin at the centre, y up."""
from race_ui import click, image, label
from records_ui import GOLD, PALE, _focus
from scene import Ref, comp
from settings_ui import _card, _close_button

THEMES = 10
COLUMNS = 5
PLATE = (204, 150)


def theme_place(index):
    """Where theme index 0..9's plate sits: two rows of five."""
    row, column = divmod(index, COLUMNS)
    return -440 + column * 220, 118 - row * 170


def add_endless_panel(scene, canvas, play_button):
    """The panel. `play_button` is the object whose GarageButton starts a road."""
    holder = scene.add("Endless", parent=canvas, components=[
        comp("RectControl", size=[1280, 720], raycastTarget=False)])
    panel, card = _card(scene, holder, "EndlessPanel", (1160, 640))
    title = scene.add("Title", parent=card, pos=(0, 264), components=[
        label("endless roads", font=44, color=GOLD, outline=4, size=[700, 56])])
    buttons, names, bests, locks = [], [], [], []
    for index in range(THEMES):
        level = index + 1
        plate = scene.add(f"Theme_{level:02d}", parent=card, pos=theme_place(index), components=[
            image("sprites/btn_plate.svg", color="#6a5acd", size=list(PLATE)),
            comp("Button", onClick=[click(holder, "EndlessPanel", "PlayTheme", level)])])
        scene.add("Number", parent=plate, pos=(-72, 48), components=[
            label(str(level), font=24, color=GOLD, outline=2, size=[40, 30])])
        names.append(scene.add("Name", parent=plate, pos=(0, 14), components=[
            label("", font=26, outline=3, size=[184, 36])]))
        bests.append(scene.add("Best", parent=plate, pos=(0, -22), components=[
            label("-", font=20, color=GOLD, outline=2, size=[184, 28])]))
        locks.append(scene.add("Lock", parent=plate, pos=(72, 46), active=False, components=[
            image("sprites/padlock.svg", size=[34, 34], raycastTarget=False)]))
        buttons.append(plate)
    daily = scene.add("TodaysRoad", parent=card, pos=(0, -222), components=[
        image("sprites/btn_plate.svg", color="#3f9f6f", size=[560, 112]),
        comp("Button", onClick=[click(holder, "EndlessPanel", "PlayDaily")])])
    scene.add("Icon", parent=daily, pos=(-218, 2), components=[
        image("sprites/icon_calendar.svg", size=[80, 80], raycastTarget=False)])
    daily_title = scene.add("Title", parent=daily, pos=(40, 28), components=[
        label("today's road", font=30, color=GOLD, outline=3, size=[420, 38])])
    daily_name = scene.add("Name", parent=daily, pos=(40, -6), components=[
        label("", font=24, outline=3, size=[420, 30])])
    daily_best = scene.add("Best", parent=daily, pos=(40, -34), components=[
        label("-", font=20, color=PALE, outline=2, size=[420, 26])])
    close = _close_button(scene, card, (550, 290), holder, "EndlessPanel")
    _focus(scene, canvas, panel, "EndlessFocus", daily, close)
    fields = dict(panel=Ref(panel), title=Ref(title), playButton=Ref(play_button),
                  themeButtons=[Ref(b) for b in buttons], themeNames=[Ref(n) for n in names],
                  themeBests=[Ref(b) for b in bests], locks=[Ref(lock) for lock in locks], dailyButton=Ref(daily),
                  dailyTitle=Ref(daily_title), dailyName=Ref(daily_name), dailyBest=Ref(daily_best))
    return holder, fields


def add_endless_button(scene, parent, holder, pos, anchor=(0, 0)):
    """The garage's button that opens the roads: the looping road and "endless"."""
    button = scene.add("EndlessButton", parent=parent, tag="EndlessButton", pos=pos, components=[
        image("sprites/btn_plate.svg", color="#c0507a", anchor=list(anchor), size=[196, 74]),
        comp("Button", onClick=[click(holder, "EndlessPanel", "Open")])])
    scene.add("Icon", parent=button, pos=(-64, 2), components=[
        image("sprites/icon_endless.svg", size=[56, 56], raycastTarget=False)])
    caption = scene.add("Caption", parent=button, pos=(26, 2), components=[
        label("endless", font=26, outline=3, size=[124, 60])])
    return button, caption
