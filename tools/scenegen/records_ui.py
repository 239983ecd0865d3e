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


STATISTIC_ROWS = ("races", "maps finished", "distance driven", "zombies hit", "crates and obstacles broken",
                  "shots fired", "flips", "longest air time", "longest jump", "cash earned", "cash spent")
ACHIEVEMENTS = 20


def _tabs(scene, card, statistics, achievements, showing):
    """The two tabs at the top of the statistics and achievements panels: the
    one showing is lit, the other a button that switches to it."""
    labels = {}
    for key, x, target, component, method in (
            ("statistics", -170, achievements, "AchievementsPanel", "ShowStatistics"),
            ("achievements", 170, statistics, "StatisticsPanel", "ShowAchievements")):
        lit = key == showing
        components = [image("sprites/btn_plate.svg", color="#8a6bd6" if lit else "#3e3266", size=[320, 70])]
        if not lit:
            components.append(comp("Button", onClick=[click(target, component, method)]))
        tab = scene.add(key.title() + "Tab", parent=card, pos=(x, 262), components=components)
        labels[key] = scene.add("Text", parent=tab, pos=(0, 2), components=[
            label(key, font=34 if lit else 28, color=GOLD if lit else PALE, outline=3, size=[300, 60])])
        labels[key + "Button"] = tab
    return labels


def add_records_panels(scene, canvas):
    """The statistics and the achievements panels, each leading to the other.
    Returns the two holders' ids."""
    statistics = scene.add("Statistics", parent=canvas, components=[
        comp("RectControl", size=[1280, 720], raycastTarget=False)])
    achievements = scene.add("Achievements", parent=canvas, components=[
        comp("RectControl", size=[1280, 720], raycastTarget=False)])

    panel, card = _card(scene, statistics, "StatisticsPanel", (1220, 640))
    tabs = _tabs(scene, card, statistics, achievements, "statistics")
    captions, values, bests = [], [], []
    for i, caption in enumerate(STATISTIC_ROWS):
        y = 196 - i * 44
        row = scene.add(f"Row{i + 1}", parent=card, pos=(-300, y), components=[
            image(color="#ffffff10" if i % 2 == 0 else "#00000000", size=[560, 40], raycastTarget=False)])
        captions.append(scene.add("Caption", parent=row, pos=(-70, 0), components=[
            label(caption, font=22, color=PALE, align=0, outline=2, size=[400, 36])]))
        values.append(scene.add("Value", parent=row, pos=(170, 0), components=[
            label("0", font=24, color=GOLD, align=2, outline=2, size=[200, 36])]))
    heading = scene.add("BestHeading", parent=card, pos=(300, 196), components=[
        label("best distance per map", font=22, color=LILAC, outline=2, size=[540, 36])])
    for index in range(LEVELS * MAPS_PER_LEVEL):
        level, number = divmod(index, MAPS_PER_LEVEL)
        bests.append(scene.add(f"Best_{level + 1:02d}_{number + 1:02d}", parent=card,
                               pos=(130 + number * 172, 152 - level * 44), components=[
                                   label("-", font=19, color=PALE, align=0, outline=2, size=[166, 34])]))
    close = _close_button(scene, card, (580, 290), statistics, "StatisticsPanel")
    _focus(scene, canvas, panel, "StatisticsFocus", tabs["achievementsButton"], close)
    scene.component(statistics, comp(
        "StatisticsPanel", panel=Ref(panel), bestHeading=Ref(heading),
        statisticsTab=Ref(tabs["statistics"]), achievementsTab=Ref(tabs["achievements"]),
        captions=[Ref(c) for c in captions], values=[Ref(v) for v in values], mapBests=[Ref(b) for b in bests],
        achievements=Ref(achievements)))

    panel, card = _card(scene, achievements, "AchievementsPanel", (1220, 640))
    tabs = _tabs(scene, card, statistics, achievements, "achievements")
    earned = scene.add("Earned", parent=card, pos=(-480, 262), components=[
        label("0/20", font=24, color=GOLD, outline=2, size=[200, 40])])
    medals, glyphs, names, conditions = [], [], [], []
    for i in range(ACHIEVEMENTS):
        row, column = divmod(i, 5)
        tile = scene.add(f"Achievement{i + 1}", parent=card, pos=(-464 + column * 232, 160 - row * 132),
                         components=[image(color="#ffffff0c", size=[222, 124], raycastTarget=False)])
        medals.append(scene.add("Medal", parent=tile, pos=(-70, 4), components=[
            image("sprites/medal.svg", size=[84, 84], raycastTarget=False)]))
        glyphs.append(scene.add("Glyph", parent=tile, pos=(-70, 12), components=[
            image("sprites/icon_medal.svg", size=[44, 44], raycastTarget=False)]))
        names.append(scene.add("Name", parent=tile, pos=(38, 26), components=[
            comp("TextLabel", text="", fontSize=18, color=GOLD, alignment=0, bold=True, outline=2,
                 outlineColor="#120c1a", wrap=True, size=[138, 46])]))
        conditions.append(scene.add("Condition", parent=tile, pos=(38, -26), components=[
            comp("TextLabel", text="", fontSize=15, color=PALE, alignment=0, bold=False, outline=1,
                 outlineColor="#120c1a", wrap=True, size=[138, 56])]))
    close = _close_button(scene, card, (580, 290), achievements, "AchievementsPanel")
    _focus(scene, canvas, panel, "AchievementsFocus", tabs["statisticsButton"], close)
    scene.component(achievements, comp(
        "AchievementsPanel", panel=Ref(panel), earnedText=Ref(earned),
        statisticsTab=Ref(tabs["statistics"]), achievementsTab=Ref(tabs["achievements"]),
        medals=[Ref(m) for m in medals], glyphs=[Ref(g) for g in glyphs], names=[Ref(n) for n in names],
        conditions=[Ref(c) for c in conditions], statistics=Ref(statistics)))
    return statistics, achievements


