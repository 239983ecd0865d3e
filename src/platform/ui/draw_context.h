#pragma once
// What a control needs to draw itself: the renderer, the sprite and font
// caches, and the mapping from canvas coordinates to output pixels.
#include <SDL.h>

#include "platform/core/transform.h"
#include "platform/core/type_registry.h"
#include "platform/render/texture_cache.h"

namespace gh {

class FontLibrary;

struct UiDrawContext {
  SDL_Renderer* renderer;
  TextureCache& textures;
  FontLibrary& fonts;
  Affine canvasToScreen;
  float canvasScale;
};

}  // namespace gh
