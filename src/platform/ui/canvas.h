#pragma once
// The root of a user interface: its controls are laid out on the 1280x720
// reference canvas (see canvas_space.h) and scaled to the viewport. Canvases
// are drawn over the world in their sorting order; equal orders in the order
// the canvases were created.
#include <cstdint>

#include "platform/core/scene_object.h"

namespace gh {

class Canvas : public Component {
 public:
  int sortingOrder = 0;

  static void Describe(FieldBuilder<Canvas>& f) { f.Field("sortingOrder", &Canvas::sortingOrder); }

  void OnCreate() override;
  uint64_t creationOrder() const { return creationOrder_; }

 private:
  uint64_t creationOrder_ = 0;
};

}  // namespace gh
