#include "platform/ui/quad.h"

#include <cmath>

#include "platform/render/clipped_geometry.h"
#include "platform/render/color_bytes.h"
#include "platform/render/draw_calls.h"
#include "platform/render/texture_draw.h"

namespace gh {

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

void DrawQuad(SDL_Renderer* renderer, const Affine& toScreen, const Rect& area, Color color,
              SDL_Texture* texture, const Rect& uv) {
  if (area.width <= 0 || area.height <= 0 || color.a <= 0) return;
  const SDL_Color c = ToSdlColor(color);
  // Local y goes up, texture v goes down: the top edge takes uv.y.
  const Vec2 corners[4] = {{area.x, area.y + area.height},
                           {area.x + area.width, area.y + area.height},
                           {area.x + area.width, area.y},
                           {area.x, area.y}};
  const float us[4] = {uv.x, uv.x + uv.width, uv.x + uv.width, uv.x};
  const float vs[4] = {uv.y, uv.y, uv.y + uv.height, uv.y + uv.height};
  SDL_Vertex vertices[4];
  for (int i = 0; i < 4; ++i) {
    Vec3 p = toScreen.Apply({corners[i].x, corners[i].y, 0});
    vertices[i] = {{p.x, p.y}, c, {us[i], vs[i]}};
  }
  CountDrawCall();
  if (texture) SetTextureAlpha(texture, c.a);
  // An upright quad showing the whole texture is a copy: at the texture's own
  // size when it was rasterised for this one.
  const bool wholeTexture = uv.x == 0 && uv.y == 0 && uv.width == 1 && uv.height == 1;
  const SDL_FPoint topLeft = vertices[0].position, bottomRight = vertices[2].position;
  const bool upright = vertices[1].position.y == topLeft.y && vertices[3].position.x == topLeft.x &&
                       vertices[1].position.x == bottomRight.x && vertices[3].position.y == bottomRight.y &&
                       topLeft.x < bottomRight.x && topLeft.y < bottomRight.y;
  if (texture && wholeTexture && upright) {
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    DrawTexture(renderer, texture,
                {topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y});
    return;
  }
  // Geometry takes its tint from the vertices, not the texture's mods.
  if (texture) {
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
  }
  static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
  RenderGeometryClipped(renderer, texture, vertices, 4, kIndices, 6);
}

// Scales each side by the length of its mapped axis, so rotation and the y flip do not matter: a =
// 0, b = 2 turns a width of 50 into 100.
Vec2 PixelSize(const Affine& toScreen, Vec2 localSize) {
  float sx = std::sqrt(toScreen.a * toScreen.a + toScreen.b * toScreen.b);
  float sy = std::sqrt(toScreen.c * toScreen.c + toScreen.d * toScreen.d);
  return {std::fabs(localSize.x) * sx, std::fabs(localSize.y) * sy};
}

}  // namespace gh
