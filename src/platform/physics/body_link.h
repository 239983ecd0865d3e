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

struct BodyLink {
  b2Body* body = nullptr;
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

  size_t index = 0;  // in PhysicsWorld's list of bodies
};

}  // namespace gh
