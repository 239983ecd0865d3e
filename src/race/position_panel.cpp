#include "race/position_panel.h"

namespace gh {

void PositionPanel::Describe(FieldBuilder<PositionPanel>& f) {
  f.Field("points", &PositionPanel::points)
      .Field("length", &PositionPanel::length)
      .Field("currentPosition", &PositionPanel::currentPosition)
      .State("lengthStart", &PositionPanel::lengthStart)
      .State("lengthEnd", &PositionPanel::lengthEnd)
      .State("start", &PositionPanel::start)
      .State("end", &PositionPanel::end);
  f.Method("SetCurrentStage", &PositionPanel::SetCurrentStage)
      .Method("SetCurrentPosition", &PositionPanel::SetCurrentPosition);
}

float PositionPanel::LocalX(const Ref<ImageControl>& c) {
  ImageControl* i = c.Get();
  return i ? i->transform().localPosition().x : 0;
}

void PositionPanel::SetCurrentStage(int currentStage) {
  ImageControl* bar = length.Get();
  float width = bar ? bar->size.x : 0;
  lengthStart = width * -0.5f;
  lengthEnd = width * 0.5f;
  const int markers = static_cast<int>(points.size());
  if (currentStage == 1) {
    start = lengthStart;
    end = markers > 0 ? LocalX(points[0]) : lengthEnd;
  } else {
    start = currentStage - 2 < markers ? LocalX(points[currentStage - 2]) : lengthEnd;
    end = currentStage == markers + 1 ? lengthEnd : LocalX(points[currentStage - 1]);
  }
  if (ImageControl* marker = currentPosition.Get()) {
    Vec3 p = marker->transform().localPosition();
    marker->transform().SetLocalPosition({start, p.y, p.z});
  }
}

void PositionPanel::SetCurrentPosition(int currentPositPercent) {
  if (ImageControl* marker = currentPosition.Get()) {
    Vec3 p = marker->transform().localPosition();
    float x = start + ((end - start) * static_cast<float>(currentPositPercent)) / 100.0f;
    marker->transform().SetLocalPosition({x, p.y, p.z});
  }
}

GH_COMPONENT(PositionPanel);
GH_COMPONENT(ControllerPanel);

}  // namespace gh
