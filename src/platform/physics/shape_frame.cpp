#include "platform/physics/shape_frame.h"

#include <algorithm>
#include <cmath>

#include "platform/core/scene_object.h"

namespace gh {

namespace {

bool Finite(const Affine& m) {
  return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) &&
         std::isfinite(m.tx) && std::isfinite(m.ty);
}

float Cross(const b2Vec2& o, const b2Vec2& a, const b2Vec2& b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Box2D welds corners closer than half a linear slop; a little more margin
// here means Box2D never sees two corners it would weld itself.
constexpr float kWeldDistance = 0.6f * b2_linearSlop;
// Box2D asserts on polygons without area; 1 mm^2 is far below any real part.
constexpr float kMinPolygonArea = 1e-6f;
// Box2D asserts on chain links not longer than a linear slop.
constexpr float kMinChainLink = 1.05f * b2_linearSlop;

}  // namespace

bool ShapeFrame::Degenerate() const {
  return !Finite(map) || std::fabs(Determinant()) < 1e-12f || !std::isfinite(radiusScale);
}

b2Vec2 ShapeFrame::Apply(Vec2 p) const {
  return {map.a * p.x + map.c * p.y + map.tx, map.b * p.x + map.d * p.y + map.ty};
}

bool ShapeFrame::SameAs(const ShapeFrame& o) const {
  return map.a == o.map.a && map.b == o.map.b && map.c == o.map.c && map.d == o.map.d && map.tx == o.map.tx &&
         map.ty == o.map.ty && radiusScale == o.radiusScale && belowBody == o.belowBody;
}

ShapeFrame ComputeShapeFrame(const SceneObject& colliderObject, const SceneObject& bodyObject,
                             Vec3 bodyScale) {
  ShapeFrame frame;
  // Composing the local matrices up to the body keeps the result exact while
  // the body moves, so an unchanged child never looks changed.
  Affine relative;
  const SceneObject* o = &colliderObject;
  for (; o && o != &bodyObject; o = o->parent()) relative = o->transform().LocalMatrix() * relative;
  frame.belowBody = o != nullptr;
  Affine scale;
  scale.a = bodyScale.x;
  scale.d = bodyScale.y;
  frame.map = scale * relative;
  Vec3 s = &colliderObject == &bodyObject ? bodyScale : colliderObject.transform().lossyScale();
  frame.radiusScale = std::max(std::fabs(s.x), std::fabs(s.y));
  return frame;
}

bool MakePolygon(const b2Vec2* points, int count, b2PolygonShape& out) {
  std::vector<b2Vec2> unique;
  unique.reserve(static_cast<size_t>(std::max(count, 0)));
  for (int i = 0; i < count; ++i) {
    const b2Vec2& p = points[i];
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    bool near = std::any_of(unique.begin(), unique.end(), [&](const b2Vec2& q) {
      return b2DistanceSquared(p, q) < kWeldDistance * kWeldDistance;
    });
    if (!near) unique.push_back(p);
  }
  if (unique.size() < 3) return false;

  // Monotone chain; strict turns drop collinear corners.
  std::sort(unique.begin(), unique.end(),
            [](const b2Vec2& a, const b2Vec2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  std::vector<b2Vec2> hull(2 * unique.size());
  size_t k = 0;
  for (size_t i = 0; i < unique.size(); ++i) {
    while (k >= 2 && Cross(hull[k - 2], hull[k - 1], unique[i]) <= 0) --k;
    hull[k++] = unique[i];
  }
  for (size_t i = unique.size() - 1, lower = k + 1; i-- > 0;) {
    while (k >= lower && Cross(hull[k - 2], hull[k - 1], unique[i]) <= 0) --k;
    hull[k++] = unique[i];
  }
  size_t corners = k - 1;  // the last point repeats the first
  if (corners < 3 || corners > b2_maxPolygonVertices) return false;

  float twiceArea = 0;
  for (size_t i = 1; i + 1 < corners; ++i) twiceArea += Cross(hull[0], hull[i], hull[i + 1]);
  if (0.5f * twiceArea <= kMinPolygonArea) return false;
  out.Set(hull.data(), static_cast<int32>(corners));
  return true;
}

bool MakeChain(const std::vector<b2Vec2>& points, bool loop, b2ChainShape& out) {
  std::vector<b2Vec2> kept;
  kept.reserve(points.size());
  for (const b2Vec2& p : points) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    if (!kept.empty() && b2DistanceSquared(kept.back(), p) <= kMinChainLink * kMinChainLink) continue;
    kept.push_back(p);
  }
  if (loop) {
    while (kept.size() > 1 && b2DistanceSquared(kept.back(), kept.front()) <= kMinChainLink * kMinChainLink)
      kept.pop_back();
    if (kept.size() < 3) return false;
    out.CreateLoop(kept.data(), static_cast<int32>(kept.size()));
    return true;
  }
  if (kept.size() < 2) return false;
  // Ghost vertices continue the end links straight on, so a wheel rolling
  // off an end meets no phantom corner.
  const b2Vec2 first = kept[0], second = kept[1];
  const b2Vec2 last = kept.back(), beforeLast = kept[kept.size() - 2];
  out.CreateChain(kept.data(), static_cast<int32>(kept.size()), first + (first - second),
                  last + (last - beforeLast));
  return true;
}

}  // namespace gh
