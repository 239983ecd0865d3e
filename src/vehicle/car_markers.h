#pragma once
// Markers on the car's colliders, by which zombies and obstacles know they
// were hit by the car.
#include "platform/core/type_registry.h"

namespace gh {

struct CarHit : Component {
  static void Describe(FieldBuilder<CarHit>&) {}
};
struct CarPart : Component {
  static void Describe(FieldBuilder<CarPart>&) {}
};
struct Wheel : Component {
  static void Describe(FieldBuilder<Wheel>&) {}
};

}  // namespace gh
