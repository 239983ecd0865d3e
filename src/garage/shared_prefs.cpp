/*
 * Keeps the game's progress as named 32-bit integers in the store that GameStore() returns. The
 * getters go to the store on each call and pass a default for a key that is absent; no progress
 * value is cached here. The Add methods are a read, a capped sum and a write. Keys fall into
 * families told apart by their prefix or suffix, and the new-game wipe uses those prefixes to pick
 * the statistics and achievements it writes back.
 */
#include "garage/shared_prefs.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "garage/catalogue.h"
#include "platform/store/key_value_store.h"
#include "platform/text/log.h"
#include "settings/settings_store.h"

namespace gh {

namespace {
// These strings are the names inside existing saves: after a change to one, its getter no longer
// finds the old value and returns the default.
constexpr const char* kCash = "cash";
constexpr const char* kMapIndex = "map_index";
constexpr const char* kRewardedCount = "rewarded_ad_show_count";
constexpr const char* kCarShownLevel = "car_shown_level";
// Shared by the getters, the setters and IsRecordKey, so whatever is written under either prefix
// also survives DeleteAllPrefs.
constexpr const char* kStatPrefix = "stats.";
constexpr const char* kAchievementPrefix = "achievements.";

// Searching backwards from position 0 can match only at the start, so the rest of the key is not
// scanned.
bool StartsWith(const std::string& key, const char* prefix) { return key.rfind(prefix, 0) == 0; }

// Sums of saved values stop at the 32-bit limits: a wrapped sum would turn a
// fortune into a debt, or a count of adverts watched into a negative one.
int32_t SaturatingAdd(int32_t a, int32_t b) {
  // Widened before adding, because overflow of a signed 32-bit sum is undefined: 2147483000 + 1000
  // makes 2147484000 here and is returned as 2147483647.
  const int64_t sum = static_cast<int64_t>(a) + b;
  return static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}
}  // namespace

int32_t SharedPrefs::GetCash() { return GameStore().GetInt(kCash, 0); }
void SharedPrefs::SetCash(int32_t cash) { GameStore().SetInt(kCash, cash); }

int32_t SharedPrefs::GetCarShownLevel() { return GameStore().GetInt(kCarShownLevel, 1); }
void SharedPrefs::SetCarShownLevel(int32_t level) { GameStore().SetInt(kCarShownLevel, level); }
// A negative amount takes cash away; only the 32-bit limits bound the result, not zero.
void SharedPrefs::AddCash(int32_t cash) { SetCash(SaturatingAdd(GetCash(), cash)); }

// A damaged or hand-edited store may hold any number here; every reader gets
// the nearest valid index, and the log says so once per stored value.
int32_t SharedPrefs::GetMapIndex() {
  // Holds the last bad number reported, for the whole run: reading it again stays quiet, while a
  // different bad number is logged.
  static std::optional<int32_t> warnedAbout;
  const int32_t stored = GameStore().GetInt(kMapIndex, 0);
  // The upper bound is kMapCount itself, so callers can get that value back and must not use it
  // unchecked as an index into the maps. A stored -3 reads as 0; the store keeps the -3.
  const int32_t index = std::clamp(stored, 0, kMapCount);
  if (index != stored && warnedAbout != stored) {
    warnedAbout = stored;
    LogWarning(std::string("saved progress: ") + kMapIndex + " holds " + std::to_string(stored) +
               ", outside 0 to " + std::to_string(kMapCount) + "; read as " + std::to_string(index));
  }
  return index;
}
void SharedPrefs::SetMapIndex(int32_t mapIndex) { GameStore().SetInt(kMapIndex, mapIndex); }

std::string SharedPrefs::OptionKey(const std::string& mapLevel, int32_t optionId) {
  // "Level_01" with option 3 gives "Level_01_3".
  return mapLevel + "_" + std::to_string(optionId);
}

int32_t SharedPrefs::GetOption(const std::string& mapLevel, int32_t optionId, int32_t defaultOptionLevel) {
  return GameStore().GetInt(OptionKey(mapLevel, optionId), defaultOptionLevel);
}

void SharedPrefs::SetOption(const std::string& mapLevel, int32_t optionId, int32_t optionLevel) {
  GameStore().SetInt(OptionKey(mapLevel, optionId), optionLevel);
}

int32_t SharedPrefs::GetRewardedAdShowCount() { return GameStore().GetInt(kRewardedCount, 0); }
void SharedPrefs::SetRewardedAdShowCount(int32_t count) { GameStore().SetInt(kRewardedCount, count); }
void SharedPrefs::AddToRewardedAdShowCount(int32_t add) {
  SetRewardedAdShowCount(SaturatingAdd(GetRewardedAdShowCount(), add));
}

// A new game keeps the player's settings, statistics and achievements: they
// are written back in the same commit as the deletion, so no crash can lose them.
void SharedPrefs::DeleteAllPrefs() {
  KeyValueStore& store = GameStore();
  const std::string helpSeen = SettingsStore::Key(SettingsStore::kHelpSeen);
  // The entries to keep are copied out first, as they could not be read back after the wipe.
  std::vector<std::pair<std::string, int32_t>> kept;
  for (const auto& [key, value] : store.All())
    if ((SettingsStore::IsKey(key) && key != helpSeen) || IsRecordKey(key)) kept.emplace_back(key, value);
  // Must be open before DeleteAll and stay in scope through the last SetInt, or the wipe and the
  // restored entries would not share one commit.
  StoreBatch batch(store);
  store.DeleteAll();
  for (const auto& [key, value] : kept) store.SetInt(key, value);
}

std::string SharedPrefs::BestDistanceKey(const std::string& sceneName) {
  return "best_distance." + sceneName;
}
int32_t SharedPrefs::GetBestDistance(const std::string& sceneName) {
  return GameStore().GetInt(BestDistanceKey(sceneName), 0);
}
void SharedPrefs::SetBestDistance(const std::string& sceneName, int32_t distance) {
  GameStore().SetInt(BestDistanceKey(sceneName), distance);
}

int32_t SharedPrefs::GetBestDistanceDate(const std::string& roadName) {
  // The date has a key of its own, so SetBestDistance leaves it alone and a caller that needs both
  // must write both.
  return GameStore().GetInt("best_date." + roadName, 0);
}
void SharedPrefs::SetBestDistanceDate(const std::string& roadName, int32_t date) {
  GameStore().SetInt("best_date." + roadName, date);
}

// Returned as stored, negative numbers included; Statistics::Get is what raises those to 0.
int32_t SharedPrefs::GetStat(const std::string& name) { return GameStore().GetInt(kStatPrefix + name, 0); }
void SharedPrefs::SetStat(const std::string& name, int32_t value) {
  GameStore().SetInt(kStatPrefix + name, value);
}
int32_t SharedPrefs::GetAchievement(const std::string& id) {
  return GameStore().GetInt(kAchievementPrefix + id, 0);
}
void SharedPrefs::SetAchievement(const std::string& id, int32_t earned) {
  GameStore().SetInt(kAchievementPrefix + id, earned);
}
bool SharedPrefs::IsRecordKey(const std::string& key) {
  return StartsWith(key, kStatPrefix) || StartsWith(key, kAchievementPrefix);
}

}  // namespace gh
