#pragma once
// Sets its rigid body's centre of mass before the first frame.
#include "platform/physics/rigid_body.h"

namespace gh {

class CenterOfMass : public Behaviour {
 public:
  Vec2 centerOfMass;
  Ref<RigidBody> rigidbody;

  static void Describe(FieldBuilder<CenterOfMass>& f) {
    f.Field("centerOfMass", &CenterOfMass::centerOfMass).Field("rigidbody", &CenterOfMass::rigidbody);
  }
  void OnStart() override {
    rigidbody = object().GetRef<RigidBody>();
    if (RigidBody* body = rigidbody.Get()) body->SetCenterOfMass(centerOfMass);
  }
};

// A part broken off the car: gone 10 seconds after it is first active.
class CarPartDestroyable : public Behaviour {
 public:
  static void Describe(FieldBuilder<CarPartDestroyable>&) {}
  void OnStart() override;
};

}  // namespace gh
