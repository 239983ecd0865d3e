"""Builds a race or display car from its model (cars.py): chassis, five wheel
sets on motor joints, attachments, breakable saw parts, engine smoke and the
boost flame."""
from names import CHILD, TAG
from scene import Ref, comp

# A wheel joint's torque limit as the scene gives it; driving sets its own.
JOINT_TORQUE = 10000
# Wheels of one car that stand close (three axles) never push each other apart.
OWN_WHEELS_GROUP = -1
# The car's chassis and wheels are on the common layer and on a layer of their
# own, the only one the barrier behind the view touches: it holds the car back,
# and lets zombies and crates the car has passed stay behind to be removed.
CAR_LAYER = 2
ON_CAR_LAYER = 1 | CAR_LAYER


def _body(model, paint):
    """The body sprite, or for a painted car its shell in the paint and the parts that are not paint."""
    size = list(model.body_size)
    if not paint:
        return comp("SpriteRenderer", sprite=model.body_sprite, size=size, sortingOrder=4)
    if not model.paint_shell:
        raise ValueError(f"add_car: the {model.name} (level {model.level}) has no paintable shell")
    return comp("SpriteRenderer", sprite=model.paint_shell, size=size, sortingOrder=4, color=paint)


def _wheels(scene, car, model):
    """Every wheel set's wheel objects and joints; returns the controller's forty fields (those set)."""
    fields = {}
    r = model.wheel_radius
    group = {"collisionGroup": OWN_WHEELS_GROUP} if model.close_axles else {}
    group["collisionLayers"] = ON_CAR_LAYER
    for n, wheel_set in enumerate(model.wheel_sets, start=1):
        s = wheel_set.scale
        for side, suffix, anchor in model.axles:
            mass = model.front_wheel_mass if side == "Front" else model.back_wheel_mass
            wheel = scene.add(f"{side}Wheel_{n}{suffix}", parent=car, pos=(anchor[0], anchor[1], -0.1),
                              scale=(s, s, 1), components=[
                                  comp("RigidBody", mass=mass, angularDamping=0.05),
                                  comp("CircleCollider", radius=r, friction=wheel_set.friction, **group),
                                  comp("SpriteRenderer", sprite=wheel_set.sprite, size=[2 * r, 2 * r],
                                       sortingOrder=5),
                                  comp("Wheel"),
                              ])
            joint = scene.add(f"{side}Joint_{n}{suffix}", parent=car, components=[
                comp("WheelJoint", connectedBody=Ref(wheel), anchor=list(anchor), axis=[0, 1],
                     frequency=model.suspension_hz, dampingRatio=model.suspension_damping,
                     maxMotorTorque=JOINT_TORQUE),
            ])
            fields[f"{side.lower()}Wheel_{n}{suffix}"] = Ref(joint)
            fields[f"{side.lower()}Wheel_object_{n}{suffix}"] = Ref(wheel)
    return fields


def _saw(scene, car, name, mount):
    saw = scene.add(name, parent=car, pos=(*mount.pos, 0.05), components=[])
    scene.add("Stick", parent=saw, pos=(-0.25 * mount.side, 0, 0), components=[
        comp("SpriteRenderer", sprite="sprites/iron_stick.svg", size=[0.8, 0.16], sortingOrder=3)])
    scene.add("Blade", parent=saw, pos=(0.2 * mount.side, 0, 0), components=[
        comp("SpriteRenderer", sprite="sprites/saw.svg", size=[0.9, 0.9], sortingOrder=3)])
    return saw


