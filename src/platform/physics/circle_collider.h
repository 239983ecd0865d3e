#pragma once
// A disc; under uneven scale it keeps round, sized by the larger axis.
#include "platform/physics/collider.h"

namespace gh {

class CircleCollider : public Collider {
 public:
  float radius = 0.5f;

  static void Describe(FieldBuilder<CircleCollider>& b);

 protected:
  void CreateShapes(const ShapeFrame& frame) override;
};

}  // namespace gh
