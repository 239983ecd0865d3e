#pragma once
// The roof gun's shell and its blast. A shell is a copy of the bullet
// template; when its time is up it lets its explosion child go where it is
// and leaves. The explosion is noticed by zombies and obstacles through its
// tag "Explosion" and its trigger, booms, and is gone 0.8 seconds later.
#include "platform/core/world.h"

namespace gh {

class Bullet : public Behaviour {
 public:
  float explosionTime = 0.5f;
  ObjectHandle explosion;  // an inactive child in the template

  static void Describe(FieldBuilder<Bullet>& f);
  void OnFrame() override;
};

class Explosion : public Behaviour {
 public:
  static constexpr float kLifetime = 0.8f;
  static void Describe(FieldBuilder<Explosion>&) {}
  void OnStart() override;
};

}  // namespace gh
