/*
 * Fits the largest centred 16:9 area into an output of any size, treating negative sides as 0.
 */
#include "platform/render/viewport.h"

#include <cmath>

namespace gh {

Viewport LetterboxViewport(int outputWidth, int outputHeight) {
  Viewport v;
  v.outputWidth = outputWidth > 0 ? outputWidth : 0;
  v.outputHeight = outputHeight > 0 ? outputHeight : 0;
  // Wider than 16:9: bars left and right; taller: bars above and below.
  const long long w = v.outputWidth, h = v.outputHeight;
  // Cross-multiplying avoids fractions: 1920x1200 compares 17280 with 19200, so the width stays
  // 1920, the height becomes 1080 and y is 60.
  if (w * 9 > h * 16) {
    v.height = static_cast<int>(h);
    v.width = static_cast<int>(std::lround(static_cast<double>(h) * 16.0 / 9.0));
  } else {
    v.width = static_cast<int>(w);
    v.height = static_cast<int>(std::lround(static_cast<double>(w) * 9.0 / 16.0));
  }
  v.x = (v.outputWidth - v.width) / 2;
  v.y = (v.outputHeight - v.height) / 2;
  return v;
}

}  // namespace gh
