/*
 * Turns sprite files into SDL textures and caches them by path: one texture for a bitmap, one per
 * drawn size for an SVG. Get finds the entry, works out the longer side in pixels and returns the
 * cached size or makes it. Between StartCollecting and RasteriseCollected it only notes the SVG
 * sizes it lacks, which are then rasterised on several threads and made into textures on the
 * calling one. EndFrame moves the frame counter that both eviction and the count of changing sizes
 * rely on, so it has to run once per rendered frame.
 */
#include "platform/render/texture_cache.h"

#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <optional>

#ifndef __EMSCRIPTEN__
#include <thread>
#endif

#include "platform/render/draw_record.h"
#include "platform/render/raster_cache.h"
#include "platform/render/sprite_file.h"
#include "platform/text/log.h"

namespace gh {

namespace {

// 33 gives 64 / 32 * 32 = 64, while 32 stays 32.
int RoundUpTo32(int px) { return (px + 31) / 32 * 32; }

// False is the cautious answer: a surface with alpha that is not 4 bytes per pixel, or needs
// locking, is reported as not opaque without reading its pixels.
bool FullyOpaque(SDL_Surface* s) {
  if (!s->format->Amask) return true;
  if (s->format->BytesPerPixel != 4 || SDL_MUSTLOCK(s)) return false;
  const Uint32 mask = s->format->Amask;
  for (int y = 0; y < s->h; ++y) {
    // The pitch is in bytes and may include padding, so the row is found on a byte pointer before
    // the cast.
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x)
      if ((row[x] & mask) != mask) return false;
  }
  return true;
}

// A picture this large is rasterised in strips of about this many pixels.
constexpr int kStripPixels = 160 * 1024;

// Runs work(0) .. work(count - 1), side by side where threads are to be had.
template <class Work>
void RunSideBySide(int count, Work work) {
#ifdef __EMSCRIPTEN__
  for (int i = 0; i < count; ++i) work(i);
#else
  // hardware_concurrency may return 0 when it does not know, hence the floor of 1. The calling
  // thread is one of these, so 3 jobs on 8 cores start only 2 helpers.
  const int threads =
      std::min<int>({count, 8, static_cast<int>(std::max(1u, std::thread::hardware_concurrency()))});
  std::atomic<int> next{0};
  auto worker = [&] {
    // fetch_add hands each index to one thread only, and a thread that drew a short job simply
    // takes the next.
    for (int i; (i = next.fetch_add(1)) < count;) work(i);
  };
  std::vector<std::thread> helpers;
  for (int t = 1; t < threads; ++t) helpers.emplace_back(worker);
  worker();
  // The helpers use `next` and `work` on this stack frame, so they must end before it does.
  for (std::thread& h : helpers) h.join();
#endif
}

}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {
  IMG_Init(IMG_INIT_PNG);
  SDL_RendererInfo info;
  if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0) {
    int limit = std::min(info.max_texture_width, info.max_texture_height);
    // A renderer that reports 0 states no limit, and kMaxBucket stays in force.
    if (limit > 0) maxSide_ = std::min(maxSide_, limit);
    // A software renderer blends nothing it need not, and copies without
    // converting, when an opaque texture is in the window's own format.
    SDL_Window* window = SDL_RenderGetWindow(renderer_);
    SDL_Surface* screen =
        (info.flags & SDL_RENDERER_SOFTWARE) && window ? SDL_GetWindowSurface(window) : nullptr;
    if (screen && !screen->format->Amask && screen->format->BytesPerPixel == 4)
      opaqueFormat_ = screen->format->format;
  }
}

// Must run while the renderer still exists, because SDL destroys a renderer's textures along with
// it.
TextureCache::~TextureCache() { Clear(); }

void TextureCache::Clear() {
  for (auto& [path, e] : entries_) {
    if (e.texture) SDL_DestroyTexture(e.texture);
    for (Sized& s : e.sizes) SDL_DestroyTexture(s.texture);
  }
  entries_.clear();
  for (Wanted& w : collected_) SDL_FreeSurface(w.surface);
  collected_.clear();
  if (softSquare_) SDL_DestroyTexture(softSquare_);
  softSquare_ = nullptr;
}

int TextureCache::BucketSize(int px) {
  if (px <= 256) return std::max(32, RoundUpTo32(px));
  // The buckets run 256, 320, 416, 544 and so on, so 300 gives 320 and 330 gives 416. The step
  // after 3488 is 4384, which is why the result is capped once more.
  int bucket = 256;
  while (bucket < px && bucket < kMaxBucket) bucket = RoundUpTo32(static_cast<int>(std::ceil(bucket * 1.25)));
  return std::min(bucket, kMaxBucket);
}

