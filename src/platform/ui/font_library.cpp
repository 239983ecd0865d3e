/*
 * Locates the two label font files once, then opens and keeps one handle per pixel size and
 * weight. Get looks through the open fonts first; a miss runs the file search if it has not run
 * yet, starts SDL_ttf on demand, then opens and stores the font. The library owns the handles, and
 * a later Get may close them all, so a caller should use a handle at once and not keep it.
 */
#include "platform/ui/font_library.h"

#include <filesystem>
#include <system_error>

#include "platform/core/assets.h"
#include "platform/text/log.h"

namespace gh {

namespace {
constexpr const char* kRegularFile = "DejaVuSans.ttf";
constexpr const char* kBoldFile = "DejaVuSans-Bold.ttf";
// Labels come in a handful of sizes; past this many the cache starts over.
constexpr size_t kMaxOpenFonts = 24;

const char* const kFixedFolders[] = {
    "/usr/share/fonts/truetype/dejavu",  // Debian, Ubuntu (fonts-dejavu-core)
    "/usr/share/fonts/dejavu-sans-fonts", "/usr/share/fonts/dejavu", "/usr/share/fonts/TTF",
    "/usr/local/share/fonts"};
const char* const kSearchRoots[] = {"/usr/share/fonts", "/usr/local/share/fonts"};

bool IsFile(const std::filesystem::path& p) {
  // The error_code overload makes a missing or unreadable path count as no file instead of
  // throwing.
  std::error_code ec;
  return std::filesystem::is_regular_file(p, ec);
}
}  // namespace

std::string FontLibrary::FindFontFile(const std::string& fileName) {
  if (auto bundled = ResolveAsset("fonts/" + fileName); bundled && IsFile(*bundled)) return *bundled;
  for (const char* folder : kFixedFolders)
    if (auto p = std::filesystem::path(folder) / fileName; IsFile(p)) return p.string();
  for (const char* root : kSearchRoots) {
    std::error_code ec;
    auto options = std::filesystem::directory_options::skip_permission_denied;
    // A missing root sets ec, so the loop never starts; an error midway ends the walk of this root
    // only.
    for (auto it = std::filesystem::recursive_directory_iterator(root, options, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
      if (it->path().filename() == fileName && IsFile(it->path())) return it->path().string();
  }
  return "";
}

// Leaves both paths set or both empty, which is why Get tests only the regular one. The search is
// marked done first, so a failed one is not repeated.
void FontLibrary::FindFiles() {
  searched_ = true;
  regularPath_ = FindFontFile(kRegularFile);
  boldPath_ = FindFontFile(kBoldFile);
  if (regularPath_.empty() && boldPath_.empty()) {
    LogWarning(std::string("no font for labels: ") + kRegularFile +
               " is in neither assets/fonts nor the system font folders (install fonts-dejavu-core); "
               "text is not drawn");
    warned_ = true;
    return;
  }
  if (boldPath_.empty()) {
    LogWarning(std::string(kBoldFile) + " not found; bold labels use the regular font");
    boldPath_ = regularPath_;
  }
  if (regularPath_.empty()) regularPath_ = boldPath_;
}

TTF_Font* FontLibrary::Get(int pixelSize, bool bold) {
  for (const Entry& e : fonts_)
    if (e.pixelSize == pixelSize && e.bold == bold) return e.font;
  if (!searched_) FindFiles();
  if (regularPath_.empty()) return nullptr;
  if (!ttfStarted_) {
    if (TTF_Init() != 0) {
      if (!warned_) LogWarning(std::string("cannot start the font renderer: ") + TTF_GetError());
      warned_ = true;
      return nullptr;
    }
    ttfStarted_ = true;
  }
  const std::string& path = bold ? boldPath_ : regularPath_;
  TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
  if (!font) {
    if (!warned_) LogWarning("cannot open the font " + path + ": " + TTF_GetError());
    warned_ = true;
    return nullptr;
  }
  // The new font is not in the list yet, so it survives the purge: a 25th size closes the 24
  // others and leaves one entry.
  if (fonts_.size() >= kMaxOpenFonts) CloseAll();
  fonts_.push_back({pixelSize, bold, font});
  return font;
}

void FontLibrary::CloseAll() {
  for (const Entry& e : fonts_) TTF_CloseFont(e.font);
  fonts_.clear();
}

FontLibrary::~FontLibrary() {
  CloseAll();
  // Fonts have to be closed before SDL_ttf shuts down.
  if (ttfStarted_) TTF_Quit();
}

}  // namespace gh
