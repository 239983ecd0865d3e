#pragma once
// The game's colours (0..1 floats) as SDL's bytes: the one conversion the
// world's drawables and the user interface share.
#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/core/math.h"

namespace gh {

inline Uint8 ToByte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
inline SDL_Color ToSdlColor(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

}  // namespace gh
