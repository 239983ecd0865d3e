"""The race's view and backdrop: camera with its barrier, parallax layers of
tiling backgrounds, the wind, and the graveyard mist."""
from car import CAR_LAYER
from names import TAG
from scene import Ref, comp

ORTHO_SIZE = 10.5


def add_camera(scene, car_x, car_y, colour="#1b1430"):
    barrier = scene.add("Barrier", pos=(car_x - 40, car_y, 0), components=[
        comp("BoxCollider", size=[2, 200], touchesLayers=CAR_LAYER)])
    cam = scene.add("Main Camera", tag="MainCamera", pos=(car_x + 5.5, car_y + 2.5, -10), components=[
        comp("Camera", orthographicSize=ORTHO_SIZE, backgroundColor=colour),
        comp("CameraFollow", barrier=Ref(barrier)),
        comp("CameraShake", shakeEnabled=True),
    ])
    return cam


def add_backgrounds(scene, cam_x, cam_y, sky="sprites/bg_sky.svg", far="sprites/bg_far.svg",
                    near="sprites/bg_near.svg"):
    """Three layers: sky, far hills, near graveyard. Each tile is scaled 3, so its
    sprite's own width times 3 is where its copy goes."""
    layers = []
    holder = scene.add("Backgrounds")
    layer_table = (
        # name, z, sprite, tile width (unscaled), height (unscaled), y offset, order, share of
        # the camera's rise the layer follows (nearer layers lag more, which reads as depth)
        ("Sky", 160, sky, 19.2, 10.8, 2.0, -30, 1.0),
        ("FarHills", 140, far, 19.2, 5.4, -3.5, -20, 0.92),
        ("NearGraves", 125, near, 19.2, 5.4, -7.0, -10, 0.85),
    )
    for name, z, sprite, w, h, dy, order, rise in layer_table:
        layer = scene.add(name, parent=holder, pos=(cam_x, cam_y + dy, z),
                          components=[comp("BackdropRise", share=rise)])
        # The tile sits at its layer's origin: positions are local, so repeating the
        # layer's place here would put it twice as far and twice as deep.
        scene.add(name + "Tile", parent=layer, tag=TAG.background, scale=(3, 3, 1),
                  components=[
                      comp("SpriteRenderer", sprite=sprite, size=[w, h], sortingOrder=order),
                      comp("Tiling", offsetX=2, reverseScale=False),
                  ])
        layers.append(layer)
    scene.add("Parallax", components=[comp("Parallaxing", backgrounds=[Ref(l) for l in layers], smoothing=1,
                                           maxZ=100)])
    return layers


def add_wind_and_mist(scene, cam, cam_x, cam_y, colour="#c8d6e040"):
    # The car sets the wind's strength to its speed; the wind blows against the
    # direction of travel, so the exhaust trails behind and drifts up.
    scene.add("WindZone", tag=TAG.windZone, components=[comp("WindZone", mainStrength=0, direction=[-0.35, 0.05])])
    source = scene.add("MistAnchor", parent=cam, tag=TAG.smokeSource, pos=(0, 0, 10))
    scene.add("GraveMist", pos=(cam_x + 14, cam_y - 8.5, 0), components=[
        comp("ParticleSystem", emissionRate=6, startColor=colour, startSize=3.5, startLifetime=6,
             startSpeed=0.6, direction=170, spread=40, maxParticles=80, sprite="sprites/smoke.svg",
             sortingOrder=6, growth=1.8),
        comp("WhiteSmoke"),
    ])
    return source
