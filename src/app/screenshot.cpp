/*
 * Produces PNG files by two routes, each reporting failure on stderr and returning false. One
 * copies a live renderer's pixels through a temporary surface; the other has the world rendered
 * into a canvas, which then saves itself.
 */
#include "app/screenshot.h"

#include <SDL_image.h>

#include <iostream>

#include "platform/core/world.h"
#include "platform/render/png_file.h"
#include "platform/render/render_system.h"
#include "platform/render/software_canvas.h"

namespace gh {

bool SaveRendererPng(SDL_Renderer* renderer, const std::string& path) {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) {
    std::cerr << "gravehill: no picture for the screenshot: " << SDL_GetError() << "\n";
    return false;
  }
  // The read below asks for this same pixel format, so the two must change together or the colours
  // would come out wrong.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    std::cerr << "gravehill: no memory for the screenshot: " << SDL_GetError() << "\n";
    return false;
  }
  bool ok =
      SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels, surface->pitch) == 0;
  if (!ok) {
    std::cerr << "gravehill: cannot read the frame back: " << SDL_GetError() << "\n";
  } else if (std::string error; !WritePng(surface, path, error)) {
    std::cerr << "gravehill: cannot write the screenshot " << path << ": " << error << "\n";
    ok = false;
  }
  // A failed read or write also arrives here instead of returning early, so the surface is freed
  // on both outcomes.
  SDL_FreeSurface(surface);
  return ok;
}

bool SaveCanvasScreenshot(World& world, SoftwareCanvas& canvas, const std::string& path) {
  if (!canvas.ok()) {
    std::cerr << "gravehill: cannot draw the screenshot: " << SDL_GetError() << "\n";
    return false;
  }
  // Rendering comes after the ok() check and before SavePng, which writes what was just drawn.
  world.System<RenderSystem>().Render(canvas.renderer(), canvas.width(), canvas.height());
  std::string error;
  if (!canvas.SavePng(path, error)) {
    std::cerr << "gravehill: cannot write the screenshot " << path << ": " << error << "\n";
    return false;
  }
  return true;
}

}  // namespace gh
