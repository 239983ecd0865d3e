#pragma once
// Draw calls handed to SDL, counted for the frame-time overlay. Everything
// that draws the world or the interface adds one per call; the render system
// starts the count at each frame and keeps the last frame's total.
namespace gh {

inline int& DrawCallCounter() {
  static int calls = 0;
  return calls;
}
inline void CountDrawCall() { ++DrawCallCounter(); }

}  // namespace gh
