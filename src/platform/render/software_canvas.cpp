/*
 * Gives a software renderer a 32-bit surface to draw into, and reads that surface back as single
 * colours or as a PNG. Both readers flush the renderer first, since SDL may still hold queued
 * draws that have not reached the pixels.
 */
#include "platform/render/software_canvas.h"

#include <SDL_image.h>

#include "platform/render/png_file.h"

namespace gh {

SoftwareCanvas::SoftwareCanvas(int width, int height) {
  // Surfaces and the software renderer need no video subsystem.
  SDL_Init(0);
  IMG_Init(IMG_INIT_PNG);
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
}

// The renderer draws into the surface, so it has to go first.
SoftwareCanvas::~SoftwareCanvas() {
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

SDL_Color SoftwareCanvas::PixelAt(int x, int y) const {
  SDL_Color c{0, 0, 0, 0};
  // Outside the picture, or without a surface, the answer is transparent black.
  if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return c;
  if (renderer_) SDL_RenderFlush(renderer_);
  const auto* row = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
  Uint32 pixel;
  SDL_memcpy(&pixel, row + x * 4, sizeof pixel);
  SDL_GetRGBA(pixel, surface_->format, &c.r, &c.g, &c.b, &c.a);
  return c;
}

bool SoftwareCanvas::SavePng(const std::string& path, std::string& error) const {
  if (!surface_) {
    error = "no picture";
    return false;
  }
  if (renderer_) SDL_RenderFlush(renderer_);
  return WritePng(surface_, path, error);
}

}  // namespace gh
