#pragma once
// A convex polygon of up to 8 corners (more, or none with area, gives no shape).
#include <vector>

#include "platform/physics/collider.h"

namespace gh {

class PolygonCollider : public Collider {
 public:
  std::vector<Vec2> points;

  static void Describe(FieldBuilder<PolygonCollider>& b);

 protected:
  void CreateShapes(const ShapeFrame& frame) override;

 private:
  bool warned_ = false;  // once per collider, not on every rebuild
};

}  // namespace gh
