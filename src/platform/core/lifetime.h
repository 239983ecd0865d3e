#pragma once
// Removes its object a number of seconds (scaled time) after its first frame.
#include "platform/core/world.h"

namespace gh {

class Lifetime : public Behaviour {
 public:
  float seconds = 1;
  static void Describe(FieldBuilder<Lifetime>& f) { f.Field("seconds", &Lifetime::seconds); }
  void OnStart() override { world().Remove(object(), seconds); }
};

}  // namespace gh
