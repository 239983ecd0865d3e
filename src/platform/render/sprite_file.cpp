#include "platform/render/sprite_file.h"

#include <SDL_image.h>

#include <cctype>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/core/assets.h"
#include "platform/text/log.h"

namespace gh {

namespace {

bool EndsWithSvg(const std::string& path) {
  if (path.size() < 4) return false;
  std::string ext = path.substr(path.size() - 4);
  for (char& ch : ext) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return ext == ".svg";
}

// Whether the root <svg> tag gives a width and height or a viewBox.
bool SvgDeclaresSize(const std::string& text) {
  size_t open = text.find("<svg");
  if (open == std::string::npos) return false;
  size_t close = text.find('>', open);
  if (close == std::string::npos) return false;
  std::string_view tag(text.data() + open, close - open);
  auto has = [&](std::string_view attribute) {
    for (size_t at = tag.find(attribute); at != std::string_view::npos; at = tag.find(attribute, at + 1)) {
      char before = tag[at - 1];  // the tag starts with "<svg", so at > 0
      if (before == ' ' || before == '\t' || before == '\n' || before == '\r') return true;
    }
    return false;
  };
  return has("viewBox=") || (has("width=") && has("height="));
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
  SDL_Surface* s = LoadSpriteSurface(f, 0, 0);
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
  if (!file.svg) return IMG_Load(file.fullPath.c_str());
  std::ifstream in(file.fullPath, std::ios::binary);
  if (!in) {
    IMG_SetError("%s", "cannot open the file");
    return nullptr;
  }
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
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

}  // namespace gh
