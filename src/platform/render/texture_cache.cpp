/*
 * Keeps the textures made from sprite files and picks the right one for a wanted pixel size. Get
 * finds or creates the file's entry: a PNG has one texture for every size, while an SVG gains one
 * per size bucket, rasterised on first request. Each hit stamps the current frame number, which
 * EndFrame advances and uses to release sizes that went idle. The cache owns all these textures,
 * so a pointer from Get must not be kept across Clear or EndFrame.
 */
#include "platform/render/texture_cache.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "platform/render/sprite_file.h"
#include "platform/text/log.h"

namespace gh {

namespace {

// Whole-number division does the rounding: 32 stays 32, 33 becomes 64.
int RoundUpTo32(int px) { return (px + 31) / 32 * 32; }

}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {
  IMG_Init(IMG_INIT_PNG);
  SDL_RendererInfo info;
  if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0) {
    int limit = std::min(info.max_texture_width, info.max_texture_height);
    // A limit of 0 means the renderer reported none, and the default stays.
    if (limit > 0) maxSide_ = std::min(maxSide_, limit);
  }
}

// Must run while the renderer still exists, since SDL destroys a renderer's textures along with
// it.
TextureCache::~TextureCache() { Clear(); }

void TextureCache::Clear() {
  for (auto& [path, e] : entries_) {
    if (e.texture) SDL_DestroyTexture(e.texture);
    for (Sized& s : e.sizes) SDL_DestroyTexture(s.texture);
  }
  entries_.clear();
  if (softSquare_) SDL_DestroyTexture(softSquare_);
  softSquare_ = nullptr;
}

int TextureCache::BucketSize(int px) {
  if (px <= 256) return std::max(32, RoundUpTo32(px));
  // For 330 the steps are 256, 320, then 400 rounded up to 416.
  int bucket = 256;
  while (bucket < px && bucket < kMaxBucket) bucket = RoundUpTo32(static_cast<int>(std::ceil(bucket * 1.25)));
  return std::min(bucket, kMaxBucket);
}

int TextureCache::PixelsFor(float px) {
  // Written as a negation so that NaN also gives 0. The upper bound is tested before the cast, as
  // converting a float too large for int is undefined.
  if (!(px > 0)) return 0;
  return px >= kMaxBucket ? kMaxBucket : static_cast<int>(std::ceil(px));
}

size_t TextureCache::textureCount() const {
  size_t n = softSquare_ ? 1 : 0;
  for (auto& [path, e] : entries_) n += (e.texture ? 1 : 0) + e.sizes.size();
  return n;
}

TextureCache::Entry& TextureCache::EntryFor(const AssetPath& sprite) {
  auto it = entries_.find(sprite.path);
  if (it != entries_.end()) return it->second;
  Entry& e = entries_[sprite.path];
  const SpriteFile& file = LookUpSprite(sprite);
  // The failure is stored in the entry, so later calls return null at once until Clear drops it.
  // An SVG leaves here without a texture; Get adds its sizes.
  e.failed = !file.readable;
  if (!e.failed && !file.svg) {
    SDL_Surface* s = LoadSpriteSurface(file, 0, 0);
    e.texture = s ? MakeTexture(s) : nullptr;
    e.failed = !e.texture;
  }
  return e;
}

// Takes over the surface and frees it whether or not a texture came out of it.
SDL_Texture* TextureCache::MakeTexture(SDL_Surface* surface) {
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, surface);
  SDL_FreeSurface(surface);
  if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return t;
}

SDL_Texture* TextureCache::Rasterise(const AssetPath& sprite, int bucket) {
  const SpriteFile& file = LookUpSprite(sprite);
  bool wide = file.nativeSize.x >= file.nativeSize.y;
  // Only the longer side is given; the 0 lets the other follow, which keeps the sprite's shape.
  SDL_Surface* s = LoadSpriteSurface(file, wide ? bucket : 0, wide ? 0 : bucket);
  ++rasterisations_;
  if (!s) return nullptr;
  return MakeTexture(s);
}

SDL_Texture* TextureCache::Get(const AssetPath& sprite, int widthPx, int heightPx) {
  if (sprite.empty()) return nullptr;
  Entry& e = EntryFor(sprite);
  if (e.failed) return nullptr;
  if (e.texture) return e.texture;

  const SpriteFile& file = LookUpSprite(sprite);
  const SDL_Point n = file.nativeSize;
  // The longer side decides the bucket; the scale covers both wanted sides.
  float scale = std::max(static_cast<float>(widthPx) / std::max(n.x, 1),
                         static_cast<float>(heightPx) / std::max(n.y, 1));
  int longer = PixelsFor(std::max(n.x, n.y) * scale);
  int bucket = std::min(BucketSize(longer), maxSide_);
  for (Sized& s : e.sizes)
    if (s.bucket == bucket) {
      s.lastUsed = frame_;
      return s.texture;
    }
  SDL_Texture* t = Rasterise(sprite, bucket);
  if (!t) {
    LogWarning("cannot rasterise sprite " + file.fullPath + ": " + SDL_GetError());
    // Marks the whole sprite, not just this bucket, which stops a new attempt and warning every
    // frame.
    e.failed = true;
    return nullptr;
  }
  e.sizes.push_back({bucket, t, frame_});
  return t;
}

SDL_Point TextureCache::NativeSize(const AssetPath& sprite) {
  if (sprite.empty()) return {0, 0};
  return LookUpSprite(sprite).nativeSize;
}

SDL_Texture* TextureCache::SoftSquare() {
  if (softSquare_) return softSquare_;
  constexpr int kSide = 32;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return nullptr;
  // Opaque in the middle, fading out over the outer quarter on each side.
  for (int y = 0; y < kSide; ++y) {
    // Rows are stepped by pitch in bytes, which may be more than the pixels need.
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < kSide; ++x) {
      // Distance from the pixel's centre to the nearest side, in units of 8 px. In a middle row, x
      // = 4 gives 0.5625 and alpha 151 after smoothing; from x = 8 it is 255.
      float edge = std::min({x + 0.5f, kSide - x - 0.5f, y + 0.5f, kSide - y - 0.5f}) / (kSide * 0.25f);
      float a = std::clamp(edge, 0.0f, 1.0f);
      row[x] = SDL_MapRGBA(s->format, 255, 255, 255, static_cast<Uint8>(a * a * (3 - 2 * a) * 255));
    }
  }
  softSquare_ = MakeTexture(s);
  return softSquare_;
}

void TextureCache::EndFrame() {
  ++frame_;
  // Sweeps only every 300 frames: a size last used in frame 10 survives the sweep at 300 and goes
  // at 600. PNG textures and the soft square are not swept.
  if (frame_ % kUnusedFrames != 0) return;
  for (auto& [path, e] : entries_)
    std::erase_if(e.sizes, [this](const Sized& s) {
      if (frame_ - s.lastUsed < kUnusedFrames) return false;
      // Destroying and returning true belong together, or the list would keep a dead pointer.
      SDL_DestroyTexture(s.texture);
      return true;
    });
}

}  // namespace gh
