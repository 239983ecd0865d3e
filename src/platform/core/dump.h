#pragma once
// The world as a JSON document: the contract that end-to-end tests and tools
// read. Keep its names stable. The one header of the game's own that brings
// the JSON library in: include it only where a whole dump is written or read.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/world.h"

namespace gh {

using StoreEntries = std::vector<std::pair<std::string, int32_t>>;

json DumpWorld(const World& world, const StoreEntries& store);
json DumpObject(const SceneObject& object);

}  // namespace gh
