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

void AppendSplit(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, double largestBox,
                 std::vector<SDL_Vertex>& out, int depth);

void AppendCut(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, const Area& area,
               double largestBox, std::vector<SDL_Vertex>& out) {
  if (!Finite(a.position) || !Finite(b.position) || !Finite(c.position)) return;
  Polygon p{a, b, c}, q;
  int n = 3;
  n = CutBy(p, n, q, [&](SDL_FPoint v) { return v.x - area.left; });
  n = CutBy(q, n, p, [&](SDL_FPoint v) { return area.right - v.x; });
  n = CutBy(p, n, q, [&](SDL_FPoint v) { return v.y - area.top; });
  n = CutBy(q, n, p, [&](SDL_FPoint v) { return area.bottom - v.y; });
  for (int i = 1; i + 1 < n; ++i) AppendSplit(p[0], p[i], p[i + 1], largestBox, out, 0);
}

// SDL's software renderer walks a textured triangle in fixed point that
// overflows, and reads far outside the texture, once the triangle's bounding
// box in pixels times the texture's longer side passes about 2^29 (a 1024
// texture over a 1024x600 triangle is enough). Such triangles are split
// until each stays a quarter of the way below that.
constexpr double kSoftwareTriangleLimit = static_cast<double>(1 << 27);
constexpr int kMostSplits = 24;  // halvings of one triangle; far more than any output needs

// The largest bounding box a triangle may have on this renderer with this
// texture; infinite where nothing needs splitting.
double LargestBox(SDL_Renderer* renderer, SDL_Texture* texture) {
  SDL_RendererInfo info;
  int w = 0, h = 0;
  if (!texture || SDL_GetRendererInfo(renderer, &info) != 0 || !(info.flags & SDL_RENDERER_SOFTWARE) ||
      SDL_QueryTexture(texture, nullptr, nullptr, &w, &h) != 0 || std::max(w, h) <= 0)
    return HUGE_VAL;
  return kSoftwareTriangleLimit / std::max(w, h);
}

double BoxArea(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
  const auto [left, right] = std::minmax({a.position.x, b.position.x, c.position.x});
  const auto [top, bottom] = std::minmax({a.position.y, b.position.y, c.position.y});
  return static_cast<double>(right - left) * static_cast<double>(bottom - top);
}

float Length2(const SDL_Vertex& a, const SDL_Vertex& b) {
  const float dx = a.position.x - b.position.x, dy = a.position.y - b.position.y;
  return dx * dx + dy * dy;
}

// Appends the triangle, halved across its longest edge until each part's box is small enough.
void AppendSplit(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, double largestBox,
                 std::vector<SDL_Vertex>& out, int depth) {
  if (depth >= kMostSplits || !(BoxArea(a, b, c) > largestBox)) {
    out.insert(out.end(), {a, b, c});
    return;
  }
  const float ab = Length2(a, b), bc = Length2(b, c), ca = Length2(c, a);
  if (ab >= bc && ab >= ca) {
    const SDL_Vertex m = Between(a, b, 0.5f);
    AppendSplit(a, m, c, largestBox, out, depth + 1);
    AppendSplit(m, b, c, largestBox, out, depth + 1);
  } else if (bc >= ca) {
    const SDL_Vertex m = Between(b, c, 0.5f);
    AppendSplit(a, b, m, largestBox, out, depth + 1);
    AppendSplit(a, m, c, largestBox, out, depth + 1);
  } else {
    const SDL_Vertex m = Between(c, a, 0.5f);
    AppendSplit(a, b, m, largestBox, out, depth + 1);
    AppendSplit(m, b, c, largestBox, out, depth + 1);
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
  const double largestBox = LargestBox(renderer, texture);
  bool asGiven = true;
  for (int i = 0; i < vertexCount && asGiven; ++i) asGiven = Inside(area, vertices[i].position);
  for (int i = 0; i + 2 < indexCount && asGiven && largestBox < HUGE_VAL; i += 3)
    asGiven =
        !(BoxArea(vertices[indices[i]], vertices[indices[i + 1]], vertices[indices[i + 2]]) > largestBox);
  if (asGiven) {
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
      AppendSplit(a, b, c, largestBox, cut, 0);
    } else {
      AppendCut(a, b, c, tight, largestBox, cut);
    }
  }
  if (!cut.empty()) draw::Geometry(renderer, texture, cut.data(), static_cast<int>(cut.size()), nullptr, 0);
}

}  // namespace gh
