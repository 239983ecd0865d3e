#pragma once
// Switches the analytics client's data collection on when its scene starts:
// the client's dependency check runs first, and whatever it reports, the
// collection is enabled once it completes. The game records nothing itself.
#include "platform/core/scene_object.h"

namespace gh {

class AnalyticsInit : public Behaviour {
 public:
  static void Describe(FieldBuilder<AnalyticsInit>&) {}
  void OnStart() override;
};

}  // namespace gh
