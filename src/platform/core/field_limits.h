#pragma once
// Bounds on the numbers a scene may give a field, checked when it loads, and
// the world's own bounds that physical fields are held to.
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/field_context.h"
#include "platform/core/math.h"

namespace gh {

// How far from the origin anything may be placed, in world units (metres): far
// beyond any course, yet small enough that the physics' broad phase and the
// renderer's pixel arithmetic stay finite.
constexpr float kMaxCoordinate = 1e5f;
// The largest length of a shape, sprite or particle, and the largest factor of
// a transform's scale.
constexpr float kMaxExtent = 1e4f;
constexpr float kMaxScale = 1e3f;

struct FieldLimits {
  double low, high;
};

// "a number from 0 to 10000"
std::string DescribeLimits(const FieldLimits& limits);

template <class T>
struct IsLimitable : std::is_arithmetic<T> {};
template <>
struct IsLimitable<bool> : std::false_type {};
template <>
struct IsLimitable<Vec2> : std::true_type {};
template <>
struct IsLimitable<Vec3> : std::true_type {};
template <class T>
struct IsLimitable<std::vector<T>> : IsLimitable<T> {};

template <class T>
void CheckWithin(const T& value, const FieldLimits& limits, const LoadContext& ctx) {
  if constexpr (std::is_arithmetic_v<T>) {
    auto v = static_cast<double>(value);
    if (!(v >= limits.low && v <= limits.high)) ctx.Fail("expected " + DescribeLimits(limits));
  } else if constexpr (std::is_same_v<T, Vec2>) {
    CheckWithin(value.x, limits, ctx);
    CheckWithin(value.y, limits, ctx);
  } else if constexpr (std::is_same_v<T, Vec3>) {
    CheckWithin(value.x, limits, ctx);
    CheckWithin(value.y, limits, ctx);
    CheckWithin(value.z, limits, ctx);
  } else {
    for (const auto& element : value) CheckWithin(element, limits, ctx);
  }
}

}  // namespace gh
