/*
 * Puts one round fixture on the body, centred at the mapped offset.
 */
#include "platform/physics/circle_collider.h"

#include <box2d/b2_circle_shape.h>

#include <cmath>

namespace gh {

GH_COMPONENT(CircleCollider);

void CircleCollider::Describe(FieldBuilder<CircleCollider>& b) {
  DescribeCollider(b);
  b.Field("radius", &CircleCollider::radius).Within(0, kMaxExtent);
}

void CircleCollider::CreateShapes(const ShapeFrame& frame) {
  float r = radius * frame.radiusScale;
  // A radius that is too small or not finite after scaling leaves the body without a disc.
  if (!std::isfinite(r) || r < kMinCircleRadius) return;
  b2CircleShape shape;
  shape.m_p = frame.Apply(offset);
  shape.m_radius = r;
  AddFixture(shape);
}

}  // namespace gh
