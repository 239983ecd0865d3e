/*
 * Turns a finished race or a purchase into lasting figures, stored through SharedPrefs. Each
 * statistic is either a running total, changed by Add, or a best feat, changed by Raise, and both
 * start from the stored value. Neither can lower a figure, and reads treat a negative stored
 * number as 0.
 */
#include "garage/statistics.h"

#include <algorithm>
#include <cmath>

#include "garage/shared_prefs.h"

namespace gh {

namespace {
// Indexed by Stat, so the order must match the enum. The names are also part of the store keys: a
// renamed one starts again from 0.
constexpr std::array<const char*, kStatCount> kNames = {"races",
                                                        "finishes",
                                                        "distance_m",
                                                        "zombies",
                                                        "obstacles",
                                                        "shots",
                                                        "flips",
                                                        "longest_air_ms",
                                                        "longest_jump_m",
                                                        "cash_earned",
                                                        "cash_spent",
                                                        "most_flips_in_one_jump",
                                                        "most_zombies_in_one_race",
                                                        "replays_finished"};

// Rounds down and limits the value before the cast, as converting an out-of-range float to an
// integer is undefined. The limit of 2.0e9 lies below INT32_MAX, which a float cannot hold
// exactly.
int32_t Whole(float value) { return static_cast<int32_t>(std::clamp(std::floor(value), 0.0f, 2.0e9f)); }
}  // namespace

const char* StatName(Stat stat) { return kNames[static_cast<size_t>(stat)]; }

int32_t Statistics::Get(Stat stat) { return std::max(0, SharedPrefs::GetStat(StatName(stat))); }

std::array<int32_t, kStatCount> Statistics::All() {
  std::array<int32_t, kStatCount> all{};
  for (size_t i = 0; i < kStatCount; ++i) all[i] = Get(static_cast<Stat>(i));
  return all;
}

void Statistics::Add(Stat stat, int32_t amount) {
  // Zero or negative amounts write nothing, so the sum below needs only an upper limit.
  if (amount <= 0) return;
  const int64_t sum = static_cast<int64_t>(Get(stat)) + amount;
  SharedPrefs::SetStat(StatName(stat), static_cast<int32_t>(std::min<int64_t>(sum, INT32_MAX)));
}

void Statistics::Raise(Stat stat, int32_t value) {
  // An equal value is not written again, and since Get is at least 0, neither is a zero or
  // negative one.
  if (value > Get(stat)) SharedPrefs::SetStat(StatName(stat), value);
}

void Statistics::RecordRace(const RaceRecord& race) {
  Add(Stat::kRaces, 1);
  if (race.finished) Add(Stat::kFinishes, 1);
  if (race.replayedFinish) Add(Stat::kReplaysFinished, 1);
  Add(Stat::kDistance, race.distance);
  Add(Stat::kZombies, race.zombies);
  Add(Stat::kObstacles, race.obstacles);
  Add(Stat::kShots, race.shots);
  Add(Stat::kFlips, race.flips);
  Add(Stat::kCashEarned, race.income);
  // Seconds become whole milliseconds: 1.2345 s is kept as 1234.
  Raise(Stat::kLongestAir, Whole(race.longestAirSeconds * 1000.0f));
  Raise(Stat::kLongestJump, Whole(race.longestJumpMetres));
  Raise(Stat::kMostFlipsInOneJump, race.mostFlipsInOneJump);
  // The same count that was added to the zombie total above also competes as the best single race.
  Raise(Stat::kMostZombiesInOneRace, race.zombies);
}

void Statistics::RecordSpending(int32_t price) { Add(Stat::kCashSpent, price); }

}  // namespace gh
