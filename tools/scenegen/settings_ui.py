"""The settings panel and the controls help, shared by the garage and every
race: each is a holder that stays active with its behaviour, and a panel under
it that the behaviour shows and hides, over a veil that takes every pointer
beneath it. Both have a focus group, so the keys and the pad reach every
control, and a close button that Escape and the pad's B press.

Also the small buttons that open them: a gear and a question mark.

Canvas coordinates: 1280x720, origin at the centre, y up."""
from names import CHILD
from race_ui import click, image, label
from scene import Ref, comp

GOLD = "#ffc83a"
PALE = "#f4e9d8"
LILAC = "#a48ad6"
INK = "#1b1224"

SETTINGS_ROWS = ("music", "sounds", "language", "full screen", "camera shake", "adverts", "ghost car", "vibration",
                 "picture")
ROW_STEP = 55  # the picture's row, last, shows only in the page
CARD = (860, 660)  # nine rows under the title: as tall as the controls help
FIRST_ROW_Y = -118  # from the card's top edge
TOP = [0.5, 1]  # placed from the card's top edge
SWITCHES = (  # SettingsPanel's switch order, and the method each plate calls
    ("FullscreenSwitch", "ToggleFullscreen"),
    ("CameraShakeSwitch", "ToggleCameraShake"),
    ("AdvertsSwitch", "ToggleHouseAdverts"),
    ("GhostSwitch", "ToggleGhost"),
    ("VibrationSwitch", "ToggleHaptics"),
)


def _card(scene, parent, name, size, pinned_top=False):
    """A card over a veil. A `pinned_top` card hangs from its top edge, so
    its height can change (the settings' last row shows only in the page)
    while what is placed from the top stays put."""
    panel = scene.add(name, parent=parent, active=False, components=[image(color="#0b0714d8", size=[1280, 720])])
    pin = dict(pivot=[0.5, 1]) if pinned_top else {}
    card = scene.add("Card", parent=panel, pos=(0, size[1] / 2 if pinned_top else 0), components=[
        image("sprites/panel.svg", size=list(size), raycastTarget=False, **pin)])
    scene.add(CHILD.cardFace, parent=card, components=[
        image(color="#160f26", size=[size[0] - 40, size[1] - 40], raycastTarget=False)])
    return panel, card


def _plate(scene, parent, name, pos, size, color, target, method, argument=None, text=None, font=34):
    button = scene.add(name, parent=parent, pos=pos, components=[
        image("sprites/btn_plate.svg", color=color, size=list(size)),
        comp("Button", onClick=[click(target, "SettingsPanel", method, argument)])])
    value = None
    if text is not None:
        value = scene.add("Text", parent=button, pos=(0, 2), components=[label(text, font=font, size=list(size))])
    return button, value


def _close_button(scene, card, pos, target, component, anchor=(0.5, 0.5)):
    return scene.add("CloseButton", parent=card, pos=pos, components=[
        image("sprites/btn_close.svg", size=[72, 72], anchor=list(anchor)),
        comp("Button", onClick=[click(target, component, "Close")])])


def opener(scene, parent, name, tag, icon, pos, size, target, component, key=None, anchor=(0.5, 0.5)):
    """A small plate with an icon that opens a panel, with the key that does the same."""
    button = scene.add(name, parent=parent, tag=tag, pos=pos, components=[
        image("sprites/btn_plate.svg", color="#6a5acd", anchor=list(anchor), size=list(size)),
        comp("Button", onClick=[click(target, component, "Open")])])
    scene.add("Icon", parent=button, pos=(-14 if key else 0, 2), components=[
        image(icon, size=[size[1] - 16, size[1] - 16], raycastTarget=False)])
    if key:
        key_cap(scene, button, key, (size[0] / 2 - 26, 0), small=True, hint=True)
    return button


def _key_cap_height(small):
    return 34 if small else 46


def key_cap_width(text, small=False):
    """A key cap's width: a little wider than tall, more for longer names."""
    return max(_key_cap_height(small) + 4, (12 if small else 17) * len(text) + 22)


def key_cap(scene, parent, text, pos, small=False, hint=False):
    """A keyboard key with its name on it; wider for longer names. A `hint`
    on a button hides after a touch (KeyHint) and shows again for keys."""
    h = _key_cap_height(small)
    w = key_cap_width(text, small)
    cap = scene.add("Key " + text, parent=parent, pos=pos, components=[
        image("sprites/key_cap.svg", size=[w, h], raycastTarget=False)] + ([comp("KeyHint")] if hint else []))
    scene.add("Text", parent=cap, pos=(0, 2 if small else 3), components=[
        label(text, font=18 if small else 24, color=INK, outline=0, size=[w, h - 6])])
    return cap


