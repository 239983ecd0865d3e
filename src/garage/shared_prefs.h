#pragma once
// The saved progress: cash, the next map, the bought option levels of each
// level and the rewarded-advert count; beside them each map's best distance,
// the statistics and the achievements. The only place progress keys are
// formed; the player's settings keep theirs in settings/settings_store.h.
#include <cstdint>
#include <string>

namespace gh {

class SharedPrefs {
 public:
  static int32_t GetCash();
  static void SetCash(int32_t cash);
  static void AddCash(int32_t cash);

  static int32_t GetMapIndex();
  static void SetMapIndex(int32_t mapIndex);

  // Option levels are kept per level key ("Level_01") and option id (1..6).
  static int32_t GetOption(const std::string& mapLevel, int32_t optionId, int32_t defaultOptionLevel);
  static void SetOption(const std::string& mapLevel, int32_t optionId, int32_t optionLevel);
  static std::string OptionKey(const std::string& mapLevel, int32_t optionId);

  // The highest level whose car the garage has shown off (1 while nothing is stored).
  static int32_t GetCarShownLevel();
  static void SetCarShownLevel(int32_t level);

  static int32_t GetRewardedAdShowCount();
  static void SetRewardedAdShowCount(int32_t count);
  static void AddToRewardedAdShowCount(int32_t add);

  // Starts the game over: every key goes but the player's settings, and of
  // those the help seen goes too, so the new game's first race shows it.
  static void DeleteAllPrefs();

  // Each map's best run, under a name of its own ("best_distance.Level_01_01"):
  // the dot keeps it apart from the option keys.
  static int32_t GetBestDistance(const std::string& sceneName);
  static void SetBestDistance(const std::string& sceneName, int32_t distance);
  static std::string BestDistanceKey(const std::string& sceneName);
  // The day (yyyymmdd, UTC) a best distance that lasts a day was driven on
  // ("best_date.Endless_Daily"); 0 while none is kept.
  static int32_t GetBestDistanceDate(const std::string& roadName);
  static void SetBestDistanceDate(const std::string& roadName, int32_t date);

  // The player's statistics and achievements ("stats.races",
  // "achievements.first_flip"): kept, like the settings, when the game is
  // started over.
  static int32_t GetStat(const std::string& name);
  static void SetStat(const std::string& name, int32_t value);
  static int32_t GetAchievement(const std::string& id);
  static void SetAchievement(const std::string& id, int32_t earned);
  static bool IsRecordKey(const std::string& key);
};

}  // namespace gh
