#pragma once
// A picture in memory with a software renderer drawing into it: headless
// frames, screenshots, tests and benchmarks. Needs no display. Keep it alive
// longer than any world that drew into it, so textures go before the renderer.
#include <SDL.h>

#include <string>

namespace gh {

class SoftwareCanvas {
 public:
  SoftwareCanvas(int width, int height);
  ~SoftwareCanvas();
  SoftwareCanvas(const SoftwareCanvas&) = delete;
  SoftwareCanvas& operator=(const SoftwareCanvas&) = delete;

  bool ok() const { return renderer_ != nullptr; }
  SDL_Renderer* renderer() const { return renderer_; }
  SDL_Surface* surface() const { return surface_; }
  int width() const { return surface_ ? surface_->w : 0; }
  int height() const { return surface_ ? surface_->h : 0; }
  // The colour at a pixel after drawing (alpha included).
  SDL_Color PixelAt(int x, int y) const;
  // Writes the picture as a PNG; false with SDL's reason in `error`.
  bool SavePng(const std::string& path, std::string& error) const;

 private:
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

}  // namespace gh
