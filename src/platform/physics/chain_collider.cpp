#include "platform/physics/chain_collider.h"

#include <algorithm>

namespace gh {

GH_COMPONENT(ChainCollider);

void ChainCollider::Describe(FieldBuilder<ChainCollider>& b) {
  DescribeCollider(b);
  b.Field("points", &ChainCollider::points).Within(-kMaxCoordinate, kMaxCoordinate);
  b.Field("loop", &ChainCollider::loop);
}

void ChainCollider::CreateShapes(const ShapeFrame& frame) {
  std::vector<b2Vec2> mapped;
  mapped.reserve(points.size());
  for (Vec2 p : points) mapped.push_back(frame.Apply(offset + p));
  // A mirror image of a surface solid from above is still solid from above.
  if (frame.Mirrored()) std::reverse(mapped.begin(), mapped.end());
  b2ChainShape shape;
  if (MakeChain(mapped, loop, shape)) AddFixture(shape);
}

}  // namespace gh
