#pragma once
// Where a collider's shapes go in its body: the collider object's pose
// relative to the body's object, scaled by the body object's world scale.
// Also the checks that keep degenerate shapes away from Box2D, which asserts
// on them rather than refusing them.
#include <box2d/b2_chain_shape.h>
#include <box2d/b2_polygon_shape.h>

#include <vector>

#include "platform/core/transform.h"

namespace gh {

class SceneObject;

struct ShapeFrame {
  Affine map;             // collider-local point -> body frame
  float radiusScale = 1;  // circles: the largest absolute world scale of the collider's object
  bool belowBody = true;  // false once the collider's object has left the body's tree

  float Determinant() const { return map.a * map.d - map.b * map.c; }
  // Scale 0 on either axis flattens every shape: such a collider has none.
  bool Degenerate() const;
  // A mirroring scale reverses the winding, so chains swap their solid side back.
  bool Mirrored() const { return Determinant() < 0; }
  b2Vec2 Apply(Vec2 local) const;
  bool SameAs(const ShapeFrame& o) const;
};

// `colliderObject` below (or equal to) `bodyObject`, whose lossy scale is `bodyScale`.
ShapeFrame ComputeShapeFrame(const SceneObject& colliderObject, const SceneObject& bodyObject,
                             Vec3 bodyScale);

// A convex polygon of 3 to 8 distinct corners with some area, from the hull
// of `points`; false when no such polygon exists.
bool MakePolygon(const b2Vec2* points, int count, b2PolygonShape& out);

// A chain (or loop) after dropping points that sit on their predecessor;
// false when too few points remain.
bool MakeChain(const std::vector<b2Vec2>& points, bool loop, b2ChainShape& out);

// The smallest circle radius worth simulating.
constexpr float kMinCircleRadius = 0.5f * b2_linearSlop;

}  // namespace gh
