"""The roof gun's shell, stored as a template (assets/scenes/prefabs/Bullet.json):
a shell with a rigid body and, as its hidden child, the explosion that zombies
and obstacles notice by its tag and trigger."""
import os
import sys

from names import TAG
from scene import DEFAULT_SCENES, Ref, Scene, comp

EXPLOSION_RADIUS = 3.0


def build():
    scene = Scene()
    shell = scene.add("Bullet", components=[
        comp("RigidBody", mass=12, gravityScale=0.5, angularDamping=0.5, bullet=True),
        comp("CircleCollider", radius=0.14, friction=0.3, bounciness=0.3),
        comp("SpriteRenderer", sprite="sprites/bullet.svg", size=[0.56, 0.28], sortingOrder=5),
    ])
    blast = scene.add("Explosion", parent=shell, tag=TAG.explosion, active=False, components=[
        # A kinematic body so the trigger meets the zombies' and crates' dynamic bodies.
        comp("RigidBody", bodyType=1),
        comp("CircleCollider", radius=EXPLOSION_RADIUS, isTrigger=True),
        comp("SpriteRenderer", sprite="sprites/explosion.svg", size=[2 * EXPLOSION_RADIUS, 2 * EXPLOSION_RADIUS],
             sortingOrder=7),
        comp("ParticleSystem", emissionRate=0, startColor="#ffd08ae0", startSize=1.2, startLifetime=0.7,
             startSpeed=7, direction=90, spread=360, gravity=[0, 2], maxParticles=36, sprite="sprites/smoke.svg",
             sortingOrder=8, growth=2.2),
        comp("Explosion"),
    ])
    scene.component(shell, comp("Bullet", explosionTime=0.5, explosion=Ref(blast)))
    return scene


def main(scenes_dir=DEFAULT_SCENES):
    out = os.path.join(scenes_dir, "prefabs", "Bullet.json")
    build().write(out)
    print(f"wrote {os.path.normpath(out)}", file=sys.stderr)


if __name__ == "__main__":
    main()
