#pragma once
// The seeds of the endless roads. Each theme's road always has the same seed,
// so its best distance and its ghost mean the same road on every visit; the
// road of the day takes its seed and its theme from the UTC date, so everyone
// drives the same road that day, in the window and in the page.
#include <cstdint>

namespace gh {

constexpr int kEndlessLevels = 10;

// A well-mixed 32-bit value of `x` (a fixed, portable integer hash), never 0:
// a seed of 0 in a scene means "the theme's own".
constexpr uint32_t MixedSeed(uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return x ? x : 1;
}

// The road of theme `level` (1..10).
constexpr uint32_t EndlessSeed(int level) { return MixedSeed(0x67726176U + static_cast<uint32_t>(level)); }

// Days from 1970-01-01 to the date written yyyymmdd (proleptic Gregorian).
constexpr int64_t DaysSinceEpoch(int32_t yyyymmdd) {
  int64_t y = yyyymmdd / 10000;
  const int64_t m = (yyyymmdd / 100) % 100;
  const int64_t d = yyyymmdd % 100;
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yearOfEra = y - era * 400;
  const int64_t dayOfYear = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

// Today's road: its seed, and its theme, 1 + (days since 1970-01-01) % 10.
constexpr uint32_t DailySeed(int32_t yyyymmdd) {
  return MixedSeed(0x64617920U ^ static_cast<uint32_t>(yyyymmdd));
}
constexpr int DailyLevel(int32_t yyyymmdd) {
  const int64_t days = DaysSinceEpoch(yyyymmdd) % kEndlessLevels;
  return 1 + static_cast<int>(days < 0 ? days + kEndlessLevels : days);
}

// The UTC date now, as yyyymmdd.
int32_t TodayUtc();

}  // namespace gh
