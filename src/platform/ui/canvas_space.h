#pragma once
// Canvas coordinates: the user interface is laid out on a 1280x720 reference
// with its origin at the centre of the screen and y up, like the world
// (x -640..640, y -360..360). The canvas fills the letterboxed viewport.
#include "platform/core/transform.h"
#include "platform/render/viewport.h"
#include "platform/ui/rect.h"

namespace gh {

constexpr Rect kCanvasRect{-Viewport::kReferenceWidth * 0.5f, -Viewport::kReferenceHeight * 0.5f,
                           Viewport::kReferenceWidth, Viewport::kReferenceHeight};

// Output pixels (y down, origin top left of the window) to canvas coordinates and back.
Vec2 ScreenToCanvas(const Viewport& viewport, Vec2 pixel);
Vec2 CanvasToScreen(const Viewport& viewport, Vec2 canvasPoint);
// The same mapping from canvas coordinates to output pixels as a matrix.
Affine CanvasToScreenMatrix(const Viewport& viewport);

}  // namespace gh
