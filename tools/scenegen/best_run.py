"""The best run of a map: the ghost car that replays it, the pennant on the
course at the best distance, the tick on the progress bar, and the BestRun
behaviour that keeps, shows and replaces them."""
from race_ui import click, image
from scene import Ref, comp

GHOST_TINT = "#bfe4ff73"  # pale blue, mostly see-through


def add_best_run(scene, ui, car_x, car_y, model):
    """`model`: the race's car (cars.py), whose body and wheels the ghost shows."""
    # Behind the real car (same sorting order, farther away), hidden until a ghost loads.
    ghost = scene.add("Ghost", tag="Ghost", active=False, pos=(car_x, car_y, 0.5), components=[
        comp("SpriteRenderer", sprite=model.body_sprite, size=list(model.body_size), sortingOrder=4,
                 color=GHOST_TINT)])
    wheels = []
    for side, suffix, anchor in model.axles:
        wheels.append(scene.add(side + "Wheel" + suffix, parent=ghost, pos=(anchor[0], anchor[1], 0), components=[
            comp("SpriteRenderer", sprite=model.wheel_sets[0].sprite, size=[2 * model.wheel_radius] * 2,
                 sortingOrder=4, color=GHOST_TINT)]))
    flag = scene.add("BestFlag", active=False, pos=(0, 0, 0.5), components=[
        comp("SpriteRenderer", sprite="sprites/best_flag.svg", size=[1.6, 2.4], sortingOrder=2)])
    tick = {}
    if "positionPanel" in ui:  # an endless road has no progress bar to tick
        tick["progressTick"] = Ref(scene.add("BestTick", parent=ui["positionPanel"], active=False, pos=(0, 4, 0),
                                             components=[image("sprites/best_tick.svg", anchor=[0.5, 0.5],
                                                               size=[16, 30], raycastTarget=False)]))
    best = scene.add("BestRun", components=[comp(
        "BestRun", ghost=Ref(ghost), ghostWheels=[Ref(w) for w in wheels], courseFlag=Ref(flag), **tick,
        shareCaption=Ref(ui["shareRunText"]), posesPerSecond=20, wheelRadius=model.wheel_radius)])
    # The results panel's share button passes the best run on (a file, or a link in the page).
    scene.component(ui["shareRun"], comp("Button", onClick=[click(best, "BestRun", "ShareBest")]))
    return best
