#pragma once
// What the game knows about a sprite file before drawing it: whether it can be
// read, whether it is an SVG (rasterised at any size) or a PNG, and its own
// size in pixels. Looked up once per file and remembered; an unreadable file
// gets one warning.
#include <SDL.h>

#include <optional>
#include <string>

#include "platform/core/field_traits.h"

namespace gh {

struct SpriteFile {
  bool readable = false;
  bool svg = false;
  SDL_Point nativeSize{0, 0};  // SVG: its width and height (or viewBox); PNG: pixels
  std::string fullPath;
  std::string assetRoot;  // the assets folder it was looked up in
};

const SpriteFile& LookUpSprite(const AssetPath& sprite);

// An SVG's size in pixels as its root tag gives it: width and height in whole
// pixels, a side left out taken from the viewBox, or the viewBox alone.
// Nothing when the tag says it otherwise (other units, fractions), so the
// caller can let the rasteriser measure it.
std::optional<SDL_Point> SvgSizeFromText(const std::string& text);

// Reads the file into a surface: an SVG rasterised to fit widthPx x heightPx
// keeping its shape (0 for either: follow the other; both 0: native size).
SDL_Surface* LoadSpriteSurface(const SpriteFile& file, int widthPx, int heightPx);

}  // namespace gh