def _saw_drops(scene, car, model):
    """The breakable copies that fall off when the defense is gone."""
    drops = ((CHILD.sawDrop, CHILD.ironStickDrop), (CHILD.secondSawDrop, CHILD.secondIronStickDrop))
    for (saw_name, stick_name), mount in zip(drops, model.saws):
        scene.add(saw_name, parent=car, active=False, pos=(*mount.saw_drop, 0), components=[
            comp("RigidBody", mass=12),
            comp("CircleCollider", radius=0.42, friction=0.5),
            comp("SpriteRenderer", sprite="sprites/saw.svg", size=[0.9, 0.9], sortingOrder=3),
            comp("CarPartDestroyable")])
        scene.add(stick_name, parent=car, active=False, pos=(*mount.stick_drop, 0),
                  components=[
                      comp("RigidBody", mass=6),
                      comp("BoxCollider", size=[0.8, 0.16], friction=0.5),
                      comp("SpriteRenderer", sprite="sprites/iron_stick.svg", size=[0.8, 0.16], sortingOrder=3),
                      comp("CarPartDestroyable")])


def add_car(scene, x, y, model, bullet_prefab=None, paint=None):
    """Adds the car of `model` (cars.car_model(level)) with its chassis origin at (x, y).
    `paint`: a colour for a car that has a paintable shell; None keeps its own colours."""
    car = scene.add("Car", tag=TAG.car, pos=(x, y, 0), components=[
        comp("RigidBody", mass=model.chassis_mass, angularDamping=model.angular_damping,
             linearDamping=model.linear_damping),
        *[comp("PolygonCollider", points=[list(p) for p in polygon], friction=model.hull_friction,
               collisionLayers=ON_CAR_LAYER)
          for polygon in model.hull],
        _body(model, paint),
        comp("CenterOfMass", centerOfMass=list(model.center_of_mass)),
        comp("CarHit"),
        comp("CarPart"),
    ])
    if paint:
        for layer in model.paint_layers:
            scene.add(layer.name, parent=car, pos=(0, 0, layer.z), components=[
                comp("SpriteRenderer", sprite=layer.sprite, size=list(model.body_size), sortingOrder=4)])
    fields = _wheels(scene, car, model)

    boost = scene.add("Boost", parent=car, pos=(*model.boost_pos, 0.05), components=[
        comp("SpriteRenderer", sprite="sprites/boost.svg", size=list(model.boost_size), sortingOrder=3)])
    scene.add("BoostFlame", parent=boost, tag=TAG.boostFlameParticleSystem, pos=(*model.flame_offset, 0), components=[
        comp("ParticleSystem", emissionRate=0, startColor="#ffc04df0", startSize=1.1, startLifetime=0.5,
             startSpeed=3, direction=180, spread=12, inheritVelocity=1, maxParticles=120, sprite="sprites/flame.svg",
             sortingOrder=2, growth=0.3)])
    gun = scene.add("Gun", parent=car, pos=(*model.gun_pos, 0.05), components=[
        comp("SpriteRenderer", sprite="sprites/gun.svg", size=list(model.gun_size), sortingOrder=3)])
    scene.add(CHILD.bulletSource, parent=car, pos=(*model.bullet_source, 0))

    saw1 = _saw(scene, car, "Saw", model.saws[0])
    saw2 = _saw(scene, car, "Saw (1)", model.saws[1])
    _saw_drops(scene, car, model)

    scene.add("EngineSmoke", parent=car, tag=TAG.smokeParticleSystem, pos=(*model.smoke_pos, 0.1), components=[
        comp("ParticleSystem", emissionRate=5, startColor="#d8d8d880", startSize=0.45, startLifetime=1.4,
             startSpeed=1.2, direction=160, spread=30, gravity=[0, 0.6], maxParticles=300,
             sprite="sprites/smoke.svg", sortingOrder=2, growth=3)])

    controller = dict(rb=Ref(car), boostObject=Ref(boost), gunObject=Ref(gun), sawObject_1=Ref(saw1),
                      sawObject_2=Ref(saw2), **model.controller_fields(),
                      currentBullet=0, currentDefense=0, boostVolume=0)
    if bullet_prefab:
        controller["bulletPrefab"] = bullet_prefab
    controller.update(fields)
    scene.component(car, comp("CarController", **controller))
    return car
