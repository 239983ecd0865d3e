#pragma once
// Rasterised sprites kept on disk between runs, so a window's second start
// copies the garage's pictures from a file instead of drawing every SVG again
// (the larger half of its start-up). An entry is found by the sprite's text
// and the size it is drawn at, so a sprite that changes is simply drawn again
// under a new name; an entry that is short, foreign or damaged reads as
// missing and is written anew.
//
// The folder is $XDG_CACHE_HOME/gravehill/sprites (~/.cache/... when that is
// not set); without either there is no cache and every sprite is drawn.
#include <SDL.h>

#include <string>

namespace gh {

class RasterCache {
 public:
  // A cache in `folder`; an empty one keeps nothing.
  explicit RasterCache(std::string folder) : folder_(std::move(folder)) {}
  // The cache in the user's cache folder, as the environment names it now.
  static RasterCache User() { return RasterCache(UserFolder()); }
  static std::string UserFolder();

  // The picture of `svgText` drawn to fit widthPx x heightPx, as an RGBA32
  // surface the caller frees; null when the cache holds no sound copy.
  SDL_Surface* Find(const std::string& svgText, int widthPx, int heightPx) const;
  // Keeps `picture` (RGBA32) for the next Find with the same text and size.
  // Safe from several threads at once; failures are silent (a cache).
  void Store(const std::string& svgText, int widthPx, int heightPx, const SDL_Surface* picture) const;

  const std::string& folder() const { return folder_; }
  // The file an entry lives in.
  std::string PathFor(const std::string& svgText, int widthPx, int heightPx) const;

 private:
  std::string folder_;
};

}  // namespace gh
