#pragma once
// Conversions between the game's vectors and Box2D's.
#include <box2d/b2_math.h>

#include "platform/core/math.h"

namespace gh {

inline b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }

}  // namespace gh
