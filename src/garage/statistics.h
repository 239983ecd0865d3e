#pragma once
// The player's statistics, kept in the store beside the progress: totals
// over every race, the best single feats, and the cash earned and spent.
// A race's figures are written with its result, in the caller's batch, so a
// kill keeps all of them or none; a restart of the game keeps them, as it
// keeps the achievements they earn.
#include <array>
#include <cstddef>
#include <cstdint>

namespace gh {

enum class Stat : size_t {
  kRaces,
  kFinishes,
  kDistance,  // metres
  kZombies,
  kObstacles,
  kShots,
  kFlips,
  kLongestAir,   // milliseconds
  kLongestJump,  // metres
  kCashEarned,
  kCashSpent,
  kMostFlipsInOneJump,
  kMostZombiesInOneRace,
  kReplaysFinished,  // finishes of a map finished before
  kCount
};
constexpr size_t kStatCount = static_cast<size_t>(Stat::kCount);

// The store's name of a statistic ("races", "longest_air_ms").
const char* StatName(Stat stat);

// One race's figures, as its result is saved.
struct RaceRecord {
  bool finished = false;
  bool replayedFinish = false;  // finished a map the campaign had already passed
  int32_t distance = 0;
  int32_t zombies = 0;
  int32_t obstacles = 0;
  int32_t shots = 0;
  int32_t flips = 0;
  int32_t mostFlipsInOneJump = 0;
  float longestAirSeconds = 0;
  float longestJumpMetres = 0;
  int32_t income = 0;
};

class Statistics {
 public:
  static int32_t Get(Stat stat);
  static std::array<int32_t, kStatCount> All();
  // Adds a race's figures to the totals and keeps the best feats; the caller
  // holds the batch that saves them with the race's result.
  static void RecordRace(const RaceRecord& race);
  // A purchase's price, saved with the purchase.
  static void RecordSpending(int32_t price);

 private:
  static void Add(Stat stat, int32_t amount);
  static void Raise(Stat stat, int32_t value);
};

}  // namespace gh
