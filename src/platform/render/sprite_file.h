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

// Reads the file into a surface: an SVG (its dashed strokes drawn solid)
// rasterised to fit widthPx x heightPx keeping its shape (0 for either:
// follow the other; both 0: native size).
SDL_Surface* LoadSpriteSurface(const SpriteFile& file, int widthPx, int heightPx);

// Rasterising a large SVG in strips, side by side: rows [firstRow, firstRow +
// rowCount) of the picture drawn `widthPx` wide, copied into those rows of
// `target` (RGBA32, the whole picture's size, see SvgPixelSize). False when
// the picture cannot be cut (a frame the game does not read itself).
bool RasteriseSvgRows(const std::string& text, int widthPx, int firstRow, int rowCount, SDL_Surface* target);
// The surface an SVG of `nativeSize` rasterises to when drawn `widthPx` wide.
SDL_Point SvgPixelSize(SDL_Point nativeSize, int widthPx);
// An SVG's text as it is drawn (dashed strokes solid); nothing for a PNG or
// an unreadable file.
std::optional<std::string> ReadSpriteText(const SpriteFile& file);

}  // namespace gh
