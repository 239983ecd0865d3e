#include "platform/render/terrain_mesh.h"

#include <algorithm>
#include <cmath>

#include "platform/render/clipped_geometry.h"
#include "platform/render/draw_calls.h"

namespace gh {

namespace {

SDL_Vertex Vertex(const Affine& m, Vec2 p, SDL_Color c, SDL_FPoint uv = {0, 0}) {
  Vec3 s = m.Apply({p.x, p.y, 0});
  return {{s.x, s.y}, c, uv};
}

// A convex polygon of at most a few corners, clipped against horizontal lines.
struct Polygon {
  static constexpr int kMax = 8;
  Vec2 p[kMax];
  int n = 0;
};

// Keeps the part with y >= limit (keepAbove) or y <= limit.
Polygon ClipY(const Polygon& in, float limit, bool keepAbove) {
  Polygon out;
  for (int i = 0; i < in.n; ++i) {
    Vec2 a = in.p[i], b = in.p[(i + 1) % in.n];
    bool aIn = keepAbove ? a.y >= limit : a.y <= limit;
    bool bIn = keepAbove ? b.y >= limit : b.y <= limit;
    if (aIn && out.n < Polygon::kMax) out.p[out.n++] = a;
    if (aIn != bIn && out.n < Polygon::kMax) {
      float t = (limit - a.y) / (b.y - a.y);
      out.p[out.n++] = {a.x + (b.x - a.x) * t, limit};
    }
  }
  return out;
}

// Cells overlap by this much on screen: the rasteriser leaves a hairline
// between two triangles that only share an edge, and the sky would show
// through the ground.
constexpr float kSeamOverlapPx = 0.5f;

void AppendFan(MeshBuffers& out, const Polygon& poly, const Affine& m, Vec2 cellOrigin, Vec2 tile) {
  if (poly.n < 3) return;
  const int first = static_cast<int>(out.vertices.size());
  const SDL_Color white{255, 255, 255, 255};
  float left = poly.p[0].x, right = poly.p[0].x, bottom = poly.p[0].y, top = poly.p[0].y;
  for (int i = 1; i < poly.n; ++i) {
    left = std::min(left, poly.p[i].x), right = std::max(right, poly.p[i].x);
    bottom = std::min(bottom, poly.p[i].y), top = std::max(top, poly.p[i].y);
  }
  for (int i = 0; i < poly.n; ++i) {
    const Vec2 p = poly.p[i];
    // Texture rows run downwards, the world's y upwards.
    SDL_FPoint uv{(p.x - cellOrigin.x) / tile.x, 1.0f - (p.y - cellOrigin.y) / tile.y};
    SDL_Vertex v = Vertex(m, p, white, uv);
    if (p.x == left) v.position.x -= kSeamOverlapPx;
    if (p.x == right) v.position.x += kSeamOverlapPx;
    if (p.y == bottom) v.position.y += kSeamOverlapPx;
    if (p.y == top) v.position.y -= kSeamOverlapPx;
    out.vertices.push_back(v);
  }
  for (int i = 1; i + 1 < poly.n; ++i) {
    out.indices.push_back(first);
    out.indices.push_back(first + i);
    out.indices.push_back(first + i + 1);
  }
}

// Two triangles per step of a strip laid out as vertex pairs (upper, lower)
// from `first` on: the fill band and the outline.
void AppendStripIndices(MeshBuffers& out, int first, size_t pairs) {
  for (int i = 0; i + 1 < static_cast<int>(pairs); ++i) {
    int a0 = first + 2 * i, b0 = a0 + 1, a1 = a0 + 2, b1 = a0 + 3;
    for (int index : {a0, a1, b1, a0, b1, b0}) out.indices.push_back(index);
  }
}

}  // namespace

void MeshBuffers::Flush(SDL_Renderer* renderer, SDL_Texture* texture) {
  if (!indices.empty()) {
    CountDrawCall();
    RenderGeometryClipped(renderer, texture, vertices.data(), static_cast<int>(vertices.size()),
                          indices.data(), static_cast<int>(indices.size()));
  }
  Clear();
}

void AppendFill(MeshBuffers& out, SurfaceSpan span, const Affine& toScreen, SDL_Color color) {
  if (span.count < 2) return;
  const int first = static_cast<int>(out.vertices.size());
  for (size_t i = 0; i < span.count; ++i) {
    Vec2 top = span.points[i];
    out.vertices.push_back(Vertex(toScreen, top, color));
    out.vertices.push_back(Vertex(toScreen, {top.x, span.bottom}, color));
  }
  AppendStripIndices(out, first, span.count);
}

namespace {

// Tiles so small (or a view so wide) that the view holds more cells than this
// would cost seconds per frame and overflow the cell numbers; they are left out.
constexpr double kMaxTileCells = 200000;

bool TileCountFits(SurfaceSpan span, Vec2 tile) {
  double top = span.bottom;
  for (size_t i = 0; i < span.count; ++i) top = std::max(top, static_cast<double>(span.points[i].y));
  double columns = (static_cast<double>(span.points[span.count - 1].x) - span.points[0].x) / tile.x + 2;
  double rows = (top - span.bottom) / tile.y + 2;
  return columns * rows <= kMaxTileCells;
}

}  // namespace

void AppendTiles(MeshBuffers& out, SurfaceSpan span, Vec2 tile, const Affine& toScreen) {
  if (span.count < 2 || !(tile.x > 0) || !(tile.y > 0) || !TileCountFits(span, tile)) return;
  for (size_t i = 0; i + 1 < span.count; ++i) {
    const Vec2 p0 = span.points[i], p1 = span.points[i + 1];
    if (p1.x - p0.x <= 1e-6f) continue;
    // Each piece of the segment within one tile column, cut into tile rows.
    const int firstColumn = static_cast<int>(std::floor(p0.x / tile.x));
    const int lastColumn = static_cast<int>(std::ceil(p1.x / tile.x)) - 1;
    for (int c = firstColumn; c <= lastColumn; ++c) {
      float xa = std::max(p0.x, c * tile.x), xb = std::min(p1.x, (c + 1) * tile.x);
      if (xb - xa <= 1e-6f) continue;
      auto surfaceAt = [&](float x) {
        return std::max(span.bottom, p0.y + (p1.y - p0.y) * (x - p0.x) / (p1.x - p0.x));
      };
      float ya = surfaceAt(xa), yb = surfaceAt(xb);
      float top = std::max(ya, yb);
      if (top <= span.bottom) continue;
      Polygon band;
      band.n = 4;
      band.p[0] = {xa, span.bottom};
      band.p[1] = {xb, span.bottom};
      band.p[2] = {xb, yb};
      band.p[3] = {xa, ya};
      const int firstRow = static_cast<int>(std::floor(span.bottom / tile.y));
      const int lastRow = static_cast<int>(std::ceil(top / tile.y)) - 1;
      for (int r = firstRow; r <= lastRow; ++r) {
        Polygon cell = ClipY(ClipY(band, r * tile.y, true), (r + 1) * tile.y, false);
        AppendFan(out, cell, toScreen, {c * tile.x, r * tile.y}, tile);
      }
    }
  }
}

namespace {

// How far an outline's ends reach on along the surface: enough to close the
// rasteriser's hairline, and the wedge left on the outer side of a bend of up
// to about 15 degrees where two pieces meet.
float EndOverlap(float halfWidthPx) { return std::max(kSeamOverlapPx, 0.27f * halfWidthPx); }

}  // namespace

void AppendOutline(MeshBuffers& out, SurfaceSpan span, const Affine& toScreen, float widthPx,
                   SDL_Color color) {
  if (span.count < 2 || widthPx <= 0) return;
  const float half = widthPx * 0.5f;
  const int first = static_cast<int>(out.vertices.size());
  auto screen = [&](size_t i) { return toScreen.Apply({span.points[i].x, span.points[i].y, 0}).xy(); };
  auto normalOf = [](Vec2 a, Vec2 b, Vec2 fallback) {
    Vec2 d = b - a;
    float len = d.Length();
    return len > 1e-6f ? Vec2{-d.y / len, d.x / len} : fallback;
  };
  Vec2 here = screen(0), next = screen(1);
  Vec2 before = normalOf(here, next, {0, -1});
  for (size_t i = 0; i < span.count; ++i) {
    next = i + 1 < span.count ? screen(i + 1) : here;
    Vec2 after = i + 1 < span.count ? normalOf(here, next, before) : before;
    // Mitred joins keep the band's width through the bends (limited on sharp ones).
    Vec2 sum = before + after;
    float len = sum.Length();
    Vec2 miter = len > 1e-6f ? sum * (1.0f / len) : after;
    float cosHalf = miter.x * after.x + miter.y * after.y;
    float reach = half / std::max(cosHalf, 0.5f);
    Vec2 offset = miter * reach;
    // The band's two ends reach a little past their points: a ground made of
    // pieces meets the next piece there, and without the overlap a hairline,
    // or on a bend a thin wedge, of the fill would show through the outline.
    Vec2 past{0, 0};
    if (i == 0) past = Vec2{after.y, -after.x} * -EndOverlap(half);
    if (i + 1 == span.count) past = Vec2{before.y, -before.x} * EndOverlap(half);
    out.vertices.push_back({{here.x + offset.x + past.x, here.y + offset.y + past.y}, color, {0, 0}});
    out.vertices.push_back({{here.x - offset.x + past.x, here.y - offset.y + past.y}, color, {0, 0}});
    before = after;
    here = next;
  }
  AppendStripIndices(out, first, span.count);
}

}  // namespace gh
