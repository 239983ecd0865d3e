#pragma once
// Drawing the cache's textures as cheaply as the renderer allows: a texture
// rasterised for the rectangle it fills is copied at whole pixels without
// scaling, and an opaque one (kept in the window's format by a software
// renderer) without blending.
#include <SDL.h>

namespace gh {

// Sets the texture's alpha for the next draw and its blending: none when the
// texture has no transparency and nothing of it shows through.
void SetTextureAlpha(SDL_Texture* texture, Uint8 alpha);

// Whether a copy into `dest` would be one texture pixel to one screen pixel
// (the texture is within a pixel or so of its size).
bool CopiesUnscaled(SDL_Texture* texture, const SDL_FRect& dest);

// Copies the whole texture into `dest`: centred on it at whole pixels and at
// the texture's own size when CopiesUnscaled, else scaled to it.
void DrawTexture(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_FRect& dest);

}  // namespace gh
