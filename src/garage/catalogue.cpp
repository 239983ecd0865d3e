/*
 * Turns map indices, scene names and option levels into one another and applies the progression
 * rules to them. The functions keep no state apart from the map list, which is built once on first
 * use.
 */
#include "garage/catalogue.h"

#include <algorithm>

#include "garage/shared_prefs.h"
#include "platform/text/log.h"

namespace gh {

namespace {
// Padding keeps the level key at a fixed eight characters: 4 gives "04", 10 stays "10".
std::string TwoDigits(int n) {
  std::string digits = std::to_string(n);
  if (n < 10) digits.insert(digits.begin(), '0');
  return digits;
}
}  // namespace

const std::array<std::string, kMapCount>& MapList() {
  static const std::array<std::string, kMapCount> maps = [] {
    std::array<std::string, kMapCount> list;
    // Index 10 gives 10 / 3 + 1 = 4 and 10 % 3 + 1 = 2, so "Level_04_02".
    for (int i = 0; i < kMapCount; ++i)
      list[i] = "Level_" + TwoDigits(i / kMapsPerLevel + 1) + "_" + TwoDigits(i % kMapsPerLevel + 1);
    return list;
  }();
  return maps;
}

int32_t LevelNumber(int32_t mapIndex) { return mapIndex / kMapsPerLevel + 1; }

std::string MapLevelOf(const std::string& sceneName) { return sceneName.substr(0, kMapLevelLength); }

int32_t MapIndexOfScene(const std::string& sceneName) {
  const auto& maps = MapList();
  const auto found = std::find(maps.begin(), maps.end(), sceneName);
  return found == maps.end() ? -1 : static_cast<int32_t>(found - maps.begin());
}

int32_t MapIndexAfterFinish(int32_t saved, int32_t played) {
  return played >= 0 && played == saved && saved < kMapCount ? saved + 1 : saved;
}

int32_t MarkPosition(int32_t mark, int32_t markCount) {
  // Three marks shift by 9 * 5 = 45, so they land on -18, 0 and 18. The mark index is not checked
  // here.
  return kMarkPositions[mark] + 9 * (kMaxMarks - markCount);
}

std::optional<int16_t> NextPrice(const std::vector<int16_t>& row, int32_t active) {
  if (active < 0 || active >= static_cast<int32_t>(row.size())) return std::nullopt;
  return row[active];
}

bool CanRaise(const std::vector<int16_t>& row, int32_t levels, int32_t active) {
  // Both limits count: a row may hold more prices than the option has levels.
  return NextPrice(row, active).has_value() && active < levels;
}

int32_t StoredOptionLevel(const std::string& mapLevel, int32_t optionId) {
  const int32_t initial = IsOptionId(optionId) ? Upgrade(optionId).initialLevel : 0;
  const int32_t stored = SharedPrefs::GetOption(mapLevel, optionId, initial);
  const int32_t level = std::clamp(stored, 0, MaxOptionLevel(optionId));
  // The store itself is left as it was, so the warning comes again on the next read.
  if (level != stored)
    LogWarning("saved progress: " + SharedPrefs::OptionKey(mapLevel, optionId) + " holds " +
               std::to_string(stored) + ", outside 0 to " + std::to_string(MaxOptionLevel(optionId)) +
               "; read as " + std::to_string(level));
  return level;
}

}  // namespace gh
