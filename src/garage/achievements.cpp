/*
 * Decides which achievements have been reached and queues them for announcement. Check compares
 * each goal with the saved map index or a statistic, saves the newly earned ones through
 * SharedPrefs and appends their list positions to a queue. TakeAnnouncement hands these out in the
 * order they were queued. The saved flag, not the queue, is what stops an achievement from being
 * earned twice.
 */
#include "garage/achievements.h"

#include <algorithm>

#include "garage/shared_prefs.h"

namespace gh {

namespace {
constexpr Color kBronze{0.8f, 0.52f, 0.3f, 1};
constexpr Color kSilver{0.78f, 0.8f, 0.86f, 1};
constexpr Color kGold{1.0f, 0.78f, 0.23f, 1};

// Rows on the map index carry Stat::kCount as a filler, which Check doesn't use as an index.
constexpr std::array<Achievement, kAchievementCount> kList = {{
    {"first_race", false, Stat::kRaces, 1, "sprites/wheel_1.svg", kBronze},
    {"first_finish", false, Stat::kFinishes, 1, "sprites/flag.svg", kBronze},
    {"level_1", true, Stat::kCount, 3, "sprites/icon_level.svg", kBronze},
    {"level_5", true, Stat::kCount, 15, "sprites/tombstone.svg", kSilver},
    {"all_maps", true, Stat::kCount, 30, "sprites/trophy.svg", kGold},
    {"zombies_100", false, Stat::kZombies, 100, "sprites/zombie_head.svg", kBronze},
    {"zombies_1000", false, Stat::kZombies, 1000, "sprites/zombie2_head.svg", kGold},
    {"rampage", false, Stat::kMostZombiesInOneRace, 20, "sprites/explosion.svg", kSilver},
    {"crates_50", false, Stat::kObstacles, 50, "sprites/crate.svg", kBronze},
    {"shots_100", false, Stat::kShots, 100, "sprites/icon_gun.svg", kSilver},
    {"first_flip", false, Stat::kFlips, 1, "sprites/glyph_flip.svg", kBronze},
    {"double_flip", false, Stat::kMostFlipsInOneJump, 2, "sprites/glyph_flip.svg", kGold},
    {"flips_50", false, Stat::kFlips, 50, "sprites/glyph_flip.svg", kSilver},
    {"air_2s", false, Stat::kLongestAir, 2000, "sprites/glyph_air.svg", kBronze},
    {"air_4s", false, Stat::kLongestAir, 4000, "sprites/glyph_air.svg", kGold},
    {"long_jump", false, Stat::kLongestJump, 60, "sprites/glyph_jump.svg", kSilver},
    {"distance_50k", false, Stat::kDistance, 50000, "sprites/icon_fuel.svg", kSilver},
    {"cash_5000", false, Stat::kCashEarned, 5000, "sprites/icon_cash.svg", kGold},
    {"first_upgrade", false, Stat::kCashSpent, 1, "sprites/icon_engine.svg", kBronze},
    {"old_haunts", false, Stat::kReplaysFinished, 1, "sprites/best_flag.svg", kSilver},
}};

// Earned in this run and not yet shown; never more than the list.
std::array<int32_t, kAchievementCount> announcements{};
// Entries from announced up to queued are still waiting to be shown.
size_t announced = 0, queued = 0;
}  // namespace

const std::array<Achievement, kAchievementCount>& AchievementList() { return kList; }

bool Achievements::Earned(size_t index) {
  return index < kAchievementCount && SharedPrefs::GetAchievement(kList[index].id) > 0;
}

void Achievements::Check() {
  const std::array<int32_t, kStatCount> stats = Statistics::All();
  const int32_t mapIndex = SharedPrefs::GetMapIndex();
  for (size_t i = 0; i < kAchievementCount; ++i) {
    const Achievement& a = kList[i];
    const int32_t value = a.onMapIndex ? mapIndex : stats[static_cast<size_t>(a.stat)];
    // With a longest air of 2500, air_2s (2000) passes and air_4s (4000) is skipped.
    if (value < a.goal || Earned(i)) continue;
    SharedPrefs::SetAchievement(a.id, 1);
    // The flag is already saved, so a full queue would cost only the toast.
    if (queued < announcements.size()) announcements[queued++] = static_cast<int32_t>(i);
  }
}

int32_t Achievements::TakeAnnouncement() {
  if (announced >= queued) {
    // Once drained, both return to 0 so the array fills from its start again.
    announced = queued = 0;
    return -1;
  }
  return announcements[announced++];
}

// Drops waiting toasts for good: their flags stay saved, so Check won't queue them again.
void Achievements::ClearAnnouncements() { announced = queued = 0; }

}  // namespace gh
