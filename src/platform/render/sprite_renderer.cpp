#include "platform/render/sprite_renderer.h"

#include <cmath>

#include "platform/core/steady_math.h"
#include "platform/core/world.h"
#include "platform/render/clipped_geometry.h"
#include "platform/render/color_bytes.h"
#include "platform/render/draw_calls.h"
#include "platform/render/draw_record.h"
#include "platform/render/sprite_file.h"
#include "platform/render/texture_draw.h"

namespace gh {

GH_COMPONENT(SpriteRenderer);

void SpriteRenderer::Describe(FieldBuilder<SpriteRenderer>& b) {
  b.Field("sprite", &SpriteRenderer::sprite)
      .Field("size", &SpriteRenderer::size)
      .Within(-kMaxExtent, kMaxExtent)
      .Field("color", &SpriteRenderer::color)
      .Field("sortingOrder", &SpriteRenderer::order_)
      .Field("flipX", &SpriteRenderer::flipX)
      .Field("flipY", &SpriteRenderer::flipY);
}

void SpriteRenderer::OnCreate() { world().System<RenderSystem>().AddDrawable(this); }

void SpriteRenderer::OnRemove() {
  // Unlike OnCreate this looks the system up without relying on it, so removal also works when the
  // world has no RenderSystem to leave.
  if (auto* r = world().FindSystem<RenderSystem>()) r->RemoveDrawable(this);
}

Vec2 SpriteRenderer::worldSize() const { return WorldSize(transform().lossyScale()); }

Vec2 SpriteRenderer::WorldSize(Vec3 lossyScale) const {
  Vec2 s = size;
  // Only 0,0 asks for the file's own size: a 200x100 px sprite becomes 2x1 units. With just one
  // side at 0, that side stays 0.
  if (s.x == 0 && s.y == 0 && !sprite.empty()) {
    SDL_Point n = LookUpSprite(sprite).nativeSize;
    s = {n.x / kPixelsPerUnit, n.y / kPixelsPerUnit};
  }
  // The sign of the scale is dropped here because sizes must not be negative; Draw reads it again
  // to mirror the sprite.
  return {std::fabs(s.x * lossyScale.x), std::fabs(s.y * lossyScale.y)};
}

SpriteRenderer::Bounds SpriteRenderer::bounds() const { return BoundsFor(worldSize()); }

SpriteRenderer::Bounds SpriteRenderer::BoundsFor(Vec2 s) const {
  float radians = transform().rotation() * kDegToRad;
  float sn = 0, c = 0;
  SteadySinCos(radians, &sn, &c);
  c = std::fabs(c), sn = std::fabs(sn);
  return {transform().position().xy(), {c * s.x + sn * s.y, sn * s.x + c * s.y}};
}

bool SpriteRenderer::visible() const { return object().live() && !sprite.empty() && color.a > 0; }

namespace {

// A sprite reaching far past the output, as two triangles the renderer can cut
// down to what shows (SDL's copies would work on the whole rectangle).
void DrawAsGeometry(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_FRect& dest, double angle,
                    int flip, SDL_Color tint) {
  const float cx = dest.x + dest.w * 0.5f, cy = dest.y + dest.h * 0.5f;
  const float c = static_cast<float>(std::cos(angle * kDegToRad)),
              s = static_cast<float>(std::sin(angle * kDegToRad));
  const float u0 = flip & SDL_FLIP_HORIZONTAL ? 1.0f : 0.0f, v0 = flip & SDL_FLIP_VERTICAL ? 1.0f : 0.0f;
  const float hx[4] = {-0.5f, 0.5f, 0.5f, -0.5f}, hy[4] = {-0.5f, -0.5f, 0.5f, 0.5f};
  SDL_Vertex v[4];
  for (int i = 0; i < 4; ++i) {
    // Screen y points down, so this turns clockwise on screen as SDL's copies do.
    float x = hx[i] * dest.w, y = hy[i] * dest.h;
    // Geometry takes its tint from the vertices, not the texture's mods.
    v[i] = {
        {cx + c * x - s * y, cy + s * x + c * y}, tint, {hx[i] < 0 ? u0 : 1 - u0, hy[i] < 0 ? v0 : 1 - v0}};
  }
  static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SetTextureAlpha(texture, tint.a);  // the blending the vertices' alpha needs
  SDL_SetTextureAlphaMod(texture, 255);
  RenderGeometryClipped(renderer, texture, v, 4, kIndices, 6);
}

// A sprite drawn turned is sampled between its pixels from then on: turned
// a little (a car on a slope), the nearest pixel steps a whole row at a time
// across its width, and the renderer's own rotation puts such a step through
// the middle of the sprite, which shows as a seam between two halves. Sprites
// never turned keep the cheaper nearest pixel.
void DrawTurned(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_FRect& dest, double angle, int flip) {
  SDL_ScaleMode mode = SDL_ScaleModeNearest;
  if (SDL_GetTextureScaleMode(texture, &mode) == 0 && mode != SDL_ScaleModeLinear)
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  draw::CopyTurned(renderer, texture, dest, angle, static_cast<SDL_RendererFlip>(flip));
}

}  // namespace

void SpriteRenderer::Draw(SDL_Renderer* renderer, TextureCache& textures, const CameraView& view) {
  const Vec3 scale = transform().lossyScale();
  const Vec2 s = WorldSize(scale);
  const Bounds box = BoundsFor(s);
  if (!view.Overlaps(box.center, box.size)) return;
  const float ppu = view.pixelsPerUnit();
  const float w = s.x * ppu, h = s.y * ppu;
  if (w < 0.5f && h < 0.5f) return;
  SDL_Texture* texture = textures.Get(sprite, TextureCache::PixelsFor(w), TextureCache::PixelsFor(h));
  if (!texture) return;

  const SDL_Color tint = ToSdlColor(color);
  SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
  SetTextureAlpha(texture, tint.a);
  const SDL_FPoint centre = view.ToScreen(box.center);
  const SDL_FRect dest{centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
  // A negative world scale mirrors the sprite like the flip flags do.
  int flip = SDL_FLIP_NONE;
  if (flipX != (scale.x < 0)) flip |= SDL_FLIP_HORIZONTAL;
  if (flipY != (scale.y < 0)) flip |= SDL_FLIP_VERTICAL;
  // The world turns counter-clockwise with y up; the screen clockwise with y down.
  const double angle = -transform().rotation();
  CountDrawCall();
  const bool upright = flip == SDL_FLIP_NONE && std::fmod(angle, 360.0) == 0;
  const SDL_FPoint corners[2] = {{dest.x, dest.y}, {dest.x + dest.w, dest.y + dest.h}};
  // A texture rasterised for this size is copied as it is, cut to the output by the renderer.
  if (upright && CopiesUnscaled(texture, dest))
    DrawTexture(renderer, texture, dest);
  else if (!WithinDrawableArea(renderer, corners, 2))
    DrawAsGeometry(renderer, texture, dest, angle, flip, tint);
  else if (upright)
    draw::CopyF(renderer, texture, dest);
  else
    DrawTurned(renderer, texture, dest, angle, flip);
}

}  // namespace gh
