"""The race screen: dashboard gauges and read-outs, hold buttons, countdown,
progress bar, notices, and the pause, results and loading panels.

Canvas coordinates: 1280x720, origin at the centre, y up. A control sits at
its anchor in the parent's rect, offset by its position."""
from loading_ui import add_loading_panel
from names import NEEDLE, TAG
from scene import Ref, comp

WHITE = "#ffffff"
TEXT_OUTLINE = "#120c1a"


def rect(**kw):
    d = {}
    for key in ("anchor", "pivot", "size", "raycastTarget"):
        if key in kw:
            d[key] = kw[key]
    return d


def image(sprite=None, color=WHITE, **kw):
    c = comp("ImageControl", color=color, **rect(**kw))
    if sprite:
        c["sprite"] = sprite
    if kw.get("preserveAspect"):
        c["preserveAspect"] = True
    return c


def label(text, font=32, color=WHITE, align=1, bold=True, outline=3, **kw):
    return comp("TextLabel", text=text, fontSize=font, color=color, alignment=align, bold=bold, outline=outline,
                outlineColor=TEXT_OUTLINE, **rect(**kw))


def click(target, component, method, argument=None):
    b = {"target": Ref(target), "component": component, "method": method}
    if argument is not None:
        b["argument"] = argument
    return b


MARKER_BOX = (46, 28)  # the most the car on the progress bar covers, canvas pixels
MARKER_FOOT = 4  # its wheels' bottom over the bar's middle: it drives along the bar's top


def car_marker(scene, parent, model, x):
    """The level's own car, small, driving along the progress bar: its body
    with the first set's wheels where the car has them."""
    wheel_r = model.wheel_radius * model.wheel_sets[0].scale
    lowest = min(anchor[1] for _, _, anchor in model.axles) - wheel_r
    width, top = model.body_size[0], model.body_size[1] / 2
    k = min(MARKER_BOX[0] / width, MARKER_BOX[1] / (top - lowest))
    marker = scene.add("CarMarker", parent=parent, pos=(x, round(MARKER_FOOT - lowest * k, 2)), components=[
        image(model.body_sprite, anchor=[0.5, 0.5], size=[round(width * k, 2), round(2 * top * k, 2)],
              raycastTarget=False)])
    for side, suffix, (ax, ay) in model.axles:
        scene.add(f"{side}Wheel{suffix}", parent=marker, pos=(round(ax * k, 2), round(ay * k, 2)), components=[
            image(model.wheel_sets[0].sprite, anchor=[0.5, 0.5], size=[round(2 * wheel_r * k, 2)] * 2,
                  raycastTarget=False)])
    return marker


def hold_button(scene, parent, name, tag, sprite, anchor, pos, size, kind, up=None):
    """A hold button: glow disc (alpha shows the state), icon and ring (tinted)."""
    root = scene.add(name, parent=parent, tag=tag, pos=pos, components=[
        image("sprites/btn_disc.svg", color="#fff3a0", anchor=anchor, size=[size, size])])
    icon = scene.add("Icon", parent=root, components=[
        image(sprite, anchor=[0.5, 0.5], size=[size * 0.86, size * 0.86], raycastTarget=False)])
    ring = scene.add("Ring", parent=root, components=[
        image("sprites/btn_ring.svg", anchor=[0.5, 0.5], size=[size * 0.98, size * 0.98], raycastTarget=False)])
    fields = dict(imageToChangeAlpha=Ref(root), imageToChangeColor=Ref(icon), circleToChangeColor=Ref(ring))
    if kind == "TurnButton":
        fields["up"] = up
    scene.component(root, comp(kind, **fields))
    return root


def add_distance_counter(scene, canvas):
    """An endless road's counter, top centre where a map has its progress bar:
    the metres driven and, under them, the road's best."""
    holder = scene.add("DistanceCounter", parent=canvas, pos=(0, -66), components=[
        image("sprites/hud_plate.svg", anchor=[0.5, 1], size=[300, 92], raycastTarget=False)])
    metres = scene.add("Metres", parent=holder, pos=(0, 12), components=[
        label("0 m", font=44, color="#f4e9d8", outline=4, size=[280, 52])])
    best = scene.add("Best", parent=holder, pos=(0, -26), active=False, components=[
        label("best 0 m", font=20, color="#a48ad6", outline=2, size=[280, 26])])
    scene.component(holder, comp("DistanceCounter", metres=Ref(metres), best=Ref(best)))
    return holder


