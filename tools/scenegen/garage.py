"""Generates the garage, "Garage": a workshop by night with the current level's
car lit on a turntable in the middle, the six upgrade cards around it, cash and
level at the top, play, restart and the watch-advert button at the foot, the
buy panel, the restart confirmation, the congratulations panel and the loading
panel. Ten display cars stand on the turntable, one per level; the garage
hides all but the current level's.

World: one unit is one metre, the camera shows 8 units from top to bottom.
Canvas: 1280x720, origin at the centre, y up (race_ui.py's helpers)."""
import os
import sys

from audio import add_audio_manager
from car import add_car
from cars import LEVELS, car_model
from endless_ui import add_endless_button, add_endless_panel
from loading_ui import add_loading_panel
from names import CHILD, TAG
from race_ui import click, image, label
from records_ui import add_achievement_toast, add_map_list_panel, add_records_panels
from scene import DEFAULT_SCENES, Ref, Scene, comp
from settings_ui import add_help_panel, add_settings_panel, opener

ORTHO_SIZE = 4.0
PLATFORM_Y = -1.86  # the turntable's centre; its deck's top is at -1.40
DECK_TOP = -1.40
CAR_DROP = 0.08  # each car is dropped a hair above its wheels' rest onto the deck
GOLD = "#ffc83a"
PALE = "#f4e9d8"
LILAC = "#a48ad6"

OPTIONS = (  # id, name, icon, card column (-1 left, 1 right), row
    (1, "Boost", "sprites/icon_boost.svg", -1, 0),
    (2, "Engine", "sprites/icon_engine.svg", -1, 1),
    (3, "Wheel", "sprites/icon_wheel.svg", -1, 2),
    (4, "Gun", "sprites/icon_gun.svg", 1, 0),
    (5, "Fuel", "sprites/icon_fuel.svg", 1, 1),
    (6, "Defense", "sprites/icon_defense.svg", 1, 2),
)
CARD_X = 470
CARD_ROWS = (165, 35, -95)
MARK_POSITIONS = (-63, -45, -27, -9, 9, 27, 45, 63)


def add_workshop(scene):
    """The room behind the car, the turntable it stands on, the lamp and its beam."""
    scene.add("Main Camera", tag="MainCamera", pos=(0, 0, -10), components=[
        comp("Camera", orthographicSize=ORTHO_SIZE, backgroundColor="#0d0915")])
    scene.add("Workshop", pos=(0, 0, 50), components=[
        comp("SpriteRenderer", sprite="sprites/garage_backdrop.svg", size=[14.6, 8.2], sortingOrder=-30)])
    scene.add("Turntable", pos=(0, PLATFORM_Y, 1), components=[
        comp("SpriteRenderer", sprite="sprites/garage_platform.svg", size=[6.4, 1.35], sortingOrder=1),
        comp("BoxCollider", size=[6.1, 0.354], offset=[0, 0.279], friction=0.9)])
    # The lamp hangs high enough that the tallest car's roof gun shows beneath it.
    scene.add("LampBeam", pos=(0, 0.33, -1), components=[
        comp("SpriteRenderer", sprite="sprites/garage_light.svg", size=[6.4, 3.86], sortingOrder=7)])
    scene.add("Lamp", pos=(0, 3.0, -1), components=[
        comp("SpriteRenderer", sprite="sprites/garage_lamp.svg", size=[1.8, 2.25], sortingOrder=8)])


def descendants(scene, root):
    ids = {root}
    grew = True
    while grew:
        grew = False
        for o in scene.objects:
            if o.get("parent") in ids and o["id"] not in ids:
                ids.add(o["id"])
                grew = True
    return [scene.get(i) for i in sorted(ids)]


def add_display_car(scene, level):
    """The level's car set up for show: in the garage, its smoke off, and its
    colliders never touching the other nine cars standing in the same place."""
    model = car_model(level)
    car = add_car(scene, 0.0, DECK_TOP + model.rest_height + CAR_DROP, model)
    o = scene.get(car)
    o["name"] = f"Car_{level:02d}"
    for obj in descendants(scene, car):
        for c in obj["components"]:
            if c["type"] == "CarController":
                c["inGarage"] = True
            elif c["type"] in ("PolygonCollider", "CircleCollider", "BoxCollider"):
                c["collisionGroup"] = -1
            elif c["type"] == "ParticleSystem" and obj.get("tag") == TAG.smokeParticleSystem:
                c["emissionRate"] = 0
    return car


