#pragma once
// The game's progression data: the thirty maps in play order, their levels,
// the layout and colour of the upgrades' level marks, and the upgrade levels
// bought as the store keeps them. The upgrades themselves (ids, marks,
// starting levels, prices, what a level gives) are the car's upgrade table.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "vehicle/upgrade_table.h"

namespace gh {

constexpr int kMapCount = 30;  // a stored map index of 30 means every map is done
constexpr int kMapsPerLevel = 3;
constexpr int kLevelCount = kMapCount / kMapsPerLevel;
constexpr int kMaxMarks = 8;           // level marks an option can show
constexpr size_t kMapLevelLength = 8;  // "Level_04" of "Level_04_02"

// "Level_01_01" .. "Level_10_03".
const std::array<std::string, kMapCount>& MapList();
// 1..10 for map indices 0..29 (11 for the finished index 30).
int32_t LevelNumber(int32_t mapIndex);
// The level key under which a map's purchases are kept: its first eight characters.
std::string MapLevelOf(const std::string& sceneName);
// Where a scene stands in the play order, 0 to 29; -1 for a scene off the list.
int32_t MapIndexOfScene(const std::string& sceneName);
// The saved map index after the map `played` (its place in the play order,
// -1 off the list) was finished: one further only when the finished map is
// the one the index names, so a replayed earlier map or a map started out of
// turn never skips one not yet played.
int32_t MapIndexAfterFinish(int32_t saved, int32_t played);

// Horizontal positions of the eight marks, 18 apart and centred on 0.
inline constexpr std::array<int16_t, kMaxMarks> kMarkPositions = {-63, -45, -27, -9, 9, 27, 45, 63};
inline constexpr Color kOrangeColor{1.0f, 0.4375f, 0.4140625f, 1.0f};
inline constexpr Color kUnfilledMarkColor{1, 1, 1, 1};
// Where mark i of an option with n marks sits, so the n marks centre on 0.
int32_t MarkPosition(int32_t mark, int32_t markCount);

// The price shown for an option at level `active`: none once the row has no
// entry for it.
std::optional<int16_t> NextPrice(const std::vector<int16_t>& row, int32_t active);
// Whether the next level can be bought at all (cash aside).
bool CanRaise(const std::vector<int16_t>& row, int32_t levels, int32_t active);

// An option's bought level for a level key, as every reader must see it: the
// starting level while nothing is stored, and a stored value outside 0 up to
// the option's highest level (a damaged or hand-edited store) read as the
// nearest bound, with a warning naming the key.
int32_t StoredOptionLevel(const std::string& mapLevel, int32_t optionId);

}  // namespace gh
