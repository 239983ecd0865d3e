#pragma once
// One Box2D body and the scene object whose transform it follows. A RigidBody
// owns one; so does a collider that has no RigidBody above it (a static body).
#include <cstddef>
#include <vector>

#include "platform/core/math.h"

class b2Body;

namespace gh {

class Collider;
class RigidBody;
class SceneObject;

// Why a body takes no part in the simulation; a body out of the Box2D world
// is made again, at its object's pose, when the reason goes away.
enum class BodyRest : unsigned char {
  None,         // simulated
  Disabled,     // in the Box2D world but switched off (it has joints, or was never live)
  SwitchedOff,  // its object is not live: out of the Box2D world
  Far,          // live, but far from the physics focus: out of the Box2D world
  Hidden,       // its object has scale 0: switched off with its joints
};

struct BodyLink {
  static constexpr size_t kUnlisted = static_cast<size_t>(-1);

  b2Body* body = nullptr;  // null while out of the Box2D world
  SceneObject* object = nullptr;
  RigidBody* rigidBody = nullptr;    // null for a lone collider's static body
  std::vector<Collider*> colliders;  // whose fixtures sit on this body
  int childColliders = 0;            // of those, the ones on descendant objects

  // The pose last written to (or read from) the object, to notice game code
  // moving it, and the world scale the fixtures were built with.
  Vec2 writtenPosition;
  float writtenRotation = 0;
  Vec3 builtScale{1, 1, 1};
  bool awakeBeforeStep = false;
  bool awakeWhenTakenOut = true;
  long long placedAsleepAtStep = -1;  // the physics step a body made asleep was made in

  BodyRest rest = BodyRest::None;
  size_t index = kUnlisted;           // in PhysicsWorld's list of every body
  size_t simulatedIndex = kUnlisted;  // in its list of simulated bodies
  size_t restIndex = kUnlisted;       // in its list of far or hidden bodies
};

}  // namespace gh