def plate_button(scene, parent, name, pos, size, color, anchor=(0.5, 0.5)):
    return scene.add(name, parent=parent, pos=pos, components=[
        image("sprites/btn_plate.svg", color=color, anchor=list(anchor), size=list(size))])


def marks(scene, parent, name, pos, mark_size, scale=1.0):
    holder = scene.add(name, parent=parent, pos=pos, scale=(scale, scale, 1), components=[
        comp("RectControl", size=[150, mark_size[1]], raycastTarget=False)])
    return [scene.add(f"Mark{i + 1}", parent=holder, pos=(x, 0), components=[
        image("sprites/level_mark.svg", size=list(mark_size), raycastTarget=False)])
        for i, x in enumerate(MARK_POSITIONS)]


def highlight(scene, canvas, name):
    return scene.add(name, parent=canvas, active=False, components=[
        image("sprites/focus_ring.svg", size=[300, 120], raycastTarget=False)])


def dim(scene, canvas, name):
    """A panel over the screen: a dark veil that takes every pointer beneath it."""
    return scene.add(name, parent=canvas, active=False, components=[image(color="#0b0714c8", size=[1280, 720])])


def add_hud(scene, canvas):
    ids = {}
    for key, anchor, x, icon, caption in (("cash", [0, 1], 180, "sprites/icon_cash.svg", "cash:"),
                                          ("level", [1, 1], -180, "sprites/icon_level.svg", "level:")):
        plate = scene.add(key.capitalize() + "Display", parent=canvas, pos=(x, -58), components=[
            image("sprites/hud_plate.svg", anchor=anchor, size=[300, 90], raycastTarget=False)])
        scene.add("Icon", parent=plate, pos=(-104, 2), components=[
            image(icon, size=[66, 66], raycastTarget=False)])
        ids[key + "Text"] = scene.add("Caption", parent=plate, pos=(20, 18), components=[
            label(caption, font=22, color=LILAC, align=0, outline=2, size=[180, 28])])
        # The level's number leaves room beside it for which of its maps is next.
        ids[key + "CurrentText"] = scene.add("Amount", parent=plate, pos=(20 if key == "cash" else -10, -12),
                                             components=[
            label("$0" if key == "cash" else "1/10", font=36, color=GOLD if key == "cash" else PALE, align=0,
                  outline=3, size=[180 if key == "cash" else 120, 44])])
        ids[key + "Image"] = plate
    ids["mapOfLevelText"] = scene.add("MapOfLevel", parent=ids["levelImage"], pos=(96, -12), components=[
        label("map 1/3", font=20, color=LILAC, align=2, outline=2, size=[88, 30])])
    return ids


def add_option_cards(scene, screen, gm):
    ids = {"buttons": {}, "prices": [], "marks": {}}
    for option_id, name, icon, column, row in OPTIONS:
        card = scene.add(name + "Button", parent=screen, pos=(column * CARD_X, CARD_ROWS[row]), components=[
            image("sprites/option_card.svg", size=[260, 112]),
            comp("Button", onClick=[click(gm, "GarageManager", f"OpenBuy{name}Panel")])])
        scene.add("Icon", parent=card, pos=(-74, 2), components=[image(icon, size=[74, 74], raycastTarget=False)])
        ids["marks"][option_id] = marks(scene, card, "Levels", (44, 18), (16, 26))
        ids["prices"].append(scene.add("Price", parent=card, pos=(44, -24), components=[
            label("$ 0", font=28, color=GOLD, outline=3, size=[150, 36])]))
        ids["buttons"][option_id] = card
    return ids