def add_race_ui(scene, gm, model, endless=False):
    """The race screen for the car of `model` (cars.car_model), which rides on
    the progress bar; an `endless` road's shows the distance counter instead."""
    canvas = scene.add("Canvas", components=[comp("Canvas", sortingOrder=0),
                                             comp("RectControl", size=[1280, 720], raycastTarget=False)])
    ids = {"canvas": canvas}

    # Dashboard, top left.
    dash = scene.add("Dashboard", parent=canvas, pos=(0, 0), components=[
        comp("RectControl", anchor=[0, 1], pivot=[0, 1], size=[420, 330], raycastTarget=False)])
    speed = scene.add("SpeedGauge", parent=dash, pos=(-95, 55), components=[
        image("sprites/gauge_speed.svg", anchor=[0.5, 0.5], size=[210, 210], raycastTarget=False)])
    scene.add("SpeedPointer", parent=speed, tag=TAG.speedPointer, rot=NEEDLE.speedRestDegrees, components=[
        image("sprites/needle.svg", anchor=[0.5, 0.5], pivot=[0.5, 0.0], size=[14, 80], raycastTarget=False)])
    scene.add("CurrentSpeedText", parent=speed, tag=TAG.currentSpeedText, pos=(0, -52), components=[
        label("0", font=30, anchor=[0.5, 0.5], size=[120, 36])])
    fuel = scene.add("FuelGauge", parent=dash, pos=(75, 90), components=[
        image("sprites/gauge_fuel.svg", anchor=[0.5, 0.5], size=[120, 120], raycastTarget=False)])
    scene.add("FuelPointer", parent=fuel, tag=TAG.fuelPointer, rot=NEEDLE.tankRestDegrees, components=[
        image("sprites/needle.svg", anchor=[0.5, 0.5], pivot=[0.5, 0.0], size=[10, 48], raycastTarget=False)])
    boost = scene.add("BoostGauge", parent=dash, pos=(75, -30), components=[
        image("sprites/gauge_boost.svg", anchor=[0.5, 0.5], size=[120, 120], raycastTarget=False)])
    scene.add("BoostPointer", parent=boost, tag=TAG.boostPointer, rot=NEEDLE.tankRestDegrees, components=[
        image("sprites/needle.svg", anchor=[0.5, 0.5], pivot=[0.5, 0.0], size=[10, 48], raycastTarget=False)])

    # Read-outs: health, defense, bullets, each an icon and a number.
    readouts = scene.add("Readouts", parent=dash, pos=(-50, -125), components=[
        comp("RectControl", anchor=[0.5, 0.5], size=[300, 40], raycastTarget=False)])
    for i, (name, tag, icon, text) in enumerate((
            ("Health", TAG.currentHealthText, None, "100"),
            ("Defense", TAG.currentDefenseText, "sprites/saw.svg", "0"),
            ("Bullets", TAG.currentBulletText, "sprites/bullet.svg", "0"))):
        x = -100 + i * 100
        if icon:
            scene.add(name + "Icon", parent=readouts, pos=(x - 22, 0), components=[
                image(icon, anchor=[0.5, 0.5], size=[30, 30 if name == "Defense" else 15], raycastTarget=False)])
        else:
            scene.add(name + "Icon", parent=readouts, pos=(x - 22, 1), components=[
                label("♥", font=30, color="#ff4d5e", anchor=[0.5, 0.5], size=[30, 36])])
        scene.add(name + "Text", parent=readouts, tag=tag, pos=(x + 22, 0), components=[
            label(text, font=26, align=0, anchor=[0.5, 0.5], size=[56, 34])])

    if endless:
        ids["distanceCounter"] = add_distance_counter(scene, canvas)
    else:
        ids["positionPanel"] = add_position_panel(scene, canvas, model)
    _add_notices_and_controls(scene, canvas, gm, ids)
    return ids


