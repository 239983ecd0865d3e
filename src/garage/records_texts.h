#pragma once
// The captions of the player's records in the six languages: the garage's
// map list, the statistics and achievements panels, the stunts shown in a
// race and the toast of an achievement just earned.
#include <array>
#include <cstddef>

#include "platform/text/language.h"

namespace gh {

// The map list: its title, the caption over the level numbers, the word
// before a best distance, and the mark of the map to play next.
struct MapListTexts {
  const char* title;
  const char* level;
  const char* best;
  const char* next;
};
const MapListTexts& MapListCaptions(Language language);

// The statistics in the order the panel shows them.
enum class Statistic : size_t {
  kRaces,
  kFinishes,
  kDistance,
  kZombies,
  kObstacles,
  kShots,
  kFlips,
  kLongestAir,
  kLongestJump,
  kCashEarned,
  kCashSpent,
  kCount
};
constexpr size_t kStatisticCount = static_cast<size_t>(Statistic::kCount);

// The statistics panel: its title, a caption per statistic, the heading of
// the maps' best distances, and the two tabs that switch between the panels.
struct StatisticsTexts {
  const char* title;
  std::array<const char*, kStatisticCount> rows;
  const char* bestDistances;
  const char* statisticsTab;
  const char* achievementsTab;
};
const StatisticsTexts& StatisticsCaptions(Language language);

// A stunt's caption in the race, shown above its figure.
struct StuntTexts {
  const char* flip;
  const char* doubleFlip;  // two or more turns in one jump; the figure says how many
  const char* airTime;
  const char* longJump;
};
const StuntTexts& StuntCaptions(Language language);

// The achievements panel's title, its count of earned ones ("earned"), and
// the toast's heading.
struct AchievementPanelTexts {
  const char* title;
  const char* earned;
  const char* toast;
};
const AchievementPanelTexts& AchievementPanelCaptions(Language language);

}  // namespace gh