def add_foot_buttons(scene, screen, gm):
    ids = {}
    play = plate_button(scene, screen, "PlayButton", (-175, 68), (290, 96), "#3fbf6f", anchor=(1, 0))
    scene.add("Icon", parent=play, pos=(-100, 2), components=[
        image("sprites/icon_play.svg", size=[54, 54], raycastTarget=False)])
    # Captions stand clear of their icons; a long one is drawn smaller.
    scene.add(CHILD.buttonCaption, parent=play, pos=(34, 2), components=[label("play", font=44, outline=4, size=[190, 80])])
    ids["play"] = play

    restart = plate_button(scene, screen, "RestartButton", (160, 60), (260, 70), "#e0a030", anchor=(0, 0))
    scene.add("Icon", parent=restart, pos=(-93, 2), components=[
        image("sprites/icon_restart.svg", size=[44, 44], raycastTarget=False)])
    scene.add(CHILD.buttonCaption, parent=restart, pos=(37, 2), components=[label("restart", font=28, size=[176, 60])])
    scene.component(restart, comp("Button", onClick=[click(gm, "GarageManager", "OpenRestart")]))
    ids["restart"] = restart

    # Hidden until a rewarded advert is ready.
    watch = scene.add("WatchAdButton", parent=screen, active=False, pos=(0, 60), components=[
        image("sprites/btn_plate.svg", color="#8a6bd6", anchor=[0.5, 0], size=[270, 74]),
        comp("Button", onClick=[click(gm, "GarageManager", "WatchAd")])])
    scene.add("Icon", parent=watch, pos=(-100, 2), components=[
        image("sprites/icon_advert.svg", size=[60, 60], raycastTarget=False)])
    scene.add(CHILD.watchAdCaption, parent=watch, pos=(24, 12), components=[label("watch ad", font=28, size=[170, 36])])
    scene.add("Reward", parent=watch, pos=(24, -16), components=[
        label("+ $ 200", font=22, color=GOLD, outline=2, size=[170, 28])])
    ids["watchAd"] = watch
    return ids


def add_buy_panel(scene, canvas, gm):
    ids = {}
    panel = dim(scene, canvas, "BuyPanel")
    card = scene.add("Card", parent=panel, components=[image("sprites/panel.svg", size=[720, 480],
                                                              raycastTarget=False)])
    scene.add("Face", parent=card, components=[image(color="#160f26", size=[680, 440], raycastTarget=False)])
    ids["buyIcon"] = scene.add("Icon", parent=card, pos=(-228, 112), components=[
        image("sprites/icon_boost.svg", size=[150, 150], raycastTarget=False)])
    ids["buyNameText"] = scene.add("Name", parent=card, pos=(70, 160), components=[
        label("boost", font=46, color=GOLD, align=0, outline=4, size=[400, 60])])
    ids["descriptionText"] = scene.add("DescriptionCaption", parent=card, pos=(70, 112), components=[
        label("description", font=22, color=LILAC, align=0, outline=2, size=[400, 30])])
    ids["buyDescriptionText"] = scene.add("Description", parent=card, pos=(70, 46), components=[
        comp("TextLabel", text="", fontSize=25, color=PALE, alignment=0, bold=False, outline=2,
             outlineColor="#120c1a", wrap=True, size=[400, 104])])
    ids["buyLevels"] = marks(scene, card, "Levels", (0, -30), (16, 26), scale=1.7)
    # What the level bought gives and what the next one would, in numbers.
    ids["buyFiguresText"] = scene.add("Figures", parent=card, pos=(0, -80), components=[
        label("", font=28, color=PALE, outline=2, size=[620, 36])])
    # Why there is no buy: the cash is short (after a press), or the top level is reached.
    ids["buyNoticeText"] = scene.add("Notice", parent=card, active=False, pos=(0, -116), components=[
        label("", font=24, color="#ff6b59", outline=2, size=[620, 32])])
    ids["buyPrice"] = scene.add("Price", parent=card, pos=(-150, -172), components=[
        label("$ 0", font=46, color=GOLD, outline=4, size=[260, 64])])
    buy = scene.add("BuyButton", parent=card, pos=(140, -172), components=[
        image("sprites/btn_plate.svg", color="#3fbf6f", size=[250, 72]),
        comp("Button", onClick=[click(gm, "GarageManager", "Buy")])])
    ids["buyButton"] = buy
    ids["buyButtonText"] = scene.add("Text", parent=buy, pos=(0, 2), components=[
        label("buy", font=38, outline=4, size=[230, 64])])
    close = scene.add("CloseButton", parent=card, pos=(330, 210), components=[
        image("sprites/btn_close.svg", size=[76, 76]),
        comp("Button", onClick=[click(gm, "GarageManager", "CloseBuyPanel")])])
    ring = highlight(scene, canvas, "BuyFocus")
    scene.component(panel, comp("FocusGroup", priority=1, first=Ref(buy), cancel=Ref(close), highlight=Ref(ring)))
    ids["buyPanel"] = panel
    return ids


