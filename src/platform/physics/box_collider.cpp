/*
 * Maps the four corners of a turned, offset rectangle into the body's frame and adds them as one
 * polygon fixture.
 */
#include "platform/physics/box_collider.h"

#include <cmath>

namespace gh {

GH_COMPONENT(BoxCollider);

void BoxCollider::Describe(FieldBuilder<BoxCollider>& b) {
  DescribeCollider(b);
  b.Field("size", &BoxCollider::size).Within(-kMaxExtent, kMaxExtent).Field("angle", &BoxCollider::angle);
}

void BoxCollider::CreateShapes(const ShapeFrame& frame) {
  // The sign is dropped, so a width of -2 gives half.x = 1, as 2 does.
  const Vec2 half{0.5f * std::fabs(size.x), 0.5f * std::fabs(size.y)};
  const Vec2 signs[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  b2Vec2 corners[4];
  for (int i = 0; i < 4; ++i)
    corners[i] = frame.Apply(offset + Rotate({signs[i].x * half.x, signs[i].y * half.y}, angle));
  b2PolygonShape shape;
  if (MakePolygon(corners, 4, shape)) AddFixture(shape);
}

}  // namespace gh
