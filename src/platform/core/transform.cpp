/*
 * Keeps each pose relative to its parent and composes world values on request. Local setters mark
 * the cached matrix of the transform and its descendants stale, and WorldMatrix rebuilds it when
 * next asked. World setters convert into the parent's space and end in the local setters. World
 * rotation and scale are gathered along the parent chain, not taken from the matrix.
 */
#include "platform/core/transform.h"

#include <algorithm>
#include <cmath>

#include "platform/core/scene_object.h"
#include "platform/core/steady_math.h"
#include "platform/core/world.h"

namespace gh {

// Applies o first and this map second, so parent times local gives world.
Affine Affine::operator*(const Affine& o) const {
  Affine r;
  r.a = a * o.a + c * o.b;
  r.b = b * o.a + d * o.b;
  r.c = a * o.c + c * o.d;
  r.d = b * o.c + d * o.d;
  r.tx = a * o.tx + c * o.ty + tx;
  r.ty = b * o.tx + d * o.ty + ty;
  r.tz = o.tz + tz;
  return r;
}

Affine Affine::Inverse() const {
  float det = a * d - b * c;
  // A scale of 0 on x or y leaves nothing to divide by; then only the translation is undone.
  if (std::fabs(det) < 1e-12f) {
    Affine r;
    r.tx = -tx;
    r.ty = -ty;
    r.tz = -tz;
    return r;
  }
  float inv = 1.0f / det;
  Affine r;
  r.a = d * inv;
  r.b = -b * inv;
  r.c = -c * inv;
  r.d = a * inv;
  r.tx = -(r.a * tx + r.c * ty);
  r.ty = -(r.b * tx + r.d * ty);
  r.tz = -tz;
  return r;
}

void Transform::SetLocalPosition(Vec3 p) {
  localPosition_ = p;
  Touch();
}
void Transform::SetLocalRotation(float degrees) {
  localRotation_ = degrees;
  Touch();
}
void Transform::SetLocalScale(Vec3 s) {
  localScale_ = s;
  Touch();
}

void Transform::Touch() {
  if (worldStale_) return;
  worldStale_ = true;
  for (Transform* c : children_) c->Touch();
}

Affine Transform::LocalMatrix() const {
  float rad = localRotation_ * kDegToRad;
  float cs = 0, sn = 0;
  SteadySinCos(rad, &sn, &cs);
  Affine m;
  m.a = cs * localScale_.x;
  m.b = sn * localScale_.x;
  m.c = -sn * localScale_.y;
  m.d = cs * localScale_.y;
  m.tx = localPosition_.x;
  m.ty = localPosition_.y;
  m.tz = localPosition_.z;
  return m;
}

Affine Transform::WorldMatrix() const {
  if (worldStale_) {
    // Asking the parent first refreshes every stale ancestor, which keeps the rule Touch relies
    // on: no clean transform below a stale one.
    world_ = parent_ ? parent_->WorldMatrix() * LocalMatrix() : LocalMatrix();
    worldStale_ = false;
  }
  return world_;
}

Vec3 Transform::PositionUnderParent() const { return parent_->WorldMatrix().Apply(localPosition_); }

float Transform::rotation() const {
  float r = localRotation_;
  for (const Transform* p = parent_; p; p = p->parent_) r += p->localRotation_;
  return r;
}

// Multiplies axis by axis and leaves rotation out: a parent scaled (2, 1, 1) doubles the child's x
// even when the child is turned by 90 degrees.
Vec3 Transform::lossyScale() const {
  Vec3 s = localScale_;
  for (const Transform* p = parent_; p; p = p->parent_) {
    s.x *= p->localScale_.x;
    s.y *= p->localScale_.y;
    s.z *= p->localScale_.z;
  }
  return s;
}

void Transform::SetPosition(Vec3 world) {
  // Under a parent at (10, 0) turned by 90 degrees, world (10, 5) becomes local (5, 0).
  SetLocalPosition(parent_ ? parent_->WorldMatrix().Inverse().Apply(world) : world);
}

void Transform::SetRotation(float worldDegrees) {
  SetLocalRotation(parent_ ? worldDegrees - parent_->rotation() : worldDegrees);
}

void Transform::SetPose(Vec3 world, float worldDegrees) {
  SetPosition(world);
  SetRotation(worldDegrees);
}

Vec2 Transform::Right() const {
  float sine, cosine;
  SteadySinCos(rotation() * kDegToRad, &sine, &cosine);  // one reduction for both
  return {cosine, sine};
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
  if (parent == parent_) return;
  for (Transform* p = parent; p; p = p->parent_)
    if (p == this) return;  // would make a cycle
  // Read before parent_ changes, since these values are composed through the old parent.
  Vec3 pos = position();
  float rot = rotation();
  Vec3 scale = lossyScale();
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  // Without keepWorld no local setter runs, so the matrix must be marked stale here.
  Touch();
  if (keepWorld) {
    SetPose(pos, rot);
    Vec3 ps = parent_ ? parent_->lossyScale() : Vec3{1, 1, 1};
    // World scale 6 under a parent scale of 2 gives local 3; a parent scale of 0 cannot be divided
    // out, so the world value is taken as it is.
    auto div = [](float a, float b) { return b == 0 ? a : a / b; };
    SetLocalScale({div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)});
  }
  owner_.world().NotifyReparented(owner_);
}

Transform* Transform::Find(std::string_view childName) const {
  for (Transform* c : children_)
    if (c->owner_.name() == childName) return c;
  return nullptr;
}

}  // namespace gh
