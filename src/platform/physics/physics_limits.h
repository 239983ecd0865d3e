#pragma once
// The values the physics hands Box2D. Box2D asserts (or computes NaN, which
// trips its asserts a step later) on negative damping, non-finite poses and
// shapes whose squared sizes overflow, so scene fields are held to these
// bounds when they load and the bridge holds run-time values to them too.
#include <algorithm>
#include <cmath>

#include "platform/core/field_limits.h"

namespace gh {

constexpr float kMaxMass = 1e7f;     // kg
constexpr float kMaxDamping = 1e6f;  // per second
constexpr float kMaxGravityScale = 1e3f;
constexpr float kMaxFriction = 100;
constexpr float kMaxDensity = 1e6f;
constexpr float kMaxMotorSpeed = 1e6f;       // degrees per second
constexpr float kMaxMotorTorque = 1e9f;      // N m
constexpr float kMaxSpringFrequency = 1e3f;  // Hz
constexpr float kMaxSpringDampingRatio = 1e3f;
constexpr float kMaxSpeed = 1e5f;         // m/s; Box2D caps a step's travel far below this
constexpr float kMaxAngularSpeed = 1e7f;  // degrees per second
constexpr float kMaxForce = 1e12f;        // N, N m or N s
// How far from its body's origin a shape may reach, and a body from the
// world's: shapes built from bounded fields under scaled parents can still
// grow, and are left out (with a warning) beyond this.
constexpr float kMaxBodyReach = 1e6f;

// `v` within [low, high]; NaN becomes the bound nearest 0.
inline float Bounded(float v, float low, float high) {
  if (std::isnan(v)) return std::clamp(0.0f, low, high);
  return std::clamp(v, low, high);
}

// A point within kMaxBodyReach of the origin (a body's position, a point in its frame).
inline Vec2 BoundedReach(Vec2 p) {
  return {Bounded(p.x, -kMaxBodyReach, kMaxBodyReach), Bounded(p.y, -kMaxBodyReach, kMaxBodyReach)};
}
// An angle Box2D can turn into a rotation; a non-finite one becomes 0.
inline float BoundedAngle(float radians) { return std::isfinite(radians) ? radians : 0.0f; }

}  // namespace gh
