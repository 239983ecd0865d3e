/*
 * Prices an endless race by distance, zombies and speed, then caps the sum by the minutes driven.
 */
#include "race/endless_pay.h"

#include <algorithm>
#include <cmath>

namespace gh {

RaceIncome EndlessIncomeOf(int32_t metres, int32_t zombiesHitCount, float averSpeed, float drivingSeconds,
                           int32_t level) {
  RaceIncome income;
  income.distance = std::max(0, metres) / kEndlessMetresPerDollar;
  income.zombies = 4 * std::max(0, zombiesHitCount);
  income.speed = 2 * static_cast<int32_t>(std::floor(std::clamp(averSpeed, 0.0f, 1e6f)));
  const int64_t earned = static_cast<int64_t>(income.distance) + income.zombies + income.speed;
  const size_t row =
      static_cast<size_t>(std::clamp(level, 1, static_cast<int32_t>(kEndlessDollarsPerMinute.size())) - 1);
  const double minutes = std::max(0.0f, drivingSeconds) / 60.0;
  // Level 1 allows 101 dollars for 60 seconds: 4820 m, 10 zombies and 31.7 mph earn 100 + 40 + 62
  // = 202, so the total is 101 and paceCut -101.
  const auto most = static_cast<int64_t>(std::floor(kEndlessDollarsPerMinute[row] * minutes));
  const int64_t total = std::min(earned, most);
  income.paceCut = static_cast<int32_t>(total - earned);
  income.total = static_cast<int32_t>(total);
  return income;
}

}  // namespace gh
