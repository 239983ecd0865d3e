#pragma once
// Sprites from assets/sprites: SVG rasterised at the pixel size it is drawn
// at, PNG loaded once. A sprite whose drawn size keeps changing (a zoom, a
// growing sprite) is rasterised at size buckets instead, so it does not
// rasterise every frame. Textures are cached per renderer.
//
// Drawn at their own size, textures are copied without scaling, which on
// SDL's software renderer is several times cheaper than a scaled copy; there
// a texture without transparency is also kept in the window's own pixel
// format, so it is copied (and mapped onto terrain) without blending.
#include <SDL.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/field_traits.h"

namespace gh {

class TextureCache {
 public:
  explicit TextureCache(SDL_Renderer* renderer);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // A texture of the sprite for drawing at about widthPx x heightPx; null
  // (with one warning per file) when the file cannot be read, and null while
  // collecting (below).
  SDL_Texture* Get(const AssetPath& sprite, int widthPx, int heightPx);
  // The sprite's own size in its file (SVG viewBox or PNG pixels); 0x0 if unreadable.
  SDL_Point NativeSize(const AssetPath& sprite);
  SDL_Renderer* renderer() const { return renderer_; }
  void Clear();

  // A frame that meets many sprites at once (the first of a scene) learns
  // what it needs by drawing once while collecting: Get notes each texture it
  // lacks instead of making it. RasteriseCollected then rasterises them all
  // side by side, a large picture in strips, and makes their textures.
  void StartCollecting();
  void RasteriseCollected();

  // A white square whose alpha fades towards its edges (particles without a sprite).
  SDL_Texture* SoftSquare();
  // Called once per rendered frame: textures of sizes not drawn for a while
  // are let go, so a long zoom does not pile up rasterisations.
  void EndFrame();
  // Textures the last frame had to make.
  int missesLastFrame() const { return missesLastFrame_; }

  // The rasterised size for a changing one: multiples of 32 px up to 256,
  // then steps of 1.25x (rounded up to 32), at most kMaxBucket.
  static int BucketSize(int px);
  // A wanted size in pixels as a whole number for Get: rounded up and at most
  // kMaxBucket (a larger one is drawn from the largest bucket anyway); 0 for
  // NaN or less.
  static int PixelsFor(float px);
  static constexpr int kMaxBucket = 4096;
  static constexpr long long kUnusedFrames = 300;
  // Sizes of one sprite rasterised within kUnusedFrames frames before it is
  // taken to be changing size and goes over to buckets (for at least
  // kUnusedFrames frames).
  static constexpr int kExactSizes = 12;

  int rasterisations() const { return rasterisations_; }  // SVG rasterisations so far
  size_t textureCount() const;

 private:
  struct Sized {
    int longer = 0;  // the sprite's longer side in pixels
    SDL_Texture* texture = nullptr;
    long long lastUsed = 0;
  };
  struct Entry {
    bool failed = false;
    SDL_Texture* texture = nullptr;  // PNG: the one texture
    std::vector<Sized> sizes;        // SVG: one per size in use
    bool changingSize = false;       // drawn at buckets
    int sizesMade = 0;               // since countingSince
    long long countingSince = 0;
  };
  struct Wanted {
    std::string path;
    int longer = 0;
    SDL_Surface* surface = nullptr;
  };
  Entry& EntryFor(const AssetPath& sprite);
  SDL_Texture* Find(Entry& e, int longer);
  int SizeToMake(Entry& e, int exactLonger);
  SDL_Texture* MakeTexture(SDL_Surface* surface);
  SDL_Texture* Keep(const std::string& path, Entry& e, int longer, SDL_Surface* surface);

  SDL_Renderer* renderer_;
  int maxSide_ = kMaxBucket;  // the renderer's largest texture
  // The window's pixel format on a software renderer, for opaque textures; 0 elsewhere.
  Uint32 opaqueFormat_ = 0;
  std::unordered_map<std::string, Entry> entries_;
  SDL_Texture* softSquare_ = nullptr;
  long long frame_ = 0;
  int rasterisations_ = 0;
  int misses_ = 0, missesLastFrame_ = 0;
  bool collecting_ = false;
  std::vector<Wanted> collected_;
};

}  // namespace gh
