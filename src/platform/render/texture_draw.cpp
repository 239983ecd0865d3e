#include "platform/render/texture_draw.h"

#include <cmath>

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

void DrawTexture(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_FRect& dest) {
  const SDL_Point size = SizeOf(texture);
  if (!WithinAPixel(size, dest)) {
    draw::CopyF(renderer, texture, dest);
    return;
  }
  const SDL_Rect at{static_cast<int>(std::lround(dest.x + (dest.w - static_cast<float>(size.x)) * 0.5f)),
                    static_cast<int>(std::lround(dest.y + (dest.h - static_cast<float>(size.y)) * 0.5f)),
                    size.x, size.y};
  draw::Copy(renderer, texture, at);
}

}  // namespace gh
