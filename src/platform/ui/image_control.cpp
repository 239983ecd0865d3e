/*
 * Draws a plain coloured quad, or a sprite requested at the pixel size it covers on screen.
 */
#include "platform/ui/image_control.h"

#include <cmath>

#include "platform/ui/quad.h"

namespace gh {

namespace {
// The largest rect of the sprite's aspect that fits in `area`, centred.
Rect FitAspect(const Rect& area, SDL_Point native) {
  // An unknown sprite size or an empty area would divide by zero below, so the area is kept as it
  // is.
  if (native.x <= 0 || native.y <= 0 || area.width <= 0 || area.height <= 0) return area;
  float aspect = static_cast<float>(native.x) / static_cast<float>(native.y);
  float w = area.width, h = area.height;
  // A square sprite in a 200 by 100 area: 2 > 1, so the width becomes 100 and x moves in by 50.
  if (w / h > aspect)
    w = h * aspect;
  else
    h = w / aspect;
  return {area.x + (area.width - w) * 0.5f, area.y + (area.height - h) * 0.5f, w, h};
}
}  // namespace

void ImageControl::Draw(const UiDrawContext& ctx, const ControlPlacement& placement) {
  Color shown = Multiply(color, tint_);
  if (shown.a <= 0) return;
  Affine toScreen = ctx.canvasToScreen * placement.toCanvas;
  if (sprite.empty()) {
    DrawQuad(ctx.renderer, toScreen, placement.local, shown);
    return;
  }
  Rect area = preserveAspect ? FitAspect(placement.local, ctx.textures.NativeSize(sprite)) : placement.local;
  Vec2 px = PixelSize(toScreen, area.size());
  SDL_Texture* texture =
      ctx.textures.Get(sprite, TextureCache::PixelsFor(px.x), TextureCache::PixelsFor(px.y));
  // Without a texture nothing is drawn, not even the plain colour.
  if (texture) DrawQuad(ctx.renderer, toScreen, area, shown, texture);
}

}  // namespace gh

using gh::ImageControl;
GH_COMPONENT(ImageControl);
