#pragma once
// The progress bar: one bar split into stages by markers; the position
// marker moves along this race's stage as the car advances.
#include <vector>

#include "platform/ui/image_control.h"

namespace gh {

class PositionPanel : public Behaviour {
 public:
  std::vector<Ref<ImageControl>> points;  // stage markers, left to right
  Ref<ImageControl> length;               // the bar
  Ref<ImageControl> currentPosition;      // the moving marker

  static void Describe(FieldBuilder<PositionPanel>& f);
  void SetCurrentStage(int currentStage);
  void SetCurrentPosition(int currentPositPercent);
  // Where a percentage of this race's course lies on the bar (local x), as
  // the marker would stand there.
  float StageX(float percent) const { return start + (end - start) * percent / 100.0f; }

 private:
  static float LocalX(const Ref<ImageControl>& c);
  float MarkerX(long long index) const;
  float lengthStart = 0, lengthEnd = 0, start = 0, end = 0;
};

// The container of the race's touch controls; shown and hidden by the race.
class ControllerPanel : public Behaviour {
 public:
  static void Describe(FieldBuilder<ControllerPanel>&) {}
};

}  // namespace gh
