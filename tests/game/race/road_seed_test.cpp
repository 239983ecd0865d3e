// The seeds of the endless roads: fixed per theme, and for today's road
// taken from the UTC date alone, so every machine drives the same road.
#include "course/road_seed.h"

#include <gtest/gtest.h>

#include <set>

#include "race/endless_road.h"

namespace gh {
namespace {

TEST(RoadSeed, DaysAndThemesFollowTheCalendar) {
  struct Case {
    int32_t date;
    int64_t days;
  };
  const Case cases[] = {
      {19700101, 0},     {19700111, 10},    {19691231, -1},    {20000229, 11016},
      {20000301, 11017}, {20240229, 19782}, {20270104, 20822}, {21000301, 47541},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DaysSinceEpoch(c.date), c.days) << c.date;
    const int64_t turn = ((c.days % 10) + 10) % 10;
    EXPECT_EQ(DailyLevel(c.date), 1 + turn) << c.date;
  }
}

TEST(RoadSeed, EveryThemeAndEveryDayHasItsOwnRoad) {
  std::set<uint32_t> seeds;
  for (int level = 1; level <= kEndlessLevels; ++level) {
    EXPECT_NE(EndlessSeed(level), 0u);
    seeds.insert(EndlessSeed(level));
  }
  // A year of days, none on a theme's own road and none twice.
  for (int32_t month = 1; month <= 12; ++month)
    for (int32_t day = 1; day <= 28; ++day) {
      const uint32_t s = DailySeed(20270000 + month * 100 + day);
      EXPECT_NE(s, 0u);
      EXPECT_TRUE(seeds.insert(s).second) << month << "/" << day;
    }
  EXPECT_EQ(DailySeed(20270104), DailySeed(20270104));
}

TEST(RoadSeed, TodayIsARealDateAndNamesAnEndlessScene) {
  const int32_t today = TodayUtc();
  EXPECT_GE(today, 20240101);
  EXPECT_GE(today % 100, 1);
  EXPECT_LE(today % 100, 31);
  EXPECT_EQ(EndlessSceneName(DailyLevel(today)).rfind("Endless_", 0), 0u);
  EXPECT_EQ(EndlessSceneName(3), "Endless_03");
  EXPECT_EQ(EndlessSceneName(10), "Endless_10");
}

}  // namespace
}  // namespace gh