def add_settings_panel(scene, canvas, recaption):
    """The settings panel. `recaption` lists (object id, component) whose
    "Locale" is called after the language changed. Returns the holder's id,
    whose SettingsPanel the openers call."""
    holder = scene.add("Settings", parent=canvas, components=[
        comp("RectControl", size=[1280, 720], raycastTarget=False)])
    panel, card = _card(scene, holder, "SettingsPanel", CARD, pinned_top=True)
    captions = [scene.add("Title", parent=card, pos=(0, -49), components=[
        label("settings", font=46, color=GOLD, outline=4, size=[600, 60], anchor=TOP)])]
    ids = {}
    for i, caption in enumerate(SETTINGS_ROWS):
        y = FIRST_ROW_Y - i * ROW_STEP
        row = scene.add(caption.title().replace(" ", "") + "Row", parent=card, pos=(0, y), components=[
            image(color="#ffffff10" if i % 2 == 0 else "#00000000", size=[800, 52], raycastTarget=False,
                  anchor=TOP)])
        captions.append(scene.add("Caption", parent=row, pos=(-245, 0), components=[
            label(caption, font=28, color=PALE, align=0, outline=2, size=[290, 50])]))
        ids[caption] = row

    for key, method, bar_name in (("music", "MusicStep", "MusicBar"), ("sounds", "SoundStep", "SoundBar")):
        row = ids[key]
        ids[key + "Down"], _ = _plate(scene, row, "Down", (-50, 0), (64, 52), "#5a4a8a", holder, method, -1,
                                      text="−", font=36)
        bar = scene.add(bar_name, parent=row, pos=(100, 0), components=[
            comp("Slider", size=[220, 30], value=1, fillColor="#ffffff", backgroundColor="#ffffff",
                 fillSprite="sprites/bar_fill.svg", backgroundSprite="sprites/bar_bg.svg"),
            comp("VolumeBar", settings=Ref(holder), music=key == "music")])
        _plate(scene, row, "Up", (250, 0), (64, 52), "#5a4a8a", holder, method, 1, text="+", font=36)
        ids[key + "Bar"] = bar
        ids[key + "Value"] = scene.add("Value", parent=row, pos=(340, 0), components=[
            label("100%", font=26, color=GOLD, align=2, outline=2, size=[90, 44])])

    row = ids["language"]
    _plate(scene, row, "Previous", (-70, 0), (64, 52), "#5a4a8a", holder, "LanguageStep", -1, text="◀", font=26)
    ids["languageValue"] = scene.add("Value", parent=row, pos=(115, 0), components=[
        label("English", font=22, color=GOLD, outline=2, size=[300, 44])])
    _plate(scene, row, "Next", (300, 0), (64, 52), "#5a4a8a", holder, "LanguageStep", 1, text="▶", font=26)

    plates, values = [], []
    ids["pictureValue"] = _plate(scene, ids["picture"], "PictureSwitch", (220, 0), (200, 48), "#5a4a8a", holder,
                                 "PictureStep", 1, text="auto", font=26)[1]

    for (name, method), caption in zip(SWITCHES, SETTINGS_ROWS[3:]):
        plate, value = _plate(scene, ids[caption], name, (220, 0), (200, 48), "#3fbf6f", holder, method,
                              text="on", font=28)
        plates.append(plate)
        values.append(value)

    version = scene.add("Version", parent=card, pos=(-305, 23), components=[  # from the bottom edge
        label("v", font=18, color=PALE, align=0, bold=False, outline=1, size=[180, 26], anchor=[0.5, 0])])
    close = _close_button(scene, card, (400, -30), holder, "SettingsPanel", anchor=TOP)
    ring = scene.add("SettingsFocus", parent=canvas, active=False, components=[
        image("sprites/focus_ring.svg", size=[300, 120], raycastTarget=False)])
    scene.component(panel, comp("FocusGroup", priority=2, first=Ref(ids["musicDown"]), cancel=Ref(close),
                                highlight=Ref(ring), highlightMargin=6))
    scene.component(holder, comp(
        "SettingsPanel", panel=Ref(panel), captions=[Ref(c) for c in captions],
        musicSlider=Ref(ids["musicBar"]), soundSlider=Ref(ids["soundsBar"]),
        musicValue=Ref(ids["musicValue"]), soundValue=Ref(ids["soundsValue"]),
        languageValue=Ref(ids["languageValue"]), versionLabel=Ref(version),
        pictureValue=Ref(ids["pictureValue"]), pictureRow=Ref(ids["picture"]), pictureRowStep=ROW_STEP,
        card=Ref(card),
        switchValues=[Ref(v) for v in values], switchPlates=[Ref(p) for p in plates],
        languageChanged=[click(target, component, "Locale") for target, component in recaption]))
    return holder