int TextureCache::PixelsFor(float px) {
  // Written as a negation so that NaN, which fails every comparison, also gives 0. The limit is
  // tested before the cast below, since converting a huge float to int is undefined.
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
  // The entry is made before the file is tried, so a failure is remembered and not repeated every
  // frame. An SVG leaves `texture` null, which sends Get on to the sizes.
  Entry& e = entries_[sprite.path];
  const SpriteFile& file = LookUpSprite(sprite);
  e.failed = !file.readable;
  if (!e.failed && !file.svg) {
    SDL_Surface* s = LoadSpriteSurface(file, 0, 0);
    e.texture = s ? MakeTexture(s) : nullptr;
    e.failed = !e.texture;
  }
  return e;
}

// Takes ownership of the surface, which is freed whether or not a texture comes of it. If the
// conversion fails, the original surface is used.
SDL_Texture* TextureCache::MakeTexture(SDL_Surface* surface) {
  const bool opaque = FullyOpaque(surface);
  if (opaque && opaqueFormat_ && surface->format->format != opaqueFormat_) {
    if (SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, opaqueFormat_, 0)) {
      SDL_FreeSurface(surface);
      surface = converted;
    }
  }
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, surface);
  StampNewTexture(t);
  SDL_FreeSurface(surface);  // the renderer holds its own copy
  if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return t;
}

SDL_Texture* TextureCache::Find(Entry& e, int longer) {
  for (Sized& s : e.sizes)
    if (s.longer == longer) {
      // The stamp keeps a size in use from being dropped by EndFrame.
      s.lastUsed = frame_;
      return s.texture;
    }
  return nullptr;
}

// Called only when a size is lacking, so it counts sizes made, not draws. The 13th within the
// counting period switches the sprite to buckets: a wanted 300 then becomes 320.
int TextureCache::SizeToMake(Entry& e, int exactLonger) {
  if (frame_ - e.countingSince > kUnusedFrames) {
    e.countingSince = frame_;
    e.sizesMade = 0;
  }
  if (!e.changingSize && ++e.sizesMade > kExactSizes) e.changingSize = true;
  return e.changingSize ? std::min(BucketSize(exactLonger), maxSide_) : exactLonger;
}

// Consumes the surface. A failure marks the whole sprite, so Get returns null for it at every size
// until Clear.
SDL_Texture* TextureCache::Keep(const std::string& path, Entry& e, int longer, SDL_Surface* surface) {
  SDL_Texture* t = surface ? MakeTexture(surface) : nullptr;
  if (!t) {
    LogWarning("cannot rasterise sprite " + LookUpSprite({path}).fullPath + ": " + SDL_GetError());
    e.failed = true;
    return nullptr;
  }
  e.sizes.push_back({longer, t, frame_});
  return t;
}

SDL_Texture* TextureCache::Get(const AssetPath& sprite, int widthPx, int heightPx) {
  if (sprite.empty()) return nullptr;
  Entry& e = EntryFor(sprite);
  if (e.failed) return nullptr;
  if (e.texture) return e.texture;

  const SpriteFile& file = LookUpSprite(sprite);
  const SDL_Point n = file.nativeSize;
  // The longer side decides the size; the scale covers both wanted sides,
  // the shorter to within the pixel its rounding up added (else that pixel,
  // times the sprite's aspect, would make the texture wider than drawn).
  const bool wide = n.x >= n.y;
  // A 64x32 sprite wanted at 40x21 takes 20 for the height, so both sides ask for a scale of 0.625
  // and the longer side is 40. With 21 it would be 42, and the copy would need scaling.
  const int wantedX = wide ? widthPx : std::max(widthPx - 1, 0);
  const int wantedY = wide ? std::max(heightPx - 1, 0) : heightPx;
  float scale = std::max(static_cast<float>(wantedX) / std::max(n.x, 1),
                         static_cast<float>(wantedY) / std::max(n.y, 1));
  const int exact = std::clamp(PixelsFor(std::max(n.x, n.y) * scale), 1, maxSide_);
  // A sprite that stopped changing size (a window resized, then left) is
  // drawn at its own size again.
  if (e.changingSize && frame_ - e.countingSince > kUnusedFrames) e.changingSize = false;
  const int current = e.changingSize ? std::min(BucketSize(exact), maxSide_) : exact;
  if (SDL_Texture* t = Find(e, current)) return t;
  if (collecting_) {
    // Bitmaps do not get this far, as EntryFor loads them even while collecting. A sprite met
    // twice at one size is noted once.
    for (const Wanted& w : collected_)
      if (w.path == sprite.path && w.longer == current) return nullptr;
    collected_.push_back({sprite.path, SizeToMake(e, exact), nullptr});
    return nullptr;
  }
  ++misses_;
  const int longer = SizeToMake(e, exact);
  ++rasterisations_;
  return Keep(sprite.path, e, longer, LoadSpriteSurface(file, wide ? longer : 0, wide ? 0 : longer));
}

void TextureCache::StartCollecting() { collecting_ = true; }

