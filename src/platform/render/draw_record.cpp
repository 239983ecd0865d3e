/*
 * Notes a frame's draw calls instead of issuing them, so that the frame can be compared with an
 * earlier one and only the parts that differ drawn again. The functions in draw go to the record
 * now being made for their renderer, or straight to SDL when there is none. Each note captures the
 * renderer and texture state at that moment, because replay happens later, when that state may
 * have changed. The order is Begin, the draws, End, then ChangesFrom against the earlier record
 * and Replay of the areas it returns.
 */
#include "platform/render/draw_record.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace gh {

namespace {

// The record being made, if any: one renderer draws at a time.
DrawRecord* current = nullptr;

DrawRecord* RecordFor(SDL_Renderer* renderer) {
  return current && current->renderer() == renderer ? current : nullptr;
}

// Widened before multiplying: the rectangle Around gives for unknown spans is 2^30 on a side, and
// its area would overflow an int.
long long AreaOf(const SDL_Rect& r) { return static_cast<long long>(r.w) * r.h; }

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
  SDL_Rect u;
  SDL_UnionRect(&a, &b, &u);
  return u;
}

// Rectangles that overlap or share an edge are drawn as one.
bool Meet(const SDL_Rect& a, const SDL_Rect& b) {
  // Touching counts as well as overlap, even at a corner: {0, 0, 4, 4} meets {4, 4, 2, 2}.
  return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}

// FNV-1a over the bytes. The running value comes in as `h`, so several buffers can be chained into
// one digest.
uint64_t Hash(uint64_t h, const void* data, size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < size; ++i) h = (h ^ bytes[i]) * 0x100000001b3ull;
  return h;
}
constexpr uint64_t kHashStart = 0xcbf29ce484222325ull;

// Whole pixels around a float span, a pixel to spare on each side for the
// renderer's rounding.
SDL_Rect Around(float left, float top, float right, float bottom) {
  // A span that is not finite could land anywhere, so it gets a rectangle from -2^29 to 2^29 on
  // both axes, which the output size then cuts down.
  if (!std::isfinite(left) || !std::isfinite(top) || !std::isfinite(right) || !std::isfinite(bottom))
    return {-(1 << 29), -(1 << 29), 1 << 30, 1 << 30};
  // Clamping comes before the cast because converting an out-of-range float to int is undefined.
  // At 1e9 either way, the widest span of 2e9 still fits an int. A span from 2.3 to 5.1 becomes 1
  // to 7, so 6 pixels wide.
  auto low = [](float v) { return static_cast<int>(std::clamp(std::floor(v) - 1.0f, -1e9f, 1e9f)); };
  auto high = [](float v) { return static_cast<int>(std::clamp(std::ceil(v) + 1.0f, -1e9f, 1e9f)); };
  const int x0 = low(left), y0 = low(top);
  return {x0, y0, high(right) - x0, high(bottom) - y0};
}

}  // namespace

// Absorbs every rectangle the new one meets, growing as it goes, then stores the result. While
// there is room the stored rectangles therefore stay apart. Empty rectangles are ignored.
void ChangedAreas::Add(const SDL_Rect& added) {
  if (added.w <= 0 || added.h <= 0) return;
  SDL_Rect r = added;
  for (int i = 0; i < count;) {
    if (Meet(rects[i], r)) {
      r = Union(rects[i], r);
      // The last rectangle fills the freed slot; their order carries no meaning.
      rects[i] = rects[--count];
      i = 0;  // the grown rectangle may now meet one already passed
    } else {
      ++i;
    }
  }
  if (count < kMost) {
    rects[count++] = r;
    return;
  }
  // Full: into the one it grows least.
  int best = 0;
  // -1 stands for nothing measured yet. Real growth cannot be negative, since the union contains
  // the old rectangle.
  long long bestGrowth = -1;
  for (int i = 0; i < count; ++i) {
    // A 10x10 rectangle at the origin asked to take in a 2x2 one at (20, 0) becomes 22x10, a
    // growth of 120 pixels.
    const long long growth = AreaOf(Union(rects[i], r)) - AreaOf(rects[i]);
    if (bestGrowth < 0 || growth < bestGrowth) best = i, bestGrowth = growth;
  }
  rects[best] = Union(rects[best], r);
}

long long ChangedAreas::pixels() const {
  long long sum = 0;
  // An upper bound on the pixels covered: once the list has been full, a merged rectangle may
  // overlap its neighbours, and the shared part counts twice.
  for (int i = 0; i < count; ++i) sum += AreaOf(rects[i]);
  return sum;
}

