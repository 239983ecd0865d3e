/*
 * Builds one canvas-to-pixel matrix and derives both point conversions from it, so they stay
 * inverse to each other.
 */
#include "platform/ui/canvas_space.h"

namespace gh {

Affine CanvasToScreenMatrix(const Viewport& viewport) {
  float scale = viewport.canvasScale();
  Affine m;
  m.a = scale;
  m.d = -scale;  // the canvas's y goes up, the screen's down
  // The canvas origin lands mid-viewport: a 1280x720 viewport at 0,0 puts it at pixel 640,360.
  m.tx = viewport.x + viewport.width * 0.5f;
  m.ty = viewport.y + viewport.height * 0.5f;
  return m;
}

Vec2 CanvasToScreen(const Viewport& viewport, Vec2 canvasPoint) {
  return CanvasToScreenMatrix(viewport).Apply({canvasPoint.x, canvasPoint.y, 0}).xy();
}

Vec2 ScreenToCanvas(const Viewport& viewport, Vec2 pixel) {
  return CanvasToScreenMatrix(viewport).Inverse().Apply({pixel.x, pixel.y, 0}).xy();
}

}  // namespace gh
