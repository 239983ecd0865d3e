#pragma once
// Controls draw as quads through their full local-to-screen matrix, so rotated
// and scaled controls (gauge needles) need no special cases.
#include <SDL.h>

#include "platform/core/transform.h"
#include "platform/ui/rect.h"

namespace gh {

Color Multiply(Color a, Color b);

// Fills `area` (a rect in the local frame) mapped through `toScreen` with
// `color`, or with the texture's region `uv` (0..1, v down) tinted by `color`.
void DrawQuad(SDL_Renderer* renderer, const Affine& toScreen, const Rect& area, Color color,
              SDL_Texture* texture = nullptr, const Rect& uv = {0, 0, 1, 1});

// The size in output pixels of a local size drawn through `toScreen`.
Vec2 PixelSize(const Affine& toScreen, Vec2 localSize);

}  // namespace gh
