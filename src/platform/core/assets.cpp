#include "platform/core/assets.h"

#include <cstdlib>
#include <filesystem>

namespace gh {

namespace {
std::string& Root() {
  static std::string root = [] {
    if (const char* env = std::getenv("GRAVEHILL_ASSETS"); env && *env) return std::string(env);
    return std::string(GH_SOURCE_DIR) + "/assets";
  }();
  return root;
}
}  // namespace

const std::string& AssetRoot() { return Root(); }
void SetAssetRoot(std::string root) { Root() = std::move(root); }

std::optional<std::string> ResolveAsset(const std::string& relative) {
  namespace fs = std::filesystem;
  if (relative.empty()) return std::nullopt;
  fs::path p(relative);
  if (p.is_absolute() || p.has_root_name()) return std::nullopt;
  fs::path normal = p.lexically_normal();
  if (normal.empty() || *normal.begin() == "..") return std::nullopt;
  return (fs::path(AssetRoot()) / normal).string();
}

}  // namespace gh
