#pragma once
// Position, rotation about z (degrees) and scale of a scene object, relative
// to its parent; world values are composed on request.
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace gh {

class SceneObject;

// 2D affine map with z carried along: world = M * local.
struct Affine {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0, tz = 0;
  Vec3 Apply(Vec3 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, p.z + tz}; }
  Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  Affine operator*(const Affine& o) const;
  Affine Inverse() const;  // identity for a singular map
};

class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner_(owner) {}

  Vec3 localPosition() const { return localPosition_; }
  float localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  void SetLocalPosition(Vec3 p);
  void SetLocalRotation(float degrees);
  void SetLocalScale(Vec3 s);

  // World values (a root's position is its own, asked for many times a frame).
  Vec3 position() const { return parent_ ? PositionUnderParent() : localPosition_; }
  float rotation() const;  // degrees
  Vec3 lossyScale() const;
  void SetPosition(Vec3 world);
  void SetRotation(float worldDegrees);
  void SetPose(Vec3 world, float worldDegrees);

  Affine LocalMatrix() const;
  Affine WorldMatrix() const;
  Vec3 TransformPoint(Vec3 local) const { return WorldMatrix().Apply(local); }
  Vec3 InverseTransformPoint(Vec3 world) const { return WorldMatrix().Inverse().Apply(world); }
  Vec2 Right() const;  // the local x axis in world coordinates, unit length

  Transform* parent() const { return parent_; }
  // Re-parents, keeping the world pose when keepWorld is set.
  void SetParent(Transform* parent, bool keepWorld = true);
  const std::vector<Transform*>& children() const { return children_; }
  Transform* Find(std::string_view childName) const;  // direct children only

  SceneObject& object() const { return owner_; }

 private:
  friend class World;
  // Marks this transform's world matrix, and so its descendants', stale. A
  // clean transform always has clean ancestors, so a stale one has only stale
  // descendants and the walk can stop there.
  void Touch();
  Vec3 PositionUnderParent() const;

  SceneObject& owner_;
  Vec3 localPosition_{};
  float localRotation_ = 0;
  Vec3 localScale_{1, 1, 1};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  mutable Affine world_;
  mutable bool worldStale_ = true;
};

}  // namespace gh
