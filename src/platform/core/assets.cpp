#include "platform/core/assets.h"

#include <cstdlib>
#include <filesystem>

namespace gh {

namespace fs = std::filesystem;

namespace {
// An installed game keeps its assets in <prefix>/share/gravehill beside
// <prefix>/bin/gravehill, or, as Debian's package lays it out, in
// /usr/share/games/gravehill beside /usr/games/gravehill; a build tree reads
// them from its own assets folder, where the build writes the generated
// content beside links to the sprites.
std::string InstalledBesideBinary() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec || exe.empty()) return {};
  const fs::path prefix = exe.parent_path() / "..";
  for (const fs::path& shared : {prefix / "share" / "gravehill", prefix / "share" / "games" / "gravehill"}) {
    const fs::path folder = shared.lexically_normal();
    if (fs::is_directory(folder / "scenes", ec)) return folder.string();
  }
  return {};
}

std::string& Root() {
  static std::string root = [] {
    if (const char* env = std::getenv("GRAVEHILL_ASSETS"); env && *env) return std::string(env);
    if (std::string installed = InstalledBesideBinary(); !installed.empty()) return installed;
    return std::string(GH_ASSETS_DIR);
  }();
  return root;
}
}  // namespace

const std::string& AssetRoot() { return Root(); }
void SetAssetRoot(std::string root) { Root() = std::move(root); }

std::optional<std::string> ResolveAsset(const std::string& relative) {
  // A NUL ends the name the system opens early, past the check: "a/../..\0"
  // passes as a name inside the assets and opens the folder above them.
  if (relative.empty() || relative.find('\0') != std::string::npos) return std::nullopt;
  fs::path p(relative);
  if (p.is_absolute() || p.has_root_name()) return std::nullopt;
  fs::path normal = p.lexically_normal();
  if (normal.empty() || *normal.begin() == "..") return std::nullopt;
  return (fs::path(AssetRoot()) / normal).string();
}

}  // namespace gh

namespace gh {

bool StaysInsideAssets(std::string_view relative) {
  if (relative.empty() || relative.front() == '/' || relative.find('\0') != std::string_view::npos)
    return false;
  // Without a "." or ".." part nothing can climb out: the common case, with
  // no path made.
  bool dotted = false;
  for (size_t start = 0; start <= relative.size();) {
    size_t end = relative.find('/', start);
    if (end == std::string_view::npos) end = relative.size();
    std::string_view part = relative.substr(start, end - start);
    if (part == "." || part == "..") dotted = true;
    start = end + 1;
  }
  return !dotted || ResolveAsset(std::string(relative)).has_value();
}

}  // namespace gh
