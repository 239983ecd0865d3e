#pragma once
// A rectangle, optionally turned within its object.
#include "platform/physics/collider.h"

namespace gh {

class BoxCollider : public Collider {
 public:
  Vec2 size{1, 1};
  float angle = 0;  // degrees, counter-clockwise

  static void Describe(FieldBuilder<BoxCollider>& b);

 protected:
  void CreateShapes(const ShapeFrame& frame) override;
};

}  // namespace gh
