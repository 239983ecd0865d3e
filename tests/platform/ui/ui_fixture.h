#pragma once
// Small canvases built in code, and a software renderer to look at their pixels.
#include <SDL.h>

#include <memory>

#include "platform/render/texture_cache.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_system.h"

namespace gh::test {

// A control of type T on a new object under `parent`, at `position` from its anchor.
template <class T = RectControl>
T& AddControl(World& world, const char* name, SceneObject* parent, Vec2 position, Vec2 size) {
  SceneObject& o = world.Create(name, parent);
  o.transform().SetLocalPosition({position.x, position.y, 0});
  T& control = o.Add<T>();
  control.size = size;
  return control;
}

inline SceneObject& AddCanvas(World& world, const char* name = "Canvas", int sortingOrder = 0) {
  SceneObject& o = world.Create(name);
  o.Add<Canvas>().sortingOrder = sortingOrder;
  return o;
}

// An output of w x h pixels drawn by the software renderer.
class SoftwareFrame {
 public:
  SoftwareFrame(int w, int h)
      : surface_(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)),
        renderer_(SDL_CreateSoftwareRenderer(surface_)),
        textures_(std::make_unique<TextureCache>(renderer_)) {}
  ~SoftwareFrame() {
    textures_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }
  SoftwareFrame(const SoftwareFrame&) = delete;
  SoftwareFrame& operator=(const SoftwareFrame&) = delete;

  // Clears to black and draws the user interface alone.
  void Draw(UiSystem& ui, const Viewport& viewport) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    ui.Draw(renderer_, *textures_, viewport);
    SDL_RenderFlush(renderer_);
  }

  SDL_Color Pixel(int x, int y) const {
    Uint32 p = static_cast<const Uint32*>(surface_->pixels)[y * (surface_->pitch / 4) + x];
    SDL_Color c;
    SDL_GetRGBA(p, surface_->format, &c.r, &c.g, &c.b, &c.a);
    return c;
  }
  // The bounds of the non-black pixels (w = 0 when there are none), in the
  // whole frame or in a band of it.
  SDL_Rect InkBounds() const { return InkBounds({0, 0, surface_->w, surface_->h}); }
  SDL_Rect InkBounds(SDL_Rect within) const {
    int x0 = surface_->w, y0 = surface_->h, x1 = -1, y1 = -1;
    const int top = std::max(0, within.y), bottom = std::min(surface_->h, within.y + within.h);
    const int left = std::max(0, within.x), right = std::min(surface_->w, within.x + within.w);
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) {
        SDL_Color c = Pixel(x, y);
        if (c.r + c.g + c.b == 0) continue;
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
      }
    return x1 < 0 ? SDL_Rect{0, 0, 0, 0} : SDL_Rect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
  }

  SDL_Renderer* renderer() const { return renderer_; }
  TextureCache& textures() { return *textures_; }

 private:
  SDL_Surface* surface_;
  SDL_Renderer* renderer_;
  std::unique_ptr<TextureCache> textures_;
};

}  // namespace gh::test
