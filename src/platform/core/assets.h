#pragma once
// Where the game's files live: $GRAVEHILL_ASSETS, else share/gravehill beside
// an installed binary, else the build tree's assets (--assets sets it too).
// Every asset path in a scene is relative to the assets folder and must stay
// inside it.
#include <optional>
#include <string>
#include <string_view>

namespace gh {

const std::string& AssetRoot();
void SetAssetRoot(std::string root);

// The full path of an asset, or nothing when `relative` is absolute, empty or
// climbs out of the assets folder.
std::optional<std::string> ResolveAsset(const std::string& relative);
// Whether ResolveAsset(relative) gives a path, without making it (a scene
// checks hundreds of asset paths).
bool StaysInsideAssets(std::string_view relative);

}  // namespace gh
