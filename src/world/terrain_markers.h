#pragma once
// Markers on terrain colliders: the car takes damage only from contacts with
// objects that carry one of them.
#include "platform/core/type_registry.h"

namespace gh {

struct Ground : Component {
  static void Describe(FieldBuilder<Ground>&) {}
};
struct Bridge : Component {
  static void Describe(FieldBuilder<Bridge>&) {}
};
struct Roof : Component {
  static void Describe(FieldBuilder<Roof>&) {}
};
struct Tunnel : Component {
  static void Describe(FieldBuilder<Tunnel>&) {}
};

}  // namespace gh
