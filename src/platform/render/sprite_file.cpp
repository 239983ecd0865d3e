#include "platform/render/sprite_file.h"

#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/core/assets.h"
#include "platform/core/file_read.h"
#include "platform/render/raster_cache.h"
#include "platform/text/log.h"

namespace gh {

namespace {

bool EndsWithSvg(const std::string& path) {
  if (path.size() < 4) return false;
  std::string ext = path.substr(path.size() - 4);
  for (char& ch : ext) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return ext == ".svg";
}

// The root <svg> tag's text, without its "<svg" and ">"; empty when none.
std::string_view RootSvgTag(const std::string& text) {
  size_t open = text.find("<svg");
  if (open == std::string::npos) return {};
  size_t close = text.find('>', open);
  if (close == std::string::npos) return {};
  return std::string_view(text).substr(open, close - open);
}

// The value of an attribute of the tag (which starts with "<svg"), if given.
std::optional<std::string_view> Attribute(std::string_view tag, std::string_view name) {
  for (size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
    char before = tag[at - 1];  // the tag starts with "<svg", so at > 0
    size_t quote = at + name.size() + 1;
    if (before != ' ' && before != '\t' && before != '\n' && before != '\r') continue;
    if (quote >= tag.size() || tag[quote - 1] != '=' || (tag[quote] != '"' && tag[quote] != '\'')) continue;
    size_t end = tag.find(tag[quote], quote + 1);
    if (end == std::string_view::npos) return std::nullopt;
    return tag.substr(quote + 1, end - quote - 1);
  }
  return std::nullopt;
}

// A whole number of pixels ("160" or "160px"); nothing for anything else
// (fractions and other units, whose rounding is the rasteriser's to decide).
std::optional<int> WholePixels(std::string_view v) {
  if (v.size() > 2 && v.substr(v.size() - 2) == "px") v.remove_suffix(2);
  int n = 0;
  auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
  if (ec != std::errc() || end != v.data() + v.size() || n <= 0) return std::nullopt;
  return n;
}

// The viewBox's four numbers when all are whole and its size is positive.
std::optional<std::array<int, 4>> ViewBoxNumbers(std::string_view box) {
  std::array<int, 4> numbers{};
  const char* at = box.data();
  const char* end = box.data() + box.size();
  for (int& n : numbers) {
    while (at < end && (*at == ' ' || *at == ',')) ++at;
    auto [next, ec] = std::from_chars(at, end, n);
    if (ec != std::errc()) return std::nullopt;
    at = next;
  }
  if (at != end || numbers[2] <= 0 || numbers[3] <= 0) return std::nullopt;
  return numbers;
}

std::optional<SDL_Point> ViewBoxSize(std::string_view box) {
  std::optional<std::array<int, 4>> n = ViewBoxNumbers(box);
  if (!n) return std::nullopt;
  return SDL_Point{(*n)[2], (*n)[3]};
}

}  // namespace

std::optional<SDL_Point> SvgSizeFromText(const std::string& text) {
  std::string_view tag = RootSvgTag(text);
  if (tag.empty()) return std::nullopt;
  auto width = Attribute(tag, "width"), height = Attribute(tag, "height");
  auto box = Attribute(tag, "viewBox");
  std::optional<SDL_Point> fromBox = box ? ViewBoxSize(*box) : std::nullopt;
  if (!width && !height) return fromBox;
  // A missing side follows the view box, as the rasteriser does.
  std::optional<int> w = width ? WholePixels(*width) : (fromBox ? std::optional(fromBox->x) : std::nullopt);
  std::optional<int> h = height ? WholePixels(*height) : (fromBox ? std::optional(fromBox->y) : std::nullopt);
  if (!w || !h) return std::nullopt;
  return SDL_Point{*w, *h};
}

namespace {

// Whether the root <svg> tag gives a width and height or a viewBox.
bool SvgDeclaresSize(const std::string& text) {
  std::string_view tag = RootSvgTag(text);
  return !tag.empty() && (Attribute(tag, "viewBox") || (Attribute(tag, "width") && Attribute(tag, "height")));
}

// Sprites are ours and small; this only keeps a stray huge file out of memory.
constexpr size_t kMaxSvgBytes = size_t{16} << 20;

// The rasteriser cuts a dashed stroke into pieces and, where a piece ends
// near a corner of the path, reads memory it never wrote: the picture then
// changes from one drawing to the next (a dashed ring came out a filled
// square). Dashed strokes are drawn solid instead; the dash lists are renamed
// to an attribute the rasteriser ignores, in attributes and styles alike.
constexpr std::string_view kDashes = "stroke-dasharray";
constexpr std::string_view kDashesIgnored = "data-dasharray";

bool DrawDashesSolid(std::string& text) {
  bool found = false;
  for (size_t at = text.find(kDashes); at != std::string::npos; at = text.find(kDashes, at)) {
    text.replace(at, kDashes.size(), kDashesIgnored);
    found = true;
  }
  return found;
}

// Reads an SVG's text as it is drawn (dashes solid; `dashed` says whether it
// had any); on failure says why through IMG_GetError.
std::optional<std::string> ReadSvgText(const std::string& path, bool* dashed = nullptr) {
  std::string text, why;
  if (ReadWholeFile(path, kMaxSvgBytes, text, why)) {
    const bool found = DrawDashesSolid(text);
    if (dashed) *dashed = found;
    return text;
  }
  IMG_SetError("%s", why.c_str());
  return std::nullopt;
}

// Rasterises an SVG's text to fit widthPx x heightPx (0 for either: follow
// the other; both 0: native size).
SDL_Surface* RasteriseSvg(const std::string& text, int widthPx, int heightPx) {
  // SDL_image leaks a little on an SVG without a size, and such a file could
  // not be drawn anyway: refuse it here.
  if (!SvgDeclaresSize(text)) {
    IMG_SetError("%s", "not an SVG image with a width and height or a viewBox");
    return nullptr;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
  SDL_Surface* s = rw ? IMG_LoadSizedSVG_RW(rw, widthPx, heightPx) : nullptr;
  if (rw) SDL_RWclose(rw);
  return s;
}

// The sprite's pixels: a PNG read from its file, an SVG rasterised from its
// text, read by the caller (nothing when that read failed).
SDL_Surface* LoadSurface(const SpriteFile& file, const std::optional<std::string>& svgText, int widthPx,
                         int heightPx) {
  if (!file.svg) return IMG_Load(file.fullPath.c_str());
  if (!svgText) return nullptr;
  const RasterCache cache = RasterCache::User();
  if (SDL_Surface* kept = cache.Find(*svgText, widthPx, heightPx)) return kept;
  SDL_Surface* drawn = RasteriseSvg(*svgText, widthPx, heightPx);
  cache.Store(*svgText, widthPx, heightPx, drawn);
  return drawn;
}

SpriteFile Inspect(const AssetPath& sprite) {
  SpriteFile f;
  f.assetRoot = AssetRoot();
  std::optional<std::string> full = ResolveAsset(sprite.path);
  if (!full) {
    LogWarning("sprite \"" + sprite.path + "\" is not a path inside the assets folder");
    return f;
  }
  f.fullPath = *full;
  f.svg = EndsWithSvg(f.fullPath);
  // An SVG's size is in its own text: no need to rasterise it just to learn it.
  bool dashed = false;
  std::optional<std::string> text = f.svg ? ReadSvgText(f.fullPath, &dashed) : std::nullopt;
  if (dashed) LogWarning("sprite " + f.fullPath + ": its dashed strokes are drawn solid");
  if (text)
    if (std::optional<SDL_Point> size = SvgSizeFromText(*text)) {
      f.readable = true;
      f.nativeSize = *size;
      return f;
    }
  // Otherwise the rasteriser measures it, from the text already read.
  SDL_Surface* s = LoadSurface(f, text, 0, 0);
  if (!s) {
    LogWarning("cannot read sprite " + f.fullPath + ": " + IMG_GetError());
    return f;
  }
  f.readable = true;
  f.nativeSize = {s->w, s->h};
  SDL_FreeSurface(s);
  return f;
}

}  // namespace

const SpriteFile& LookUpSprite(const AssetPath& sprite) {
  // Looked up again when the assets folder moves (tests point it elsewhere).
  static std::unordered_map<std::string, SpriteFile> known;
  auto it = known.find(sprite.path);
  if (it == known.end()) it = known.emplace(sprite.path, SpriteFile{}).first;
  if (it->second.assetRoot != AssetRoot()) it->second = Inspect(sprite);
  return it->second;
}

SDL_Surface* LoadSpriteSurface(const SpriteFile& file, int widthPx, int heightPx) {
  if (file.fullPath.empty()) return nullptr;
  return LoadSurface(file, file.svg ? ReadSvgText(file.fullPath) : std::nullopt, widthPx, heightPx);
}

namespace {

// The root tag without the attributes that place the picture.
std::string TagWithoutFrame(std::string_view tag) {
  std::string out(tag);
  for (const char* name : {"width", "height", "viewBox"}) {
    std::optional<std::string_view> value = Attribute(out, name);
    if (!value) continue;
    // From the space before the name to the closing quote.
    const size_t valueAt = static_cast<size_t>(value->data() - out.data());
    const size_t start = valueAt - std::strlen(name) - 3;
    out.erase(start, valueAt + value->size() + 1 - start);
  }
  return out;
}

}  // namespace

bool RasteriseSvgRows(const std::string& text, int widthPx, int firstRow, int rowCount, SDL_Surface* target) {
  std::string_view tag = RootSvgTag(text);
  std::optional<SDL_Point> size = SvgSizeFromText(text);
  if (tag.empty() || !size || widthPx <= 0 || rowCount <= 0 || Attribute(tag, "preserveAspectRatio"))
    return false;
  std::array<int, 4> box{0, 0, size->x, size->y};
  if (std::optional<std::string_view> b = Attribute(tag, "viewBox")) {
    std::optional<std::array<int, 4>> n = ViewBoxNumbers(*b);
    if (!n) return false;
    box = *n;
  }
  // The rows' strip of the picture, in the root's units and in the view box's,
  // at the scale the whole picture is drawn at.
  const float scale = static_cast<float>(widthPx) / static_cast<float>(size->x);
  const double top = firstRow / static_cast<double>(scale), height = rowCount / static_cast<double>(scale);
  const double boxPerUnit = static_cast<double>(box[3]) / size->y;
  char frame[160];
  std::snprintf(frame, sizeof frame, " width=\"%d\" height=\"%.9g\" viewBox=\"%d %.9g %d %.9g\"", size->x,
                height, box[0], box[1] + top * boxPerUnit, box[2], height * boxPerUnit);
  const size_t open = static_cast<size_t>(tag.data() - text.data());
  std::string strip = text.substr(0, open) + TagWithoutFrame(tag) + frame + text.substr(open + tag.size());
  SDL_Surface* rows = RasteriseSvg(strip, widthPx, 0);
  if (!rows) return false;
  const int copyRows = std::min({rowCount, rows->h, target->h - firstRow});
  const int rowBytes = std::min(rows->w, target->w) * 4;
  for (int y = 0; y < copyRows; ++y)
    std::memcpy(static_cast<Uint8*>(target->pixels) + (firstRow + y) * target->pitch,
                static_cast<const Uint8*>(rows->pixels) + y * rows->pitch, static_cast<size_t>(rowBytes));
  SDL_FreeSurface(rows);
  return true;
}

SDL_Point SvgPixelSize(SDL_Point nativeSize, int widthPx) {
  // As the rasteriser works it out, in single precision.
  const float scale = static_cast<float>(widthPx) / static_cast<float>(nativeSize.x);
  return {static_cast<int>(std::ceil(static_cast<float>(nativeSize.x) * scale)),
          static_cast<int>(std::ceil(static_cast<float>(nativeSize.y) * scale))};
}

std::optional<std::string> ReadSpriteText(const SpriteFile& file) {
  if (!file.svg || file.fullPath.empty()) return std::nullopt;
  return ReadSvgText(file.fullPath);
}

}  // namespace gh
