#pragma once
// What an endless road pays. The campaign pays by the percent of a 4820 m
// map, so the road pays a dollar per 48 m, with the zombies and the average
// speed as on a map and no success (a road that never ends is never
// finished). The whole may never earn more per minute of driving than the
// campaign's maps of the same level do, or the road would outpace the
// campaign the upgrades are priced for; past that pace the total is cut.
#include <array>
#include <cstdint>

#include "race/completed_menu.h"

namespace gh {

inline constexpr int32_t kEndlessMetresPerDollar = 48;

// The most a minute of driving an endless road earns, by level (1..10): the
// campaign's own pay per minute on that level's three maps with the same car,
// measured with the autopilot (campaign_bench pay: none, half and all of the
// level's upgrades), the lowest of the three, rounded down. Measure again
// when the income rule, the maps or the upgrades change.
inline constexpr std::array<int32_t, 10> kEndlessDollarsPerMinute = {101, 101, 97, 86, 81,
                                                                     73,  79,  75, 79, 75};

// The incomes of an endless race of theme `level`; `paceCut` holds what the
// campaign's pace took off the total (0 or negative).
RaceIncome EndlessIncomeOf(int32_t metres, int32_t zombiesHitCount, float averSpeed, float drivingSeconds,
                           int32_t level);

}  // namespace gh
