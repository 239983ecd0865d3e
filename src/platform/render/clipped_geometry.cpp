#include "platform/render/clipped_geometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "platform/render/draw_record.h"

namespace gh {

namespace {

struct Area {
  float left, top, right, bottom;
};

// The output grown by `share` of its larger side on every side.
Area OutputArea(SDL_Renderer* renderer, float share) {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) w = h = 4096;
  const float margin = share * static_cast<float>(std::max(w, h)) + 1;
  return {-margin, -margin, w + margin, h + margin};
}

// Triangles within the output and as much again on every side are drawn as
// they are, so ordinary frames never pay for cutting; the others are cut to
// the output itself.
Area DrawableArea(SDL_Renderer* renderer) { return OutputArea(renderer, 1); }
Area CuttingArea(SDL_Renderer* renderer) { return OutputArea(renderer, 0); }

bool Inside(const Area& a, SDL_FPoint p) {
  return p.x >= a.left && p.x <= a.right && p.y >= a.top && p.y <= a.bottom;
}

SDL_Vertex Between(const SDL_Vertex& a, const SDL_Vertex& b, float t) {
  auto mix = [t](float x, float y) { return x + (y - x) * t; };
  auto mixByte = [&](Uint8 x, Uint8 y) { return static_cast<Uint8>(std::lround(mix(x, y))); };
  return {{mix(a.position.x, b.position.x), mix(a.position.y, b.position.y)},
          {mixByte(a.color.r, b.color.r), mixByte(a.color.g, b.color.g), mixByte(a.color.b, b.color.b),
           mixByte(a.color.a, b.color.a)},
          {mix(a.tex_coord.x, b.tex_coord.x), mix(a.tex_coord.y, b.tex_coord.y)}};
}

// At most 3 corners plus one per cut edge.
using Polygon = std::array<SDL_Vertex, 8>;

// Keeps the part of `in` where `distance` (a signed distance to one edge of
// the area) is not negative.
template <class Distance>
int CutBy(const Polygon& in, int n, Polygon& out, Distance distance) {
  int m = 0;
  for (int i = 0; i < n; ++i) {
    const SDL_Vertex& a = in[i];
    const SDL_Vertex& b = in[(i + 1) % n];
    float da = distance(a.position), db = distance(b.position);
    if (da >= 0) out[m++] = a;
    if ((da >= 0) != (db >= 0)) out[m++] = Between(a, b, da / (da - db));
  }
  return m;
}

bool Finite(SDL_FPoint p) { return std::isfinite(p.x) && std::isfinite(p.y); }

void AppendCut(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, const Area& area,
               std::vector<SDL_Vertex>& out) {
  if (!Finite(a.position) || !Finite(b.position) || !Finite(c.position)) return;
  Polygon p{a, b, c}, q;
  int n = 3;
  n = CutBy(p, n, q, [&](SDL_FPoint v) { return v.x - area.left; });
  n = CutBy(q, n, p, [&](SDL_FPoint v) { return area.right - v.x; });
  n = CutBy(p, n, q, [&](SDL_FPoint v) { return v.y - area.top; });
  n = CutBy(q, n, p, [&](SDL_FPoint v) { return area.bottom - v.y; });
  for (int i = 1; i + 1 < n; ++i) {
    out.push_back(p[0]);
    out.push_back(p[i]);
    out.push_back(p[i + 1]);
  }
}

}  // namespace

bool WithinDrawableArea(SDL_Renderer* renderer, const SDL_FPoint* points, int count) {
  const Area area = DrawableArea(renderer);
  for (int i = 0; i < count; ++i)
    if (!Inside(area, points[i])) return false;
  return true;
}

void RenderGeometryClipped(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex* vertices,
                           int vertexCount, const int* indices, int indexCount) {
  const Area area = DrawableArea(renderer);
  bool inside = true;
  for (int i = 0; i < vertexCount && inside; ++i) inside = Inside(area, vertices[i].position);
  if (inside) {
    draw::Geometry(renderer, texture, vertices, vertexCount, indices, indexCount);
    return;
  }
  // Rare (extreme zoom or scale), so the cut triangles' buffer is kept for next time.
  static std::vector<SDL_Vertex> cut;
  cut.clear();
  const Area tight = CuttingArea(renderer);
  for (int i = 0; i + 2 < indexCount; i += 3) {
    const SDL_Vertex& a = vertices[indices[i]];
    const SDL_Vertex& b = vertices[indices[i + 1]];
    const SDL_Vertex& c = vertices[indices[i + 2]];
    if (Inside(area, a.position) && Inside(area, b.position) && Inside(area, c.position)) {
      cut.insert(cut.end(), {a, b, c});
    } else {
      AppendCut(a, b, c, tight, cut);
    }
  }
  if (!cut.empty()) draw::Geometry(renderer, texture, cut.data(), static_cast<int>(cut.size()), nullptr, 0);
}

}  // namespace gh
