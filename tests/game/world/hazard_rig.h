/*
 * Builds a zombie or crate whose parts are inactive children, and wraps an object in a contact or
 * trigger record. A test creates the hazard, runs the world so that it starts, then passes the
 * record straight to the hazard's handler, so no colliders have to meet.
 */
#pragma once
// Zombies and breakable obstacles built in code, with their hidden parts, and
// contacts handed to them as the physics would.
#include <string>

#include "game/world/world_rig.h"
#include "names/shared_names.h"
#include "platform/physics/contact.h"
#include "world/destroyable_object.h"
#include "world/zombie.h"

namespace gh::test {

inline constexpr const char* kZombieParts[] = {names::child::kZombieHead,     names::child::kZombieBody,
                                               names::child::kZombieLeftHip,  names::child::kZombieRightHip,
                                               names::child::kZombieLeftFoot, names::child::kZombieRightFoot};

inline Zombie& AddZombie(World& world, Vec3 at, float rotation = 0, SceneObject* parent = nullptr) {
  SceneObject& o = world.Create(names::tag::kZombie, parent);
  o.SetTag(names::tag::kZombie);
  o.transform().SetPosition(at);
  o.transform().SetRotation(rotation);
  for (const char* name : kZombieParts) {
    SceneObject& part = world.Create(name, &o);
    part.SetActive(false);
    part.Add<ZombieBodyPart>();
  }
  return o.Add<Zombie>();
}

// The number of children and partCount are separate so that a test can make them disagree: 4 and 3
// leave part_4 unlisted. Numbering starts at 1.
inline DestroyableObject& AddObstacle(World& world, Vec3 at, int children, int32_t partCount,
                                      SceneObject* parent = nullptr) {
  SceneObject& o = world.Create("Crate", parent);
  o.SetTag(names::tag::kDestroyableObject);
  o.transform().SetPosition(at);
  for (int i = 1; i <= children; ++i) {
    SceneObject& part = world.Create("part_" + std::to_string(i), &o);
    part.SetActive(false);
    part.Add<DestroyableObjectPart>();
  }
  DestroyableObject& d = o.Add<DestroyableObject>();
  d.partCount = partCount;
  return d;
}

// Both handles name the same object, so the result does not depend on whether a handler looks at
// the collider's object or the body's.
inline Contact ContactWith(SceneObject& other) {
  Contact c;
  c.otherObject = other.handle();
  c.otherBodyObject = other.handle();
  return c;
}
inline TriggerContact TriggerWith(SceneObject& other) {
  TriggerContact c;
  c.otherObject = other.handle();
  c.otherBodyObject = other.handle();
  return c;
}

}  // namespace gh::test