def add_achievement_toast(scene, canvas, y, scale=1.0):
    """The notice of an achievement just earned, at height `y` and drawn at
    `scale`; it takes no pointer."""
    holder = scene.add("AchievementToast", parent=canvas, components=[
        comp("RectControl", size=[1280, 720], raycastTarget=False)])
    panel = scene.add("Toast", parent=holder, pos=(0, y), scale=(scale, scale, 1), active=False, components=[
        image("sprites/panel.svg", size=[470, 104], raycastTarget=False)])
    scene.add("Face", parent=panel, components=[image(color="#160f26", size=[440, 80], raycastTarget=False)])
    medal = scene.add("Medal", parent=panel, pos=(-180, 0), components=[
        image("sprites/medal.svg", size=[86, 86], raycastTarget=False)])
    glyph = scene.add("Glyph", parent=panel, pos=(-180, 8), components=[
        image("sprites/icon_medal.svg", size=[44, 44], raycastTarget=False)])
    heading = scene.add("Heading", parent=panel, pos=(40, 20), components=[
        label("achievement!", font=22, color=LILAC, outline=2, size=[340, 30])])
    name = scene.add("Name", parent=panel, pos=(40, -12), components=[
        label("", font=30, color=GOLD, outline=3, size=[340, 40])])
    scene.component(holder, comp("AchievementToast", panel=Ref(panel), medal=Ref(medal), glyph=Ref(glyph),
                                 heading=Ref(heading), name=Ref(name)))
    return holder


def add_stunt_panel(scene, canvas):
    """The race's stunt captions: a row per stunt of a landing, its name and its figure."""
    holder = scene.add("Stunts", parent=canvas, components=[
        comp("RectControl", size=[1280, 720], raycastTarget=False)])
    panel = scene.add("StuntPanel", parent=holder, pos=(300, 190), active=False, components=[
        comp("RectControl", size=[520, 140], raycastTarget=False)])
    rows, captions, figures = [], [], []
    for i in range(3):
        row = scene.add(f"Stunt{i + 1}", parent=panel, pos=(0, 44 - i * 46), components=[
            comp("RectControl", size=[520, 44], raycastTarget=False)])
        captions.append(scene.add("Caption", parent=row, pos=(-100, 0), components=[
            label("flip!", font=38, color=GOLD, align=2, outline=4, size=[320, 46])]))
        figures.append(scene.add("Figure", parent=row, pos=(160, 0), components=[
            label("x1", font=34, color=PALE, align=0, outline=4, size=[180, 46])]))
        rows.append(row)
    scene.component(holder, comp("StuntTracker", panel=Ref(panel), rows=[Ref(r) for r in rows],
                                 captions=[Ref(c) for c in captions], figures=[Ref(f) for f in figures]))
    return holder