void StampNewTexture(SDL_Texture* texture) {
  static uintptr_t serial = 0;
  // A new texture can get the address of a destroyed one, so the pointer alone cannot show that
  // the picture changed. The serial goes into each draw's params and so into its digest. Pixels
  // changed in place go unnoticed unless the texture is stamped again.
  if (texture) SDL_SetTextureUserData(texture, reinterpret_cast<void*>(++serial));
}

void DrawRecord::Begin(SDL_Renderer* renderer, int width, int height) {
  Reset();
  renderer_ = renderer;
  width_ = width;
  height_ = height;
  recording_ = true;
  // A record begun while another is being made remembers it, and End hands recording back.
  // Pointing at itself would leave this record current after End.
  outer_ = current != this ? current : nullptr;
  current = this;
}

void DrawRecord::End() {
  recording_ = false;
  complete_ = true;
  if (current == this) current = outer_;
  outer_ = nullptr;
}

void DrawRecord::Reset() {
  draws_.clear();
  vertices_.clear();
  indices_.clear();
  // An incomplete record cannot serve as the earlier frame: ChangesFrom answers it with the whole
  // output.
  complete_ = false;
}

void DrawRecord::Start(Params& p, Kind kind, SDL_Texture* texture) {
  std::memset(&p, 0, sizeof p);  // the padding too: params are compared as bytes
  p.kind = kind;
  p.texture = texture;
  if (texture) {
    // A texture that was never stamped reads as 0 here.
    p.textureSerial = reinterpret_cast<uintptr_t>(SDL_GetTextureUserData(texture));
    SDL_GetTextureColorMod(texture, &p.color.r, &p.color.g, &p.color.b);
    SDL_GetTextureAlphaMod(texture, &p.color.a);
    SDL_GetTextureBlendMode(texture, &p.textureBlend);
    SDL_ScaleMode scale = SDL_ScaleModeNearest;
    SDL_GetTextureScaleMode(texture, &scale);
    p.scaleMode = static_cast<uint8_t>(scale);
  }
  SDL_GetRenderDrawBlendMode(renderer_, &p.blend);
  p.clipped = SDL_RenderIsClipEnabled(renderer_) ? 1 : 0;
  if (p.clipped) SDL_RenderGetClipRect(renderer_, &p.clip);
}

void DrawRecord::Finish(Params& p, SDL_Rect bounds, uint64_t digest, int firstVertex, int vertexCount,
                        int firstIndex, int indexCount) {
  const SDL_Rect output{0, 0, width_, height_};
  SDL_Rect touched;
  // Both cuts shrink the bounds to the pixels the draw can really touch, so a change outside the
  // output or the clip causes no redrawing.
  if (!SDL_IntersectRect(&bounds, &output, &touched)) return;  // draws nothing
  if (p.clipped && !SDL_IntersectRect(&touched, &p.clip, &touched)) return;
  // The digest covers params and geometry but not the offsets into the shared arrays, so an
  // unchanged draw still matches when earlier geometry grows or shrinks.
  draws_.push_back(
      {p, touched, Hash(digest, &p, sizeof p), firstVertex, vertexCount, firstIndex, indexCount});
}

void DrawRecord::NoteFill(const SDL_Rect& rect) {
  Params p;
  Start(p, Kind::Fill, nullptr);
  // With no texture, the colour field is free to hold the draw colour; Play reads it back the same
  // way for this kind.
  SDL_GetRenderDrawColor(renderer_, &p.color.r, &p.color.g, &p.color.b, &p.color.a);
  p.rect = rect;
  Finish(p, rect, kHashStart);
}

void DrawRecord::NoteCopy(SDL_Texture* texture, const SDL_Rect& dest) {
  Params p;
  Start(p, Kind::Copy, texture);
  p.rect = dest;
  Finish(p, dest, kHashStart);
}

