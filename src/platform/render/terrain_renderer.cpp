/*
 * Draws a terrain as up to three layers, one over the other: a flat fill, a tiled texture, then an
 * outline. Each draw sorts the points if they changed, cuts them to the stretch the camera can
 * see, and builds each layer from that same span. The layers share one mesh buffer, so each is
 * flushed before the next is appended.
 */
#include "platform/render/terrain_renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/world.h"
#include "platform/render/color_bytes.h"
#include "platform/render/texture_draw.h"

namespace gh {

GH_COMPONENT(TerrainRenderer);

void TerrainRenderer::Describe(FieldBuilder<TerrainRenderer>& b) {
  b.Field("points", &TerrainRenderer::points)
      .Within(-kMaxCoordinate, kMaxCoordinate)
      .Field("bottom", &TerrainRenderer::bottom)
      .Within(-kMaxCoordinate, kMaxCoordinate)
      .Field("fillColor", &TerrainRenderer::fillColor)
      .Field("fillSprite", &TerrainRenderer::fillSprite)
      .Field("fillTileSize", &TerrainRenderer::fillTileSize)
      .Within(0.01, kMaxExtent)
      .Field("outlineColor", &TerrainRenderer::outlineColor)
      .Field("outlineWidth", &TerrainRenderer::outlineWidth)
      .Within(0, kMaxExtent)
      .Field("sortingOrder", &TerrainRenderer::order_);
}

void TerrainRenderer::Flush(SDL_Renderer* renderer, SDL_Texture* texture) {
  // Counted first, because the mesh's own flush empties the index list.
  trianglesDrawn_ += static_cast<int>(mesh_.indices.size() / 3);
  mesh_.Flush(renderer, texture);
}

void TerrainRenderer::OnCreate() { world().System<RenderSystem>().AddDrawable(this); }

void TerrainRenderer::OnRemove() {
  if (auto* r = world().FindSystem<RenderSystem>()) r->RemoveDrawable(this);
}

const std::vector<Vec2>& TerrainRenderer::SortedPoints() {
  // The copy compared against keeps the listed order; comparing with the sorted points would sort
  // unsorted input again on every draw.
  if (points != seen_) {
    seen_ = points;
    sorted_ = points;
    // Stable, so points sharing an x keep their listed order and a vertical step is not turned
    // round.
    std::stable_sort(sorted_.begin(), sorted_.end(), [](Vec2 a, Vec2 b) { return a.x < b.x; });
  }
  return sorted_;
}

// The span points into the sorted copy, so it holds only until the points are next sorted.
SurfaceSpan TerrainRenderer::VisibleSpan(const CameraView& view, const Affine& toLocal) {
  const std::vector<Vec2>& p = SortedPoints();
  // The view's corners in local space bound the x range worth building.
  Vec2 lo = view.min(), hi = view.max();
  float minX = INFINITY, maxX = -INFINITY;
  // All four corners count, since under a rotated terrain any of them can be the furthest left or
  // right.
  for (Vec2 corner : {lo, hi, Vec2{lo.x, hi.y}, Vec2{hi.x, lo.y}}) {
    float x = toLocal.Apply({corner.x, corner.y, 0}).x;
    minX = std::min(minX, x);
    maxX = std::max(maxX, x);
  }
  auto byX = [](Vec2 point, float x) { return point.x < x; };
  size_t first = std::lower_bound(p.begin(), p.end(), minX, byX) - p.begin();
  size_t last = std::lower_bound(p.begin(), p.end(), maxX, byX) - p.begin();
  // One more point on each side closes the band at the screen's edges; the
  // next one gives the outline its join there.
  first = first >= 2 ? first - 2 : 0;
  // With points at x = 0, 1, ... 10 and a view from 3.5 to 6.5, the searches give 4 and 7, and the
  // span runs from point 2 to point 9.
  last = std::min(last + 2, p.size() - 1);
  return {p.data() + first, last - first + 1, bottom};
}

void TerrainRenderer::Draw(SDL_Renderer* renderer, TextureCache& textures, const CameraView& view) {
  const Affine world = transform().WorldMatrix();
  const SurfaceSpan span = VisibleSpan(view, world.Inverse());
  trianglesDrawn_ = 0;
  if (span.count < 2) return;

  // Local space straight to output pixels: world, then the camera's mapping.
  const float ppu = view.pixelsPerUnit();
  const SDL_FPoint origin = view.ToScreen({0, 0});
  Affine toScreen;
  toScreen.a = world.a * ppu;
  // The y terms are negated because screen y points down.
  toScreen.b = -world.b * ppu;
  toScreen.c = world.c * ppu;
  toScreen.d = -world.d * ppu;
  toScreen.tx = origin.x + world.tx * ppu;
  toScreen.ty = origin.y - world.ty * ppu;

  if (fillColor.a > 0) {
    AppendFill(mesh_, span, toScreen, ToSdlColor(fillColor));
    Flush(renderer, nullptr);
  }
  if (!fillSprite.empty()) {
    const Vec3 scale = transform().lossyScale();
    // Tile size is in world units, so the scale is divided out: a size of 1 under scale 2 is 0.5
    // local units. The floor avoids dividing by zero.
    const Vec2 tile{fillTileSize.x / std::max(std::fabs(scale.x), 1e-4f),
                    fillTileSize.y / std::max(std::fabs(scale.y), 1e-4f)};
    SDL_Texture* texture = textures.Get(fillSprite, TextureCache::PixelsFor(fillTileSize.x * ppu),
                                        TextureCache::PixelsFor(fillTileSize.y * ppu));
    if (texture) {
      SDL_SetTextureColorMod(texture, 255, 255, 255);
      SetTextureAlpha(texture, 255);
      AppendTiles(mesh_, span, tile, toScreen);
      Flush(renderer, texture);
    }
  }
  if (outlineWidth > 0 && outlineColor.a > 0) {
    // The width is scaled by the camera alone, so stretching the terrain does not thicken its
    // outline.
    AppendOutline(mesh_, span, toScreen, outlineWidth * ppu, ToSdlColor(outlineColor));
    Flush(renderer, nullptr);
  }
}

}  // namespace gh
