#pragma once
// Sprites from assets/sprites: SVG rasterised at the pixel size the current
// zoom needs (rounded up to a size bucket so zooming does not rasterise every
// frame), PNG loaded once. Textures are cached per renderer.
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
  // (with one warning per file) when the file cannot be read.
  SDL_Texture* Get(const AssetPath& sprite, int widthPx, int heightPx);
  // The sprite's own size in its file (SVG viewBox or PNG pixels); 0x0 if unreadable.
  SDL_Point NativeSize(const AssetPath& sprite);
  SDL_Renderer* renderer() const { return renderer_; }
  void Clear();

  // A white square whose alpha fades towards its edges (particles without a sprite).
  SDL_Texture* SoftSquare();
  // Called once per rendered frame: textures of sizes not drawn for a while
  // are let go, so a long zoom does not pile up rasterisations.
  void EndFrame();

  // The rasterised size for a wanted one: multiples of 32 px up to 256, then
  // steps of 1.25x (rounded up to 32), at most kMaxBucket.
  static int BucketSize(int px);
  // A wanted size in pixels as a whole number for Get: rounded up and at most
  // kMaxBucket (a larger one is drawn from the largest bucket anyway); 0 for
  // NaN or less.
  static int PixelsFor(float px);
  static constexpr int kMaxBucket = 4096;
  static constexpr long long kUnusedFrames = 300;

  int rasterisations() const { return rasterisations_; }  // SVG rasterisations so far
  size_t textureCount() const;

 private:
  struct Sized {
    int bucket = 0;  // of the sprite's longer side
    SDL_Texture* texture = nullptr;
    long long lastUsed = 0;
  };
  struct Entry {
    bool failed = false;
    SDL_Texture* texture = nullptr;  // PNG: the one texture
    std::vector<Sized> sizes;        // SVG: one per bucket in use
  };
  Entry& EntryFor(const AssetPath& sprite);
  SDL_Texture* MakeTexture(SDL_Surface* surface);
  SDL_Texture* Rasterise(const AssetPath& sprite, int bucket);

  SDL_Renderer* renderer_;
  int maxSide_ = kMaxBucket;  // the renderer's largest texture
  std::unordered_map<std::string, Entry> entries_;
  SDL_Texture* softSquare_ = nullptr;
  long long frame_ = 0;
  int rasterisations_ = 0;
};

}  // namespace gh