void DrawRecord::NoteCopyF(SDL_Texture* texture, const SDL_FRect& dest, double angle, int flip, bool turned) {
  Params p;
  Start(p, turned ? Kind::CopyTurned : Kind::CopyF, texture);
  p.frect = dest;
  // Zeroed when unused, so that values which have no effect cannot make two equal draws differ.
  p.angle = turned ? angle : 0;
  p.flip = static_cast<uint8_t>(turned ? flip : 0);
  float halfW = dest.w * 0.5f, halfH = dest.h * 0.5f;
  if (turned) {
    const double radians = angle * M_PI / 180.0;
    const float c = static_cast<float>(std::fabs(std::cos(radians))),
                s = static_cast<float>(std::fabs(std::sin(radians)));
    // Half extents of the upright box around the turned picture. A 100x40 picture turned by 90
    // degrees has halves 50 and 20, which become 20 and 50.
    const float w = c * halfW + s * halfH, h = s * halfW + c * halfH;
    halfW = w + 1;  // the turned picture's own rounding
    halfH = h + 1;
  }
  const float cx = dest.x + dest.w * 0.5f, cy = dest.y + dest.h * 0.5f;
  Finish(p, Around(cx - halfW, cy - halfH, cx + halfW, cy + halfH), kHashStart);
}

void DrawRecord::NoteGeometry(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount,
                              const int* indices, int indexCount) {
  if (vertexCount <= 0) return;
  Params p;
  Start(p, Kind::Geometry, texture);
  float left = vertices[0].position.x, right = left, top = vertices[0].position.y, bottom = top;
  bool finite = true;
  for (int i = 0; i < vertexCount; ++i) {
    const SDL_FPoint at = vertices[i].position;
    // Tracked apart from the extremes because std::min and std::max here keep the old value when
    // compared with NaN, which would hide a bad vertex.
    finite = finite && std::isfinite(at.x) && std::isfinite(at.y);
    left = std::min(left, at.x), right = std::max(right, at.x);
    top = std::min(top, at.y), bottom = std::max(bottom, at.y);
  }
  if (!finite) left = NAN;  // anywhere
  // Offsets rather than pointers, since the arrays may move as later draws extend them.
  const int firstVertex = static_cast<int>(vertices_.size()), firstIndex = static_cast<int>(indices_.size());
  vertices_.insert(vertices_.end(), vertices, vertices + vertexCount);
  if (indices && indexCount > 0)
    indices_.insert(indices_.end(), indices, indices + indexCount);
  else
    indexCount = 0;
  // SDL_Vertex is floats and colour bytes without padding, so hashing its raw bytes compares just
  // the values.
  uint64_t digest = Hash(kHashStart, vertices, sizeof(SDL_Vertex) * vertexCount);
  if (indexCount > 0) digest = Hash(digest, indices, sizeof(int) * indexCount);
  Finish(p, Around(left, top, right, bottom), digest, firstVertex, vertexCount, firstIndex, indexCount);
}

// Draws are paired by position, not matched up. If A B C becomes A X B C, then X, B and C all
// count as changed: more is redrawn than strictly needed, but the picture comes out right.
ChangedAreas DrawRecord::ChangesFrom(const DrawRecord& shown) const {
  ChangedAreas changed;
  if (!shown.complete_ || shown.renderer_ != renderer_ || shown.width_ != width_ ||
      shown.height_ != height_) {
    changed.Add({0, 0, width_, height_});
    return changed;
  }
  // A pixel outside every draw that differs is covered by the same draws, in
  // the same order, in both frames: it is already right.
  const size_t n = std::max(draws_.size(), shown.draws_.size());
  for (size_t i = 0; i < n; ++i) {
    const Draw* now = i < draws_.size() ? &draws_[i] : nullptr;
    const Draw* before = i < shown.draws_.size() ? &shown.draws_[i] : nullptr;
    if (now && before && now->digest == before->digest && SDL_RectEquals(&now->bounds, &before->bounds))
      continue;
    // Both places are needed: the new one to draw it, the old one to uncover what lay beneath. A
    // sprite that moved would otherwise leave a copy behind.
    if (now) changed.Add(now->bounds);
    if (before) changed.Add(before->bounds);
  }
  return changed;
}

void DrawRecord::Play(const Draw& d, const SDL_Rect* within) const {
  const Params& p = d.params;
  SDL_Rect clip;
  const SDL_Rect* clipTo = nullptr;
  // The draw's own clip and the area being repaired must both hold, so they are intersected. With
  // neither, the null pointer switches clipping off, clearing what the previous draw set.
  if (p.clipped || within) {
    clip = p.clipped ? p.clip : *within;
    if (p.clipped && within && !SDL_IntersectRect(&p.clip, within, &clip)) return;
    clipTo = &clip;
  }
  SDL_RenderSetClipRect(renderer_, clipTo);
  if (p.texture) {
    // Put back for each draw, because one texture may be drawn several times in a frame with
    // different tints.
    SDL_SetTextureColorMod(p.texture, p.color.r, p.color.g, p.color.b);
    SDL_SetTextureAlphaMod(p.texture, p.color.a);
    SDL_SetTextureBlendMode(p.texture, p.textureBlend);
  }
  SDL_SetRenderDrawBlendMode(renderer_, p.blend);
  if (p.kind == Kind::Fill) SDL_SetRenderDrawColor(renderer_, p.color.r, p.color.g, p.color.b, p.color.a);
  Issue(renderer_, p, verticesOf(d), d.vertexCount, indicesOf(d), d.indexCount);
}