def add_restart_panel(scene, canvas, gm):
    ids = {}
    panel = dim(scene, canvas, "RestartPanel")
    card = scene.add("Card", parent=panel, components=[image("sprites/panel.svg", size=[640, 330],
                                                              raycastTarget=False)])
    scene.add("Face", parent=card, components=[image(color="#160f26", size=[600, 290], raycastTarget=False)])
    ids["restartConfirmText"] = scene.add("Question", parent=card, pos=(0, 76), components=[
        comp("TextLabel", text="", fontSize=34, color=PALE, alignment=1, bold=True, outline=3,
             outlineColor="#120c1a", wrap=True, size=[540, 96])])
    # The second line: what starting over takes away.
    ids["restartWarningText"] = scene.add("Warning", parent=card, pos=(0, -4), components=[
        comp("TextLabel", text="", fontSize=24, color="#ff8a70", alignment=1, bold=False, outline=2,
             outlineColor="#120c1a", wrap=True, size=[560, 60])])
    confirm = scene.add("ConfirmButton", parent=card, pos=(-140, -90), components=[
        image("sprites/btn_plate.svg", color="#e0a030", size=[230, 74]),
        comp("Button", onClick=[click(gm, "GarageManager", "Restart")])])
    ids["restartButtonText"] = scene.add("Text", parent=confirm, components=[
        label("restart", font=30, size=[220, 66])])
    cancel = scene.add("CancelButton", parent=card, pos=(140, -90), components=[
        image("sprites/btn_plate.svg", color="#6a5acd", size=[230, 74]),
        comp("Button", onClick=[click(gm, "GarageManager", "CancelRestart")])])
    ids["restartCancelText"] = scene.add("Text", parent=cancel, components=[
        label("cancel", font=30, size=[220, 66])])
    ring = highlight(scene, canvas, "RestartFocus")
    # The safe answer is where the focus starts.
    scene.component(panel, comp("FocusGroup", priority=1, first=Ref(cancel), cancel=Ref(cancel),
                                highlight=Ref(ring)))
    ids["restartMenuPanel"] = panel
    return ids


def add_congratulations_panel(scene, canvas, gm):
    ids = {}
    panel = dim(scene, canvas, "CongratulationsPanel")
    card = scene.add("Card", parent=panel, components=[image("sprites/panel.svg", size=[720, 500],
                                                              raycastTarget=False)])
    scene.add("Face", parent=card, components=[image(color="#160f26", size=[680, 460], raycastTarget=False)])
    scene.add("Trophy", parent=card, pos=(0, 118), components=[
        image("sprites/trophy.svg", size=[190, 209], raycastTarget=False)])
    ids["congratulationsLabelText"] = scene.add("Title", parent=card, pos=(0, -26), components=[
        label("congratulations!", font=48, color=GOLD, outline=4, size=[660, 64])])
    ids["congratulationsText"] = scene.add("Text", parent=card, pos=(0, -84), components=[
        comp("TextLabel", text="", fontSize=30, color=PALE, alignment=1, bold=True, outline=3,
             outlineColor="#120c1a", wrap=True, size=[620, 80])])
    restart = scene.add("RestartButton", parent=card, pos=(-134, -180), components=[
        image("sprites/btn_plate.svg", color="#e0a030", size=[124, 80]),
        comp("Button", onClick=[click(gm, "GarageManager", "Restart")])])
    scene.add("Icon", parent=restart, pos=(0, 2), components=[
        image("sprites/icon_restart.svg", size=[56, 56], raycastTarget=False)])
    ring = highlight(scene, canvas, "CongratulationsFocus")
    # Over the screen, whose gear and question mark stay live beside the card:
    # the card takes the keys and the pad (its group may be made before the
    # screen's, when the garage opens on it), and what it opens lies on top.
    scene.component(panel, comp("FocusGroup", priority=1, first=Ref(restart), highlight=Ref(ring)))
    ids["congratulationsMenuPanel"] = panel
    ids["congratulationsCard"] = card
    return ids