HELP_ROWS = (  # caption, keys, gamepad inputs (text, round button colour or None), touch sprite
    ("gas", ("→", "D"), (("RT", None),), "sprites/btn_gas_off.svg"),
    ("boost", ("Space", "Shift"), (("A", "#3fbf6f"),), "sprites/btn_boost_off.svg"),
    ("tilt up", ("↑", "W"), (("L ↑", None),), "sprites/btn_tilt_up_off.svg"),
    ("tilt down", ("↓", "S"), (("L ↓", None),), "sprites/btn_tilt_down_off.svg"),
    ("fire", ("F",), (("X", "#4a7dff"),), "sprites/btn_fire_off.svg"),
    ("pause", ("Esc",), (("Start", None),), "sprites/btn_pause.svg"),
    ("settings", ("O",), (("Back", None),), "sprites/icon_settings.svg"),
    ("help", ("H",), (("LB", None),), "sprites/icon_help.svg"),
)
HELP_COLUMNS = ("keyboard", "gamepad", "touch")
COLUMN_X = (-40, 190, 390)


def _pad_input(scene, parent, text, colour, pos):
    if colour:
        button = scene.add("Pad " + text, parent=parent, pos=pos, components=[
            image("sprites/pad_button.svg", color=colour, size=[46, 46], raycastTarget=False)])
        scene.add("Text", parent=button, pos=(0, 1), components=[label(text, font=24, outline=2, size=[46, 46])])
    else:
        w = 22 * len(text) + 30
        button = scene.add("Pad " + text, parent=parent, pos=pos, components=[
            image("sprites/pad_shoulder.svg", size=[w, 44], raycastTarget=False)])
        scene.add("Text", parent=button, pos=(0, 1), components=[label(text, font=22, outline=0, size=[w, 40])])
    return button


def add_help_panel(scene, canvas, gm=None):
    """The controls help: a row per action with its keys, its gamepad input
    and its touch button. With `gm` (a race) the first race of a new game
    opens with it. Returns the holder's id, whose ControlsHelp the openers call."""
    holder = scene.add("Help", parent=canvas, components=[comp("RectControl", size=[1280, 720],
                                                                raycastTarget=False)])
    panel, card = _card(scene, holder, "HelpPanel", (1060, 660))
    captions = [scene.add("Title", parent=card, pos=(0, 282), components=[
        label("controls", font=44, color=GOLD, outline=4, size=[600, 56])])]
    for name, x in zip(HELP_COLUMNS, COLUMN_X):
        captions.append(scene.add(name.title() + "Heading", parent=card, pos=(x, 222), components=[
            label(name, font=24, color=LILAC, outline=2, size=[220, 34])]))
    for i, (caption, keys, pad, sprite) in enumerate(HELP_ROWS):
        y = 166 - i * 60
        row = scene.add(caption.title().replace(" ", "") + "Row", parent=card, pos=(0, y), components=[
            image(color="#ffffff10" if i % 2 == 0 else "#00000000", size=[1000, 56], raycastTarget=False)])
        captions.append(scene.add("Caption", parent=row, pos=(-330, 0), components=[
            label(caption, font=26, color=PALE, align=0, outline=2, size=[300, 48])]))
        widths = [key_cap_width(k) for k in keys]
        x = COLUMN_X[0] - (sum(widths) + 12 * (len(keys) - 1)) / 2
        for k, w in zip(keys, widths):
            key_cap(scene, row, k, (x + w / 2, 0))
            x += w + 12
        for text, colour in pad:
            _pad_input(scene, row, text, colour, (COLUMN_X[1], 0))
        if sprite.startswith("sprites/icon_"):  # the menus' small plates
            plate = scene.add("Touch", parent=row, pos=(COLUMN_X[2], 0), components=[
                image("sprites/btn_plate.svg", color="#6a5acd", size=[84, 50], raycastTarget=False)])
            scene.add("Icon", parent=plate, pos=(0, 2), components=[image(sprite, size=[38, 38], raycastTarget=False)])
        else:
            scene.add("Touch", parent=row, pos=(COLUMN_X[2], 0), components=[
                image(sprite, size=[54, 54], raycastTarget=False)])
    close = _close_button(scene, card, (500, 300), holder, "ControlsHelp")
    ring = scene.add("HelpFocus", parent=canvas, active=False, components=[
        image("sprites/focus_ring.svg", size=[300, 120], raycastTarget=False)])
    scene.component(panel, comp("FocusGroup", priority=2, first=Ref(close), cancel=Ref(close),
                                highlight=Ref(ring), highlightMargin=6))
    fields = dict(panel=Ref(panel), captions=[Ref(c) for c in captions])
    if gm is not None:
        fields["gameManager"] = Ref(gm)
    scene.component(holder, comp("ControlsHelp", **fields))
    return holder
