#pragma once
// The car's six upgrade options in one table: each option's id and name, how
// many levels the garage shows, the level it starts at, what each level costs,
// and what a level gives the car in a race. The garage sells from it, the race
// controller loads the car from it, the car and the buy panel work a level's
// figures out from it, and the benches buy from it as a player would.
//
// Ids run 1 boost, 2 engine, 3 wheel, 4 gun, 5 fuel, 6 defense, as the store
// keeps them and the race applies them; every per-option array is indexed by
// id minus one.
#include <array>
#include <cstdint>
#include <vector>

namespace gh {

constexpr int kOptionCount = 6;
namespace option {
inline constexpr int32_t kBoost = 1, kEngine = 2, kWheel = 3, kGun = 4, kFuel = 5, kDefense = 6;
}  // namespace option

constexpr int kMaxPriceCount = 8;  // the longest price row

struct UpgradeOption {
  int32_t id;
  const char* name;      // as reports and benches name it
  int16_t marks;         // level marks the garage shows, also the upper bound on the level
  int32_t initialLevel;  // the level every reader of the store assumes while nothing is bought
  // Entry k, in dollars, buys level k + 1; only the first priceCount are prices.
  std::array<int16_t, kMaxPriceCount> prices;
  int32_t priceCount;
};

// Engine, wheel and fuel start at level 1, so their first price, 0, is never charged.
inline constexpr std::array<UpgradeOption, kOptionCount> kUpgrades = {{
    {option::kBoost, "boost", 8, 0, {100, 120, 140, 160, 180, 200, 220, 240}, 8},
    {option::kEngine, "engine", 5, 1, {0, 200, 240, 280, 320, 360, 400, 440}, 8},
    {option::kWheel, "wheel", 6, 1, {0, 140, 160, 180, 200}, 5},  // five sets on the car
    {option::kGun, "gun", 3, 0, {100, 120, 140, 160, 180, 200, 220, 240}, 8},
    {option::kFuel, "fuel", 8, 1, {0, 100, 130, 160, 190, 220, 250, 280}, 8},
    {option::kDefense, "defense", 7, 0, {180, 200, 240, 280, 320, 360, 400, 440}, 8},
}};

// An option's row; ids outside 1 to 6 are the caller's to refuse first.
constexpr const UpgradeOption& Upgrade(int32_t optionId) { return kUpgrades[optionId - 1]; }
constexpr bool IsOptionId(int32_t id) { return id >= 1 && id <= kOptionCount; }

// The table's columns as the garage's per-option arrays hold them.
inline constexpr std::array<int16_t, kOptionCount> kDefaultLevels = [] {
  std::array<int16_t, kOptionCount> marks{};
  for (int i = 0; i < kOptionCount; ++i) marks[i] = kUpgrades[i].marks;
  return marks;
}();
inline constexpr std::array<int32_t, kOptionCount> kInitialOptionLevels = [] {
  std::array<int32_t, kOptionCount> levels{};
  for (int i = 0; i < kOptionCount; ++i) levels[i] = kUpgrades[i].initialLevel;
  return levels;
}();
const std::array<std::vector<int16_t>, kOptionCount>& PriceRows();
// The highest level an option can reach: the smaller of its marks and its
// price count (0 for an id outside 1 to 6).
constexpr int32_t MaxOptionLevel(int32_t optionId) {
  if (!IsOptionId(optionId)) return 0;
  const UpgradeOption& o = Upgrade(optionId);
  return o.marks < o.priceCount ? o.marks : o.priceCount;
}

// ---- What a level gives the car ----

// Boost and fuel: each level fills an eighth of the car's full tank (seconds
// of held boost, seconds of held gas at the slowest engine).
inline constexpr float kTankSharePerLevel = 0.125f;
constexpr float TankAtLevel(float fullTank, int32_t level) {
  return fullTank * kTankSharePerLevel * static_cast<float>(level);
}

// Engine: level 1 turns the wheel motors at the car's lowest speed, and each
// level above it adds an eighth of the way to its highest (degrees per second).
inline constexpr float kEngineShareOfRangePerLevel = 0.125f;
constexpr float EngineSpeedAtLevel(float lowest, float highest, int32_t level) {
  // Levels come from saved progress and scene buttons: level - 1 is taken in
  // 64 bits so that the lowest level there is cannot wrap round to the highest.
  const auto steps = static_cast<float>(static_cast<int64_t>(level) - 1);
  return lowest + (highest - lowest) * kEngineShareOfRangePerLevel * steps;
}
// The speed indicator a wheel motor speed (degrees per second) rolls the car at.
constexpr float SpeedIndicatorOfMotor(float degreesPerSecond) { return degreesPerSecond * 2 / 100; }
// Degrees per second either side of the motor speed within which the gas lets
// go of the motors, so they neither push past it nor brake.
inline constexpr float kMotorLetGoBand = 2;
// The engine's limit on the speed gauge: the motors drive up to it and let go above.
constexpr float DrivenSpeedLimit(float motorDegreesPerSecond) {
  return SpeedIndicatorOfMotor(motorDegreesPerSecond - kMotorLetGoBand);
}

// Wheel: the level is the wheel set the car runs on, 1 to 5. A car stands on
// the starting level's set until the race or the garage gives it its own.
inline constexpr int16_t kStartingWheelSet = static_cast<int16_t>(Upgrade(option::kWheel).initialLevel);

// Gun: bullets loaded for a race.
inline constexpr int32_t kBulletsPerGunLevel = 4;
constexpr int32_t BulletsAtGunLevel(int32_t level) { return kBulletsPerGunLevel * level; }

// Defense: each level adds an eighth of full defense (points). The car
// carries one saw up to level 4 and two from level 5 on.
inline constexpr float kDefenseSharePerLevel = 0.125f;
inline constexpr float kFullDefense = 100;
inline constexpr int32_t kLastOneSawDefenseLevel = 4;
constexpr float DefenseAtLevel(int32_t level) {
  return static_cast<float>(level) * kDefenseSharePerLevel * kFullDefense;
}

}  // namespace gh
