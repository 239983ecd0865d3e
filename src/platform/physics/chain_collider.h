#pragma once
// A line of connected edges, for terrain. Box2D chains are one-sided: a body
// collides with an edge from the right-hand side of the edge's direction. So a
// ground surface lists its points from right to left (x decreasing) to be
// solid from above; a counter-clockwise loop is solid from outside.
#include <vector>

#include "platform/physics/collider.h"

namespace gh {

class ChainCollider : public Collider {
 public:
  std::vector<Vec2> points;
  bool loop = false;

  static void Describe(FieldBuilder<ChainCollider>& b);

 protected:
  void CreateShapes(const ShapeFrame& frame) override;
};

}  // namespace gh
