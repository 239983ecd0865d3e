"""Generates the first race, Level_01_01: rolling hills that grow steeper
from x = 0 to 4820, one bridge over a ravine, the car, the race screen."""
import os
import sys

from audio import add_audio_manager
from best_run import add_best_run
from car import add_car
from course import Course, bridge, ground_objects
from hazards import place_hazards
from race_ui import add_race_ui
from scene import Ref, Scene, comp
from world import add_backgrounds, add_camera, add_wind_and_mist

MAX_DISTANCE = 4820
RAVINE = (1088.0, 1144.0, 12.0)  # both rims at about the same height: a level bridge
SEED = 1101


def build():
    scene = Scene()
    course = Course(MAX_DISTANCE, SEED, ravines=[RAVINE])
    car_x, car_y = 8.0, course.height(8.0) + 1.9

    add_audio_manager(scene)
    scene.add("Analytics", components=[comp("AnalyticsInit")])
    gm = scene.add("GameManager", tag="GM")
    cam = add_camera(scene, car_x, car_y)
    cam_pos = scene.get(cam)["transform"]["position"]
    add_backgrounds(scene, cam_pos[0], cam_pos[1])
    add_wind_and_mist(scene, cam, cam_pos[0], cam_pos[1])

    terrain = scene.add("Terrain")
    # The ravine is terrain too: a car that misses the bridge lands in it, hurt but not lost.
    ground_objects(scene, course, terrain, -60.0, MAX_DISTANCE + 80.0)
    bridge(scene, terrain, RAVINE[0], course.height(RAVINE[0]), RAVINE[1], course.height(RAVINE[1]))
    scene.add("FinishLine", pos=(MAX_DISTANCE, course.height(MAX_DISTANCE) + 3.5, 1), components=[
        comp("SpriteRenderer", sprite="sprites/flag.svg", size=[3, 3], sortingOrder=2)])

    hazards = place_hazards(scene, course, MAX_DISTANCE, SEED + 9, ravines=[RAVINE])
    add_car(scene, car_x, car_y, bullet_prefab={"prefab": "Bullet"})
    ui = add_race_ui(scene, gm)
    add_best_run(scene, ui, car_x, car_y)
    scene.component(gm, comp(
        "GameManager", mapLevel="Level_01", currentStage=1, maxDistance=MAX_DISTANCE,
        pauseMenu=Ref(ui["pauseMenu"]), completedMenu=Ref(ui["completedMenu"]),
        controllerPanel=Ref(ui["controllerPanel"]), positionPanel=Ref(ui["positionPanel"]),
        loadingPanel=Ref(ui["loadingPanel"]), countdownText=Ref(ui["countdownText"]),
        **{k: Ref(ui[k]) for k in ("outOfFuelText", "engineBrokenText", "resumeText", "restartText", "garageText",
                                   "distanceLabel", "zombiesHitLabel", "averSpeedLabel", "successLabel",
                                   "totalLabel", "garage2Text")}))
    return scene, course, hazards


def main():
    root = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "scenes")
    scene, course, hazards = build()
    out = os.path.join(root, "Level_01_01.json")
    scene.write(out)
    half = course.max_slope_deg(0, MAX_DISTANCE / 2)
    rest = course.max_slope_deg(MAX_DISTANCE / 2, MAX_DISTANCE)
    print(f"wrote {os.path.normpath(out)}: {len(scene.objects)} objects; steepest slope "
          f"{half:.1f} deg in the first half, {rest:.1f} deg in the second; hazards {hazards}", file=sys.stderr)


if __name__ == "__main__":
    main()
