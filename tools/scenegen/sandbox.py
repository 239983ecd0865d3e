"""Generates the engine's demo scene, Sandbox: a chain ground, a box that
falls and rests, a car on driven wheel joints, a trigger, an object removed
after a delay, and the presentation pieces: sprites, a Cyrillic label, a hold
button, a slider, smoke blown by wind and a looping sound."""
import math
import os

from race_ui import hold_button, image, label
from scene import DEFAULT_SCENES, Ref, Scene, comp


def build():
    s = Scene()
    s.add("Main Camera", tag="MainCamera", pos=(0, 3, -10), components=[
        comp("Camera", orthographicSize=8, backgroundColor="#2b2140")])
    pts = []
    for i in range(0, 121):
        x = -60 + i
        pts.append([x, round(0.6 * math.sin(x / 5.0) if x > 6 else 0.0, 3)])
    s.add("Ground", components=[
        comp("ChainCollider", points=list(reversed(pts)), friction=1.0),
        comp("TerrainRenderer", points=pts, bottom=-20, fillColor="#2a1d2e", fillSprite="sprites/ground_tile.svg",
             outlineColor="#5f8f3a", outlineWidth=0.3),
        comp("Ground")])
    s.add("FallingBox", pos=(-6, 8, 0), rot=20, components=[
        comp("RigidBody", mass=40), comp("BoxCollider", size=[1.4, 1.4], friction=0.8),
        comp("SpriteRenderer", sprite="sprites/crate.svg", size=[1.4, 1.4], sortingOrder=3)])
    # A small car: a chassis on two wheels, the back one driven by its motor.
    car = s.add("Car", pos=(-2, 1.6, 0), components=[
        comp("RigidBody", mass=500, angularDamping=0.6),
        comp("PolygonCollider", points=[[-2.05, -0.55], [2.1, -0.55], [2.1, 0.15], [-2.05, 0.2]]),
        comp("SpriteRenderer", sprite="sprites/cars/pickup.svg", size=[4.2, 1.6], sortingOrder=4)])
    for name, x, driven in (("FrontWheel", 1.15, False), ("BackWheel", -1.15, True)):
        w = s.add(name, parent=car, pos=(x, -0.72, 0), components=[
            comp("RigidBody", mass=28), comp("CircleCollider", radius=0.55, friction=1.1),
            comp("SpriteRenderer", sprite="sprites/wheel_3.svg", size=[1.1, 1.1], sortingOrder=5)])
        s.add(name + "Joint", parent=car, components=[
            comp("WheelJoint", connectedBody=Ref(w), anchor=[x, -0.72], frequency=3.5, dampingRatio=0.75,
                 useMotor=driven, motorSpeed=-120 if driven else 0, maxMotorTorque=3000)])
    s.add("Gate", pos=(6, 1.5, 0), components=[
        comp("BoxCollider", size=[1, 3], isTrigger=True),
        comp("SpriteRenderer", sprite="sprites/tombstone.svg", size=[1.2, 1.5], sortingOrder=1,
             color="#ffffff80")])
    s.add("Doomed", pos=(3, 6, 0), components=[
        comp("SpriteRenderer", sprite="sprites/explosion.svg", size=[2, 2], sortingOrder=6),
        comp("Lifetime", seconds=1.5)])
    s.add("WindZone", components=[comp("WindZone", mainStrength=3, direction=[1, 0])])
    s.add("Smoke", pos=(-9, 0.5, 0), components=[
        comp("ParticleSystem", emissionRate=25, startColor="#e0e0e0a0", startSize=0.6, startLifetime=2.5,
             startSpeed=2, direction=90, spread=25, sprite="sprites/smoke.svg", sortingOrder=2, growth=2.5)])
    s.add("EngineHum", components=[
        comp("AudioPlayer", clip="sounds/engine.wav", loop=True, volume=0.4, playOnStart=True)])

    canvas = s.add("Canvas", components=[comp("Canvas"), comp("RectControl", size=[1280, 720],
                                                                raycastTarget=False)])
    s.add("Title", parent=canvas, pos=(0, -50), components=[
        label("Гравихилл — песочница · Éàçüñ ß", font=40, anchor=[0.5, 1], size=[1000, 60])])
    hold_button(s, canvas, "HoldMe", "GasButton", "sprites/btn_gas_off.svg", [1, 0], (-120, 120), 180,
                "PressButton")
    s.add("Slider", parent=canvas, pos=(0, 60), components=[
        comp("Slider", value=0.6, anchor=[0.5, 0], size=[420, 26], fillColor="#ffb238",
             backgroundColor="#00000080")])
    return s


def main(scenes_dir=DEFAULT_SCENES):
    out = os.path.join(scenes_dir, "Sandbox.json")
    build().write(out)


if __name__ == "__main__":
    main()