def add_position_panel(scene, canvas, model):
    """Progress bar, top centre: three stages per level."""
    bar_w = 480
    panel = scene.add("PositionPanel", parent=canvas, pos=(0, -34), components=[
        comp("RectControl", anchor=[0.5, 1], size=[bar_w, 24], raycastTarget=False)])
    bar = scene.add("Bar", parent=panel, components=[
        image("sprites/bar_bg.svg", anchor=[0.5, 0.5], size=[bar_w, 22], raycastTarget=False)])
    markers = []
    for k, x in enumerate((-bar_w / 6, bar_w / 6)):
        markers.append(scene.add(f"Stage{k + 1}End", parent=panel, pos=(x, 0), components=[
            image(color="#f4e9d8", anchor=[0.5, 0.5], size=[4, 26], raycastTarget=False)]))
    scene.add("Finish", parent=panel, pos=(bar_w / 2 + 14, 8), components=[
        image("sprites/flag.svg", anchor=[0.5, 0.5], size=[30, 30], raycastTarget=False)])
    marker = car_marker(scene, panel, model, -bar_w / 2)
    scene.component(panel, comp("PositionPanel", points=[Ref(m) for m in markers], length=Ref(bar),
                                currentPosition=Ref(marker)))
    return panel


def _add_notices_and_controls(scene, canvas, gm, ids):
    # Notices and the countdown.
    ids["outOfFuelText"] = scene.add("OutOfFuelText", parent=canvas, tag=TAG.outOfFuelText, pos=(0, 150), components=[
        label("out of fuel", font=54, color="#ff9f1c", outline=4, anchor=[0.5, 0.5], size=[800, 70])])
    ids["engineBrokenText"] = scene.add("EngineIsBrokenText", parent=canvas, tag=TAG.engineIsBrokenText, pos=(0, 80),
                                        components=[label("engine is broken", font=54, color="#ff4d5e", outline=4,
                                                          anchor=[0.5, 0.5], size=[800, 70])])
    ids["upsideDownText"] = scene.add("UpsideDownText", parent=canvas, tag=TAG.upsideDownText, pos=(0, 220),
                                      components=[label("upside down", font=54, color="#ff9f1c", outline=4,
                                                        anchor=[0.5, 0.5], size=[800, 70])])
    ids["countdownText"] = scene.add("CountdownText", parent=canvas, pos=(0, 60), components=[
        label("3", font=150, color="#fff3a0", outline=6, anchor=[0.5, 0.5], size=[700, 180])])

    # Touch controls, in the container the race shows and hides.
    controls = scene.add("Controls", parent=canvas, components=[
        comp("RectControl", size=[1280, 720], raycastTarget=False), comp("ControllerPanel")])
    ids["controllerPanel"] = controls
    hold_button(scene, controls, "TurnDownButton", TAG.turnDownButton, "sprites/btn_tilt_down_off.svg", [0, 0],
                (100, 100), 170, "TurnButton", up=False)
    hold_button(scene, controls, "TurnUpButton", TAG.turnUpButton, "sprites/btn_tilt_up_off.svg", [0, 0],
                (285, 100), 170, "TurnButton", up=True)
    hold_button(scene, controls, "GasButton", TAG.gasButton, "sprites/btn_gas_off.svg", [1, 0], (-110, 110), 190,
                "PressButton")
    hold_button(scene, controls, "BoostButton", TAG.boostButton, "sprites/btn_boost_off.svg", [1, 0], (-300, 95),
                150, "PressButton")
    scene.add("GunButton", parent=controls, tag=TAG.gunButton, pos=(-120, 300), components=[
        image("sprites/btn_fire_off.svg", anchor=[1, 0], size=[130, 130]),
        comp("Button", onClick=[click(gm, "GameManager", "ThrowBullet")])])

    scene.add("PauseButton", parent=canvas, tag="PauseButton", pos=(-60, -60), components=[
        image("sprites/btn_pause.svg", anchor=[1, 1], size=[80, 80]),
        comp("Button", onClick=[click(gm, "GameManager", "PauseGame")])])

    # Pause panel: shown by the race when it pauses; its PauseMenu carries the
    # operations of its buttons and of the results panel's. Each button shows
    # the key that presses it.
    from settings_ui import add_help_panel, add_settings_panel, key_cap, opener
    pause = scene.add("PausePanel", parent=canvas, active=False, components=[
        image(color="#0b0714b0", size=[1280, 720])])
    card = scene.add("Card", parent=pause, components=[image("sprites/panel.svg", size=[520, 440],
                                                              raycastTarget=False)])
    rows = (("Resume", "ResumeButton", "ResumeGame", "#3fbf6f", 110, 74, "resume", "Enter"),
            ("Restart", "RestartButton", "RestartGame", "#e0a030", 28, 64, "restart", "R"),
            ("Garage", "GoToGarageButton", "GoToGarage", "#6a5acd", -52, 64, "garage", "G"))
    for name, tag, method, colour, y, height, caption, key in rows:
        button = scene.add(name, parent=card, tag=tag, pos=(0, y), components=[
            image("sprites/btn_plate.svg", color=colour, size=[360, height]),
            comp("Button", onClick=[click(pause, "PauseMenu", method)])])
        ids[caption + "Text"] = scene.add(name + "Text", parent=button, pos=(-42, 0), components=[
            label(caption, font=30, size=[270, height])])
        key_cap(scene, button, key, (130, 0), small=True, hint=True)
    ids["pauseMenu"] = pause

    # Results panel: shown when the race is completed; its restart and garage
    # do what the pause panel's do.
    ids.update(add_results_panel(scene, canvas))
    scene.component(ids["restart2"], comp("Button", onClick=[click(pause, "PauseMenu", "RestartGame")]))
    scene.component(ids["garage2"], comp("Button", onClick=[click(pause, "PauseMenu", "GoToGarage")]))

    # Settings and help over the pause panel, opened from its foot.
    ids["help"] = add_help_panel(scene, canvas, gm)
    ids["settings"] = add_settings_panel(scene, canvas, [(gm, "GameManager"), (ids["help"], "ControlsHelp")])
    opener(scene, card, "SettingsButton", "SettingsButton", "sprites/icon_settings.svg", (-82, -145), (150, 64),
           ids["settings"], "SettingsPanel", key="O")
    opener(scene, card, "HelpButton", "HelpButton", "sprites/icon_help.svg", (82, -145), (150, 64), ids["help"],
           "ControlsHelp", key="H")

    ids["loadingPanel"], ids["sliderManager"] = add_loading_panel(scene, canvas)
    scene.component(pause, comp("PauseMenu", gameManager=Ref(gm), sliderManager=Ref(ids["sliderManager"])))