void DrawRecord::Issue(SDL_Renderer* renderer, const Params& p, const SDL_Vertex* vertices, int vertexCount,
                       const int* indices, int indexCount) {
  switch (p.kind) {
    case Kind::Fill:
      SDL_RenderFillRect(renderer, &p.rect);
      break;
    case Kind::Copy:
      SDL_RenderCopy(renderer, p.texture, nullptr, &p.rect);
      break;
    case Kind::CopyF:
      SDL_RenderCopyF(renderer, p.texture, nullptr, &p.frect);
      break;
    case Kind::CopyTurned:
      SDL_RenderCopyExF(renderer, p.texture, nullptr, &p.frect, p.angle, nullptr,
                        static_cast<SDL_RendererFlip>(p.flip));
      break;
    case Kind::Geometry:
      SDL_RenderGeometry(renderer, p.texture, vertices, vertexCount, indices, indexCount);
      break;
  }
}

// Without areas the whole frame is drawn. Otherwise each area is rebuilt from the bottom up with
// the draws that touch it, in their recorded order, which blending depends on. The clip to the
// area keeps blended draws from being laid a second time over pixels outside it.
void DrawRecord::Replay(const ChangedAreas* areas) const {
  if (!areas) {
    for (const Draw& d : draws_) Play(d, nullptr);
  } else {
    for (int a = 0; a < areas->count; ++a) {
      const SDL_Rect& area = areas->rects[a];
      for (const Draw& d : draws_)
        if (SDL_HasIntersection(&d.bounds, &area)) Play(d, &area);
    }
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
}

namespace draw {

// SDL_RenderClear ignores clip and blend mode, while a fill obeys both. NoteFill reads them from
// the renderer, so they are switched off before the note and restored after it for the caller's
// next draws.
void Clear(SDL_Renderer* renderer) {
  DrawRecord* record = RecordFor(renderer);
  if (!record) {
    SDL_RenderClear(renderer);
    return;
  }
  // Noted as an unblended fill of the whole output that no clip cuts.
  SDL_Rect clip;
  const bool clipped = SDL_RenderIsClipEnabled(renderer);
  if (clipped) SDL_RenderGetClipRect(renderer, &clip);
  SDL_BlendMode blend;
  SDL_GetRenderDrawBlendMode(renderer, &blend);
  SDL_RenderSetClipRect(renderer, nullptr);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer, &w, &h);
  record->NoteFill({0, 0, w, h});
  SDL_SetRenderDrawBlendMode(renderer, blend);
  SDL_RenderSetClipRect(renderer, clipped ? &clip : nullptr);
}

void FillRect(SDL_Renderer* renderer, const SDL_Rect& rect) {
  if (DrawRecord* record = RecordFor(renderer))
    record->NoteFill(rect);
  else
    SDL_RenderFillRect(renderer, &rect);
}

void Copy(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect& dest) {
  if (DrawRecord* record = RecordFor(renderer))
    record->NoteCopy(texture, dest);
  else
    SDL_RenderCopy(renderer, texture, nullptr, &dest);
}

void CopyF(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_FRect& dest) {
  if (DrawRecord* record = RecordFor(renderer))
    record->NoteCopyF(texture, dest, 0, 0, false);
  else
    SDL_RenderCopyF(renderer, texture, nullptr, &dest);
}

void CopyTurned(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_FRect& dest, double angle,
                SDL_RendererFlip flip) {
  if (DrawRecord* record = RecordFor(renderer))
    record->NoteCopyF(texture, dest, angle, flip, true);
  else
    SDL_RenderCopyExF(renderer, texture, nullptr, &dest, angle, nullptr, flip);
}

void Geometry(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount,
              const int* indices, int indexCount) {
  // The record copies vertices and indices, so the caller may reuse its buffers as soon as this
  // returns.
  if (DrawRecord* record = RecordFor(renderer))
    record->NoteGeometry(texture, vertices, vertexCount, indices, indexCount);
  else
    SDL_RenderGeometry(renderer, texture, vertices, vertexCount, indices, indexCount);
}

}  // namespace draw

}  // namespace gh
