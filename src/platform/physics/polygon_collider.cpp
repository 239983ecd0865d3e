/*
 * Builds one convex Box2D fixture from the collider's corners, after offsetting them and mapping
 * them into the body's frame.
 */
#include "platform/physics/polygon_collider.h"

#include <utility>

#include "platform/core/scene_object.h"
#include "platform/text/log.h"

namespace gh {

GH_COMPONENT(PolygonCollider);

void PolygonCollider::Describe(FieldBuilder<PolygonCollider>& b) {
  DescribeCollider(b);
  b.Field("points", &PolygonCollider::points).Within(-kMaxCoordinate, kMaxCoordinate);
}

void PolygonCollider::CreateShapes(const ShapeFrame& frame) {
  std::vector<b2Vec2> mapped;
  mapped.reserve(points.size());
  for (Vec2 p : points) mapped.push_back(frame.Apply(offset + p));
  b2PolygonShape shape;
  // MakePolygon builds a hull, so corner order and a mirroring scale do not matter. Fewer than 3
  // points or a flattened frame give no shape and no warning.
  if (MakePolygon(mapped.data(), static_cast<int>(mapped.size()), shape))
    AddFixture(shape);
  else if (points.size() >= 3 && !frame.Degenerate() && !std::exchange(warned_, true))
    LogWarning("PolygonCollider on '" + object().Path() +
               "' has no shape: it needs 3 to 8 convex corners enclosing some area");
}

}  // namespace gh
