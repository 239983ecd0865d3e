#include "platform/render/texture_draw.h"

#include <cmath>

#include "platform/render/clipped_geometry.h"
#include "platform/render/draw_record.h"

namespace gh {

void SetTextureAlpha(SDL_Texture* texture, Uint8 alpha) {
  Uint32 format = 0;
  SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr);
  SDL_SetTextureAlphaMod(texture, alpha);
  const bool solid = alpha == 255 && !SDL_ISPIXELFORMAT_ALPHA(format);
  SDL_SetTextureBlendMode(texture, solid ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

namespace {
SDL_Point SizeOf(SDL_Texture* texture) {
  SDL_Point size{0, 0};
  SDL_QueryTexture(texture, nullptr, nullptr, &size.x, &size.y);
  return size;
}
bool WithinAPixel(SDL_Point size, const SDL_FRect& dest) {
  constexpr float kSlack = 1.5f;  // two sizes rounded up
  return std::fabs(static_cast<float>(size.x) - dest.w) <= kSlack &&
         std::fabs(static_cast<float>(size.y) - dest.h) <= kSlack;
}
}  // namespace

bool CopiesUnscaled(SDL_Texture* texture, const SDL_FRect& dest) {
  return WithinAPixel(SizeOf(texture), dest);
}

namespace {
// A scaled copy reaching far beyond the output: the software renderer would
// scale the whole of it into a picture of its own first (a control 32767
// pixels square took 4 GB), so it goes as two triangles cut to the output.
void DrawCutToOutput(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_FRect& dest) {
  SDL_Color c{255, 255, 255, 255};
  SDL_GetTextureColorMod(texture, &c.r, &c.g, &c.b);
  SDL_GetTextureAlphaMod(texture, &c.a);
  // Geometry takes its tint from the vertices, not the texture's mods.
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture, 255);
  const float right = dest.x + dest.w, bottom = dest.y + dest.h;
  const SDL_Vertex quad[4] = {{{dest.x, dest.y}, c, {0, 0}},
                              {{right, dest.y}, c, {1, 0}},
                              {{right, bottom}, c, {1, 1}},
                              {{dest.x, bottom}, c, {0, 1}}};
  static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
  RenderGeometryClipped(renderer, texture, quad, 4, kIndices, 6);
  SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(texture, c.a);
}
}  // namespace

void DrawTexture(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_FRect& dest) {
  const SDL_Point size = SizeOf(texture);
  if (!WithinAPixel(size, dest)) {
    const SDL_FPoint corners[2] = {{dest.x, dest.y}, {dest.x + dest.w, dest.y + dest.h}};
    if (WithinDrawableArea(renderer, corners, 2))
      draw::CopyF(renderer, texture, dest);
    else
      DrawCutToOutput(renderer, texture, dest);
    return;
  }
  const SDL_Rect at{static_cast<int>(std::lround(dest.x + (dest.w - static_cast<float>(size.x)) * 0.5f)),
                    static_cast<int>(std::lround(dest.y + (dest.h - static_cast<float>(size.y)) * 0.5f)),
                    size.x, size.y};
  draw::Copy(renderer, texture, at);
}

}  // namespace gh
