#pragma once
// An axis-aligned rectangle in canvas or local control coordinates (y up):
// (x, y) is the lower-left corner.
#include "platform/core/math.h"

namespace gh {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  Vec2 min() const { return {x, y}; }
  Vec2 max() const { return {x + width, y + height}; }
  Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  Vec2 size() const { return {width, height}; }
  // The point at fractions (u, v) of the rectangle: (0, 0) lower left, (1, 1) upper right.
  Vec2 PointAt(Vec2 uv) const { return {x + uv.x * width, y + uv.y * height}; }
  bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  bool operator==(const Rect&) const = default;
};

}  // namespace gh