def add_reveal_banner(scene, canvas):
    """The banner that names a level's new car over the turntable, the first
    time the garage shows it; it lets every pointer through."""
    banner = scene.add("NewCarBanner", parent=canvas, active=False, pos=(0, 150), components=[
        image("sprites/hud_plate.svg", size=[470, 124], raycastTarget=False)])
    title = scene.add("Title", parent=banner, pos=(0, 28), components=[
        label("new car!", font=28, color=LILAC, outline=3, size=[420, 36])])
    name = scene.add("Name", parent=banner, pos=(0, -18), components=[
        label("", font=46, color=GOLD, outline=4, size=[430, 58])])
    return {"revealBanner": banner, "revealTitleText": title, "revealNameText": name}


def build():
    scene = Scene()
    add_audio_manager(scene)
    scene.add("Analytics", components=[comp("AnalyticsInit")])
    gm = scene.add("GarageManager")
    add_workshop(scene)
    cars = [add_display_car(scene, level) for level in LEVELS]

    canvas = scene.add("Canvas", components=[comp("Canvas", sortingOrder=0),
                                             comp("RectControl", size=[1280, 720], raycastTarget=False)])
    hud = add_hud(scene, canvas)
    screen = scene.add("Screen", parent=canvas, components=[comp("RectControl", size=[1280, 720],
                                                                 raycastTarget=False)])
    cards = add_option_cards(scene, screen, gm)
    foot = add_foot_buttons(scene, screen, gm)
    ring = highlight(scene, canvas, "ScreenFocus")
    scene.component(screen, comp("FocusGroup", first=Ref(foot["play"]), highlight=Ref(ring)))
    reveal = add_reveal_banner(scene, canvas)
    buy = add_buy_panel(scene, canvas, gm)
    restart = add_restart_panel(scene, canvas, gm)
    congratulations = add_congratulations_panel(scene, canvas, gm)
    map_list = add_map_list_panel(scene, canvas, foot["play"])
    statistics, achievements = add_records_panels(scene, canvas)
    endless, endless_fields = add_endless_panel(scene, canvas, foot["play"])
    help_panel = add_help_panel(scene, canvas)
    settings = add_settings_panel(scene, canvas, [(gm, "GarageManager"), (help_panel, "ControlsHelp"),
                                                  (map_list, "MapListPanel"), (statistics, "StatisticsPanel"),
                                                  (achievements, "AchievementsPanel"), (endless, "EndlessPanel")])
    # The gear and the question mark at the top, between cash and level.
    for name, icon, x, target, component, key in (
            ("SettingsButton", "sprites/icon_settings.svg", -82, settings, "SettingsPanel", "O"),
            ("HelpButton", "sprites/icon_help.svg", 82, help_panel, "ControlsHelp", "H")):
        opener(scene, screen, name, name, icon, (x, -58), (150, 70), target, component, key=key, anchor=(0.5, 1))
    # The statistics and the achievements at the top, beside cash and level.
    records = {}
    for name, icon, x, target, component, key in (
            ("StatisticsButton", "sprites/icon_stats.svg", -235, statistics, "StatisticsPanel", "I"),
            ("AchievementsButton", "sprites/icon_medal.svg", 235, achievements, "AchievementsPanel", "T")):
        records[name] = opener(scene, screen, name, name, icon, (x, -58), (140, 70), target, component, key=key,
                               anchor=(0.5, 1))
    add_achievement_toast(scene, canvas, 196)
    # Beside play: the map list, to race any map reached so far.
    maps_button = opener(scene, screen, "MapsButton", "MapsButton", "sprites/icon_maps.svg", (228, 60), (170, 74),
                         map_list, "MapListPanel", key="M", anchor=(0.5, 0))
    # Between restart and the watch-advert button: the endless roads.
    endless_button, endless_caption = add_endless_button(scene, screen, endless, (400, 60))
    # Once every map is done the congratulations cover the screen; their own
    # buttons (the screen's are hidden then) keep every map and road to race
    # again and the statistics and achievements the whole campaign earned.
    for name, icon, x, width, target, component, key in (
            ("StatisticsButton", "sprites/icon_stats.svg", -268, 124, statistics, "StatisticsPanel", "I"),
            ("EndlessButton", "sprites/icon_endless.svg", 0, 124, endless, "EndlessPanel", "E"),
            ("MapsButton", "sprites/icon_maps.svg", 134, 124, map_list, "MapListPanel", "M"),
            ("AchievementsButton", "sprites/icon_medal.svg", 268, 124, achievements, "AchievementsPanel", "T")):
        opener(scene, congratulations["congratulationsCard"], name, name, icon, (x, -180), (width, 80), target,
               component, key=key)
    scene.component(endless, comp("EndlessPanel", buttonCaption=Ref(endless_caption), **endless_fields))
    loading_panel, slider_manager = add_loading_panel(scene, canvas)
    scene.component(foot["play"], comp("GarageButton", sliderManager=Ref(slider_manager)))
    scene.component(foot["play"], comp("Button", onClick=[click(foot["play"], "GarageButton", "PlayGame")]))

    marks_of = cards["marks"]
    fields = dict(
        sliderManager=Ref(slider_manager),
        congratulationsMenuPanel=Ref(congratulations["congratulationsMenuPanel"]),
        restartMenuPanel=Ref(restart["restartMenuPanel"]),
        watchAdButton=Ref(foot["watchAd"]), playButton=Ref(foot["play"]), restartButton=Ref(foot["restart"]),
        mapsButton=Ref(maps_button), endlessButton=Ref(endless_button), statisticsButton=Ref(records["StatisticsButton"]),
        achievementsButton=Ref(records["AchievementsButton"]),
        levelText=Ref(hud["levelText"]), cashText=Ref(hud["cashText"]),
        descriptionText=Ref(buy["descriptionText"]), buyButtonText=Ref(buy["buyButtonText"]),
        loadingPanel=Ref(loading_panel),
        cars=[Ref(c) for c in cars],
        optionBuyPrices=[Ref(p) for p in cards["prices"]],
        buyPanel=Ref(buy["buyPanel"]), buyNameText=Ref(buy["buyNameText"]),
        buyDescriptionText=Ref(buy["buyDescriptionText"]), buyIcon=Ref(buy["buyIcon"]),
        buyPrice=Ref(buy["buyPrice"]), buyLevels=[Ref(m) for m in buy["buyLevels"]],
        buyButton=Ref(buy["buyButton"]), buyFiguresText=Ref(buy["buyFiguresText"]),
        buyNoticeText=Ref(buy["buyNoticeText"]),
        cashCurrentText=Ref(hud["cashCurrentText"]), cashImage=Ref(hud["cashImage"]),
        levelCurrentText=Ref(hud["levelCurrentText"]), levelImage=Ref(hud["levelImage"]),
        mapOfLevelText=Ref(hud["mapOfLevelText"]),
        **{key: Ref(value) for key, value in reveal.items()},
        icons=[icon for _, _, icon, _, _ in OPTIONS],
    )
    for option_id, name, _, _, _ in OPTIONS:
        fields[name[0].lower() + name[1:] + "Button"] = Ref(cards["buttons"][option_id])
        fields[f"option{name}BuyLevels"] = [Ref(m) for m in marks_of[option_id]]
    for key in ("congratulationsLabelText", "congratulationsText"):
        fields[key] = Ref(congratulations[key])
    for key in ("restartButtonText", "restartConfirmText", "restartCancelText", "restartWarningText"):
        fields[key] = Ref(restart[key])
    scene.component(gm, comp("GarageManager", **fields))
    return scene


def main(scenes_dir=DEFAULT_SCENES):
    scene = build()
    out = os.path.join(scenes_dir, "Garage.json")
    scene.write(out)
    print(f"wrote {os.path.normpath(out)}: {len(scene.objects)} objects", file=sys.stderr)


if __name__ == "__main__":
    main()
