"""What every race scene has around its course, built in one place: the audio
manager and analytics, the race controller, the camera with its backdrop, wind
and mist, the level's car, the race screen and the best run. A course calls
`add_race` once and lays out its own terrain and hazards."""
from audio import add_audio_manager
from best_run import add_best_run
from car import add_car
from cars import car_model
from names import TAG
from race_ui import add_race_ui
from records_ui import add_achievement_toast, add_stunt_panel
from scene import Ref, comp
from world import add_backgrounds, add_camera, add_wind_and_mist

CAR_START_X = 8.0

UI_FIELDS = ("outOfFuelText", "engineBrokenText", "resumeText", "restartText", "garageText", "distanceLabel",
             "zombiesHitLabel", "averSpeedLabel", "successLabel", "totalLabel", "garage2Text",
             "upsideDownText", "restart2Text")


def add_race(scene, theme, level, stage, max_distance, ground_y, endless=False):
    """The race around a course whose ground at the start is at `ground_y`; an
    `endless` road's has the distance counter and pays by the metre.
    Returns (the GameManager's object, the car's object)."""
    model = car_model(level)
    car_x, car_y = CAR_START_X, ground_y + model.spawn_height
    add_audio_manager(scene)
    scene.add("Analytics", components=[comp("AnalyticsInit")])
    gm = scene.add("GameManager", tag=TAG.raceController)
    cam = add_camera(scene, car_x, car_y, colour=theme.camera_colour)
    cam_x, cam_y = scene.get(cam)["transform"]["position"][:2]
    add_backgrounds(scene, cam_x, cam_y, sky=theme.sky, far=theme.far, near=theme.near)
    add_wind_and_mist(scene, cam, cam_x, cam_y, colour=theme.mist_colour)
    car = add_car(scene, car_x, car_y, model, bullet_prefab={"prefab": "Bullet"})
    ui = add_race_ui(scene, gm, model, endless=endless)
    add_stunt_panel(scene, ui["canvas"])
    # Smaller and at the screen's top edge: the results card fills the screen
    # below, and its title and ending line stay readable under the toast.
    add_achievement_toast(scene, ui["canvas"], 322, scale=0.7)
    add_best_run(scene, ui, car_x, car_y, model)
    if getattr(theme, "music", None):  # the level's own song for the race music
        scene.add("LevelMusic", components=[comp("LevelMusic", clip=theme.music)])
    # An endless road has no progress bar (its road streamer, set by the caller, says it is endless).
    shown = {} if endless else {"positionPanel": Ref(ui["positionPanel"])}
    scene.component(gm, comp(
        "GameManager", mapLevel=f"Level_{level:02d}", currentStage=stage, maxDistance=int(max_distance),
        pauseMenu=Ref(ui["pauseMenu"]), completedMenu=Ref(ui["completedMenu"]),
        controllerPanel=Ref(ui["controllerPanel"]), **shown,
        loadingPanel=Ref(ui["loadingPanel"]), countdownText=Ref(ui["countdownText"]),
        **{k: Ref(ui[k]) for k in UI_FIELDS}))
    return gm, car
