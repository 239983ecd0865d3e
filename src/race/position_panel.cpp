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

float PositionPanel::MarkerX(long long index) const {
  if (index < 0) return lengthStart;
  if (index >= static_cast<long long>(points.size())) return lengthEnd;
  return LocalX(points[static_cast<size_t>(index)]);
}

void PositionPanel::SetCurrentStage(int currentStage) {
  ImageControl* bar = length.Get();
  float width = bar ? bar->size.x : 0;
  lengthStart = width * -0.5f;
  lengthEnd = width * 0.5f;
  // Stage k runs from marker k - 1 to marker k; the bar's ends stand in for
  // the markers before the first and past the last, so a stage outside the
  // bar sits at its nearer end.
  const long long stage = currentStage;
  if (stage == 1) {
    start = lengthStart;
    end = MarkerX(0);
  } else {
    start = MarkerX(stage - 2);
    end = MarkerX(stage - 1);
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
