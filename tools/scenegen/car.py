"""The level-1 car: chassis, five wheel sets on motor joints, attachments,
breakable saw parts, engine smoke and the boost flame."""
from scene import Ref, comp

# Where the wheels hang, in the chassis frame (the art's wheel arches).
FRONT_ANCHOR = (1.15, -0.72)
BACK_ANCHOR = (-1.15, -0.72)
WHEEL_RADIUS = 0.62  # at the engine-1 motor speed the rim outruns the speed limit, so the motor lets go
WHEEL_SCALES = (1.0, 1.0, 1.05, 1.05, 1.3)  # set 5 is the big off-road wheel
WHEEL_FRICTION = (1.05, 1.1, 1.2, 1.25, 1.35)

# Tuning: masses and forces that go with the engine's motor torque.
CHASSIS_MASS = 520.0
WHEEL_MASS = 28.0
CENTER_OF_MASS = (0.1, -0.35)
ANGULAR_DAMPING = 0.6
ROTATION_SPEED = 160000.0
BOOST_MULTIPLIER = 2600.0
SUSPENSION_HZ = 3.5
SUSPENSION_DAMPING = 0.75


BODY_SIZE = [4.2, 1.6]


def add_car(scene, x, y, bullet_prefab=None, paint=None):
    """`paint`: a colour for the body, the car in a paint of its own; None keeps its red."""
    body = comp("SpriteRenderer", sprite="sprites/car_body.svg", size=BODY_SIZE, sortingOrder=4)
    if paint:
        body = comp("SpriteRenderer", sprite="sprites/car_paint_shell.svg", size=BODY_SIZE, sortingOrder=4,
                    color=paint)
    car = scene.add("Car", tag="Car", pos=(x, y, 0), components=[
        comp("RigidBody", mass=CHASSIS_MASS, angularDamping=ANGULAR_DAMPING, linearDamping=0.02),
        # Lower hull and cabin.
        comp("PolygonCollider", points=[[-2.05, -0.55], [2.1, -0.55], [2.1, 0.15], [-2.05, 0.2]], friction=0.6),
        comp("PolygonCollider", points=[[-0.55, 0.15], [1.15, 0.15], [0.85, 0.78], [-0.35, 0.78]], friction=0.6),
        body,
        comp("CenterOfMass", centerOfMass=list(CENTER_OF_MASS)),
        comp("CarHit"),
        comp("CarPart"),
    ])
    if paint:
        # What is not paint: the load in the bed behind the shell, the trim over it.
        for name, sprite, z in (("PaintBack", "sprites/car_paint_back.svg", 0.01),
                                ("PaintTrim", "sprites/car_paint_trim.svg", -0.01)):
            scene.add(name, parent=car, pos=(0, 0, z), components=[
                comp("SpriteRenderer", sprite=sprite, size=BODY_SIZE, sortingOrder=4)])
    fields = {}
    for n in range(1, 6):
        s = WHEEL_SCALES[n - 1]
        for side, anchor in (("front", FRONT_ANCHOR), ("back", BACK_ANCHOR)):
            wheel = scene.add(f"{side.capitalize()}Wheel_{n}", parent=car, pos=(anchor[0], anchor[1], -0.1),
                              scale=(s, s, 1), components=[
                                  comp("RigidBody", mass=WHEEL_MASS, angularDamping=0.05),
                                  comp("CircleCollider", radius=WHEEL_RADIUS, friction=WHEEL_FRICTION[n - 1]),
                                  comp("SpriteRenderer", sprite=f"sprites/wheel_{n}.svg",
                                       size=[2 * WHEEL_RADIUS, 2 * WHEEL_RADIUS], sortingOrder=5),
                                  comp("Wheel"),
                              ])
            joint = scene.add(f"{side.capitalize()}Joint_{n}", parent=car, components=[
                comp("WheelJoint", connectedBody=Ref(wheel), anchor=list(anchor), axis=[0, 1],
                     frequency=SUSPENSION_HZ, dampingRatio=SUSPENSION_DAMPING, maxMotorTorque=10000),
            ])
            fields[f"{side}Wheel_{n}"] = Ref(joint)
            fields[f"{side}Wheel_object_{n}"] = Ref(wheel)

    boost = scene.add("Boost", parent=car, pos=(-2.25, 0.05, 0.05), components=[
        comp("SpriteRenderer", sprite="sprites/boost.svg", size=[1.2, 0.5], sortingOrder=3)])
    scene.add("BoostFlame", parent=boost, tag="BoostFlameParticleSystem", pos=(-0.65, 0, 0), components=[
        comp("ParticleSystem", emissionRate=0, startColor="#ffc04df0", startSize=1.1, startLifetime=0.5,
             startSpeed=3, direction=180, spread=12, inheritVelocity=1, maxParticles=120, sprite="sprites/flame.svg", sortingOrder=2,
             growth=0.3)])
    gun = scene.add("Gun", parent=car, pos=(0.1, 1.0, 0.05), components=[
        comp("SpriteRenderer", sprite="sprites/gun.svg", size=[1.2, 0.5], sortingOrder=3)])
    scene.add("Bullet Source", parent=car, pos=(0.85, 1.05, 0))

    saw1 = scene.add("Saw", parent=car, pos=(2.45, -0.25, 0.05), components=[])
    scene.add("Stick", parent=saw1, pos=(-0.25, 0, 0), components=[
        comp("SpriteRenderer", sprite="sprites/iron_stick.svg", size=[0.8, 0.16], sortingOrder=3)])
    scene.add("Blade", parent=saw1, pos=(0.2, 0, 0), components=[
        comp("SpriteRenderer", sprite="sprites/saw.svg", size=[0.9, 0.9], sortingOrder=3)])
    saw2 = scene.add("Saw (1)", parent=car, pos=(-2.45, -0.35, 0.05), components=[])
    scene.add("Stick", parent=saw2, pos=(0.25, 0, 0), components=[
        comp("SpriteRenderer", sprite="sprites/iron_stick.svg", size=[0.8, 0.16], sortingOrder=3)])
    scene.add("Blade", parent=saw2, pos=(-0.2, 0, 0), components=[
        comp("SpriteRenderer", sprite="sprites/saw.svg", size=[0.9, 0.9], sortingOrder=3)])

    # The breakable copies that fall off when the defense is gone.
    for suffix, sx in (("", 1), (" (1)", -1)):
        scene.add("Saw Destroyable" + suffix, parent=car, active=False, pos=(sx * 2.65, -0.25, 0), components=[
            comp("RigidBody", mass=12),
            comp("CircleCollider", radius=0.42, friction=0.5),
            comp("SpriteRenderer", sprite="sprites/saw.svg", size=[0.9, 0.9], sortingOrder=3),
            comp("CarPartDestroyable")])
        scene.add("Iron Stick Destroyable" + suffix, parent=car, active=False, pos=(sx * 2.2, -0.28, 0), components=[
            comp("RigidBody", mass=6),
            comp("BoxCollider", size=[0.8, 0.16], friction=0.5),
            comp("SpriteRenderer", sprite="sprites/iron_stick.svg", size=[0.8, 0.16], sortingOrder=3),
            comp("CarPartDestroyable")])

    scene.add("EngineSmoke", parent=car, tag="SmokeParticleSystem", pos=(-2.0, -0.35, 0.1), components=[
        comp("ParticleSystem", emissionRate=5, startColor="#d8d8d880", startSize=0.45, startLifetime=1.4,
             startSpeed=1.2, direction=160, spread=30, gravity=[0, 0.6], maxParticles=300,
             sprite="sprites/smoke.svg", sortingOrder=2, growth=3)])

    controller = dict(rb=Ref(car), boostObject=Ref(boost), gunObject=Ref(gun), sawObject_1=Ref(saw1),
                      sawObject_2=Ref(saw2), rotationSpeed=ROTATION_SPEED, boostMultiplier=BOOST_MULTIPLIER,
                      currentBullet=0, currentDefense=0, boostVolume=0)
    if bullet_prefab:
        controller["bulletPrefab"] = bullet_prefab
    controller.update(fields)
    scene.component(car, comp("CarController", **controller))
    return car
