"""The loading panel: a night backdrop with the game's icon and name, a
progress slider with its fill and the percentage below it, on top of
everything else of its canvas. Its SliderManager sits on an object that stays
active, so the panel can be hidden and shown; a notice beside the panel tells
the player when a scene could not be loaded.

Canvas coordinates: 1280x720, origin at the centre, y up."""
from scene import Ref, comp

TEXT_OUTLINE = "#120c1a"


def _image(sprite, size, raycast=True):
    return comp("ImageControl", sprite=sprite, color="#ffffff", size=size, raycastTarget=raycast)


def _label(text, font, size, color="#ffffff", outline=3):
    return comp("TextLabel", text=text, fontSize=font, color=color, alignment=1, bold=True, outline=outline,
                outlineColor=TEXT_OUTLINE, size=size)


def add_loading_panel(scene, canvas):
    """Adds the loading panel as the last (top-most) controls of the canvas.
    Returns (panel id, id of the object carrying the SliderManager)."""
    manager = scene.add("Loading", parent=canvas, components=[
        comp("RectControl", size=[1280, 720], raycastTarget=False)])
    # Shown at load; the scene's controller hides it before the first frame. The
    # backdrop takes pointers, so nothing beneath it can be pressed while loading.
    panel = scene.add("LoadingPanel", parent=manager, components=[
        _image("sprites/loading_backdrop.svg", [1280, 720])])
    scene.add("Icon", parent=panel, pos=(0, 150), components=[
        _image("sprites/icon.svg", [170, 170], raycast=False)])
    scene.add("Title", parent=panel, pos=(0, 20), components=[
        _label("GRAVEHILL", 72, [900, 90], color="#fff3a0", outline=5)])
    slider = scene.add("Slider", parent=panel, pos=(0, -80), components=[
        comp("Slider", size=[600, 40], raycastTarget=False, value=0, fillColor="#ffffff",
             backgroundColor="#ffffff", fillSprite="sprites/bar_fill.svg", backgroundSprite="sprites/bar_bg.svg")])
    progress = scene.add("ProgressText", parent=panel, pos=(0, -140), components=[
        _label("0%", 40, [300, 50])])
    notice = scene.add("LoadFailedText", parent=manager, active=False, pos=(0, 230), components=[
        _label("", 40, [1100, 60], color="#ff9f1c", outline=4)])
    scene.component(manager, comp("SliderManager", loadingPanel=Ref(panel), progressText=Ref(progress),
                                  slider=Ref(slider), failedText=Ref(notice)))
    return panel, manager
