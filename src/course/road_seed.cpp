/*
 * Packs the system clock's UTC date into one number: 9 March 2024 gives 20240309.
 */
#include "course/road_seed.h"

#include <ctime>

namespace gh {

int32_t TodayUtc() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  return (utc.tm_year + 1900) * 10000 + (utc.tm_mon + 1) * 100 + utc.tm_mday;
}

}  // namespace gh
