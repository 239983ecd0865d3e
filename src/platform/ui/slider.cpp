/*
 * Draws a background over the whole rect, then the fill over its left part, with the value held
 * within 0..1.
 */
#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/quad.h"

namespace gh {

namespace {
// NaN is caught first because std::clamp would pass it through.
float Clamp01(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }

void DrawPart(const UiDrawContext& ctx, const Affine& toScreen, const Rect& area, const AssetPath& sprite,
              Color color, const Rect& uv, Vec2 fullPixels) {
  if (sprite.empty()) return DrawQuad(ctx.renderer, toScreen, area, color);
  SDL_Texture* texture =
      ctx.textures.Get(sprite, TextureCache::PixelsFor(fullPixels.x), TextureCache::PixelsFor(fullPixels.y));
  if (texture) DrawQuad(ctx.renderer, toScreen, area, color, texture, uv);
}
}  // namespace

float Slider::value() const { return Clamp01(value_); }

void Slider::SetValue(float v) { value_ = Clamp01(v); }

void Slider::OnCreate() {
  // Describe binds the field directly, so a loaded value has not passed through SetValue.
  value_ = Clamp01(value_);
  RectControl::OnCreate();
}

void Slider::Draw(const UiDrawContext& ctx, const ControlPlacement& placement) {
  Affine toScreen = ctx.canvasToScreen * placement.toCanvas;
  const Rect& area = placement.local;
  Vec2 pixels = PixelSize(toScreen, area.size());
  DrawPart(ctx, toScreen, area, backgroundSprite, backgroundColor, {0, 0, 1, 1}, pixels);
  float v = value();
  if (v <= 0) return;
  // At 0.25 a bar 200 wide fills 50 and shows the left quarter of the sprite. The texture is still
  // requested for the full bar, so its size does not change with the value.
  Rect filled{area.x, area.y, area.width * v, area.height};
  DrawPart(ctx, toScreen, filled, fillSprite, fillColor, {0, 0, v, 1}, pixels);
}

}  // namespace gh

using gh::Slider;
GH_COMPONENT(Slider);