// Works in three passes: plan the jobs, run them on threads, then make the textures. Only the
// middle pass leaves the calling thread, since SDL's renderer is not to be used from others.
void TextureCache::RasteriseCollected() {
  collecting_ = false;
  if (collected_.empty()) return;
  // Each wanted texture is one job, or a job per strip when it is large.
  struct Job {
    size_t wanted;
    int firstRow, rows;  // rows 0: the whole picture
  };
  std::vector<Job> jobs;
  std::vector<std::optional<std::string>> texts(collected_.size());
  for (size_t i = 0; i < collected_.size(); ++i) {
    Wanted& w = collected_[i];
    const SpriteFile& file = LookUpSprite({w.path});
    const SDL_Point n = file.nativeSize;
    const SDL_Point px = n.x >= n.y ? SvgPixelSize(n, w.longer) : SDL_Point{0, 0};
    // 1024x512 is 524288 pixels, which gives 3 strips. A sprite taller than wide has px 0 here and
    // is drawn whole.
    const int strips = px.x > 0 ? std::min(8, px.x * px.y / kStripPixels) : 0;
    if (strips >= 2) texts[i] = ReadSpriteText(file);
    if (texts[i] && (w.surface = RasterCache::User().Find(*texts[i], w.longer, 0))) {
      texts[i].reset();  // drawn on an earlier run
      continue;
    }
    if (texts[i]) w.surface = SDL_CreateRGBSurfaceWithFormat(0, px.x, px.y, 32, SDL_PIXELFORMAT_RGBA32);
    // No surface means a small picture, unreadable text or a failed allocation; each becomes one
    // job for the whole picture.
    if (!w.surface) {
      jobs.push_back({i, 0, 0});
      continue;
    }
    for (int s = 0; s < strips; ++s) {
      // Multiplying before dividing makes the strips meet without gaps: 100 rows in 3 strips start
      // at 0, 33 and 66 and end at 100.
      const int first = px.y * s / strips, last = px.y * (s + 1) / strips;
      jobs.push_back({i, first, last - first});
    }
  }
  std::vector<char> stripFailed(collected_.size(), 0);
  RunSideBySide(static_cast<int>(jobs.size()), [&](int j) {
    const Job& job = jobs[static_cast<size_t>(j)];
    Wanted& w = collected_[job.wanted];
    const SpriteFile& file = LookUpSprite({w.path});
    const bool wide = file.nativeSize.x >= file.nativeSize.y;
    if (job.rows == 0)
      w.surface = LoadSpriteSurface(file, wide ? w.longer : 0, wide ? 0 : w.longer);
    else if (!RasteriseSvgRows(*texts[job.wanted], w.longer, job.firstRow, job.rows, w.surface))
      stripFailed[job.wanted] = 1;  // each job its own byte
  });
  for (size_t i = 0; i < collected_.size(); ++i) {
    Wanted& w = collected_[i];
    const SpriteFile& file = LookUpSprite({w.path});
    if (stripFailed[i]) {  // cut wrongly after all: the whole picture at once
      SDL_FreeSurface(w.surface);
      w.surface = LoadSpriteSurface(file, w.longer, 0);
    } else if (texts[i]) {
      // A picture found in the raster cache had its text reset above, so it is not stored again.
      RasterCache::User().Store(*texts[i], w.longer, 0, w.surface);
    }
    ++rasterisations_;
    ++misses_;
    Keep(w.path, entries_[w.path], w.longer, w.surface);
    // Keep has already freed the surface, so the pointer must not be used again.
    w.surface = nullptr;
  }
  collected_.clear();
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
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < kSide; ++x) {
      float edge = std::min({x + 0.5f, kSide - x - 0.5f, y + 0.5f, kSide - y - 0.5f}) / (kSide * 0.25f);
      float a = std::clamp(edge, 0.0f, 1.0f);
      // A smooth curve instead of a straight ramp: halfway down the square, alpha is 2 at x = 0,
      // 151 at x = 4 and 255 from x = 8.
      row[x] = SDL_MapRGBA(s->format, 255, 255, 255, static_cast<Uint8>(a * a * (3 - 2 * a) * 255));
    }
  }
  softSquare_ = MakeTexture(s);
  return softSquare_;
}

void TextureCache::EndFrame() {
  ++frame_;
  missesLastFrame_ = misses_;
  misses_ = 0;
  // Sweeping only every 300 frames lets an unused size live for 300 to 599 frames: last drawn in
  // frame 10, it survives the sweep at 300 and goes at 600. Callers must therefore not hold on to
  // a texture from Get across frames.
  if (frame_ % kUnusedFrames != 0) return;
  for (auto& [path, e] : entries_)
    std::erase_if(e.sizes, [this](const Sized& s) {
      if (frame_ - s.lastUsed < kUnusedFrames) return false;
      SDL_DestroyTexture(s.texture);
      return true;
    });
}

}  // namespace gh
