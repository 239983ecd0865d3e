#pragma once
// What a behaviour learns when one of its colliders starts touching another.
// Both sides of a contact get their own copy, seen from their side.
#include "platform/core/handle.h"
#include "platform/core/math.h"

namespace gh {

class Collider;

struct Contact {
  Collider* collider = nullptr;  // this side's collider
  Collider* otherCollider = nullptr;
  ObjectHandle otherObject;      // the other collider's own object (markers like Wheel or Ground live there)
  ObjectHandle otherBodyObject;  // the object owning the other collider's body (may equal otherObject)
  int pointCount = 0;
  Vec2 points[2];
  float normalImpulses[2] = {0, 0};  // N s, summed over the step in which the contact began
  Vec2 normal;                       // unit, from this side towards the other
  Vec2 relativeVelocity;             // other minus this, at the first point, just before impact
};

struct TriggerContact {
  Collider* collider = nullptr;  // this side's collider
  Collider* otherCollider = nullptr;
  ObjectHandle otherObject;
  ObjectHandle otherBodyObject;
};

}  // namespace gh