GOLD = "#ffd34d"
RESULT_ROWS = (  # caption field, value field, income field
    ("distanceLabel", "distancePercent", "distancePercentIncome"),
    ("zombiesHitLabel", "zombiesHit", "zombiesHitIncome"),
    ("averSpeedLabel", "averageSpeed", "averageSpeedIncome"),
    ("successLabel", None, "successIncome"),
)


ENDINGS = (  # the line of each ending, in the race's order, with its colour
    ("FinishedEnding", "course finished", GOLD),
    ("OutOfFuelEnding", "out of fuel", "#ff9f1c"),
    ("EngineBrokenEnding", "engine is broken", "#ff4d5e"),
    ("UpsideDownEnding", "upside down", "#ff9f1c"),
)


def add_results_panel(scene, canvas):
    """The results: a title and the line saying why the race ended, a badge for
    a finished course, four lines of caption, figure and income, the total, and
    restart, share and garage buttons. Restart and garage are bound by the
    caller, which knows the pause menu. Returns the ids by field name."""
    from settings_ui import key_cap
    ids = {}
    done = scene.add("CompletedPanel", parent=canvas, active=False, components=[
        image(color="#0b0714c0", size=[1280, 720])])
    # Opaque: the race's notices ("out of fuel") stay behind it.
    card = scene.add("Card", parent=done, pos=(0, -10), components=[
        image("sprites/panel_solid.svg", size=[760, 640], raycastTarget=False)])
    title = scene.add("Title", parent=card, pos=(0, 252), components=[
        label("results", font=42, color=GOLD, outline=4, size=[460, 54])])
    endings = [scene.add(name, parent=card, pos=(0, 200), active=False, components=[
        label(text, font=30, color=colour, size=[460, 42])]) for name, text, colour in ENDINGS]
    # Pinned to the card's corner, clear of the title.
    ids["success"] = scene.add("SuccessBadge", parent=card, pos=(300, 250), components=[
        image("sprites/badge_success.svg", size=[130, 130], raycastTarget=False)])
    for i, (caption, value, income) in enumerate(RESULT_ROWS):
        y = 128 - i * 62
        row = scene.add(caption[0].upper() + caption[1:] + "Row", parent=card, pos=(0, y), components=[
            image(color="#ffffff14" if i % 2 == 0 else "#00000000", size=[680, 54], raycastTarget=False)])
        ids[caption] = scene.add(caption[0].upper() + caption[1:], parent=row, pos=(-190, 0), components=[
            label(caption, font=30, align=0, size=[280, 48])])
        if value:
            ids[value] = scene.add(value[0].upper() + value[1:], parent=row, pos=(75, 0), components=[
                label("0", font=30, color="#f4e9d8", align=2, size=[190, 48])])
        ids[income] = scene.add(income[0].upper() + income[1:], parent=row, pos=(250, 0), components=[
            label("$ 0", font=32, color=GOLD, align=2, size=[150, 48])])
    scene.add("Rule", parent=card, pos=(0, -106), components=[
        image(color="#5a3f82", size=[680, 4], raycastTarget=False)])
    total = scene.add("TotalRow", parent=card, pos=(0, -146), components=[
        comp("RectControl", size=[680, 60], raycastTarget=False)])
    ids["totalLabel"] = scene.add("TotalLabel", parent=total, pos=(-190, 0), components=[
        label("total", font=38, align=0, size=[280, 56])])
    ids["totalIncome"] = scene.add("TotalIncome", parent=total, pos=(200, 0), components=[
        label("$ 0", font=44, color=GOLD, align=2, outline=4, size=[250, 56])])
    # The foot: restart, share the best run (bound by the best run itself) and garage.
    ids["restart2"] = scene.add("Restart", parent=card, tag="RestartButton", pos=(-245, -250), components=[
        image("sprites/btn_plate.svg", color="#e0a030", size=[230, 74])])
    scene.add("Icon", parent=ids["restart2"], pos=(-85, 2), components=[
        image("sprites/icon_restart.svg", size=[44, 44], raycastTarget=False)])
    ids["restart2Text"] = scene.add("Restart2Text", parent=ids["restart2"], pos=(22, 0), components=[
        label("restart", font=26, size=[170, 74])])
    ids["shareRun"] = scene.add("ShareRun", parent=card, tag="ShareRunButton", pos=(0, -250), components=[
        image("sprites/btn_plate.svg", color="#2a9d8f", size=[230, 74])])
    scene.add("Icon", parent=ids["shareRun"], pos=(-85, 2), components=[
        image("sprites/icon_share.svg", size=[40, 40], raycastTarget=False)])
    ids["shareRunText"] = scene.add("ShareRunText", parent=ids["shareRun"], pos=(22, 0), components=[
        label("share run", font=24, size=[170, 74])])
    key_cap(scene, ids["shareRun"], "K", (100, 30), small=True, hint=True)
    ids["garage2"] = scene.add("Garage2", parent=card, tag="GoToGarageButton", pos=(245, -250), components=[
        image("sprites/btn_plate.svg", color="#6a5acd", size=[230, 74])])
    ids["garage2Text"] = scene.add("Garage2Text", parent=ids["garage2"], components=[
        label("garage", font=34, size=[230, 74])])
    results = {k: Ref(ids[k]) for k in ("success", "distancePercent", "distancePercentIncome", "zombiesHit",
                                        "zombiesHitIncome", "averageSpeed", "averageSpeedIncome", "successLabel",
                                        "successIncome", "totalIncome")}
    results["title"] = Ref(title)
    results["endings"] = [Ref(e) for e in endings]
    scene.component(done, comp("CompletedMenu", **results))
    ids["completedMenu"] = done
    return ids
