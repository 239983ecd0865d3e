// The endless roads from the command line: --endless LEVEL and --daily start
// a race without a map that the autopilot drives, and the dump shows the car
// and the distance driven; a level that is no theme is refused by name.
#include <gtest/gtest.h>

#include <ctime>

#include "app/binary_run.h"
#include "course/road_seed.h"

namespace gh::test {
namespace {

using json = nlohmann::json;

class EndlessRun : public BinaryRun {};

const json* Road(const json& dump) { return ObjectAt(dump, "Road"); }

TEST_F(EndlessRun, TheAutopilotDrivesAnEndlessRoadAndTheDumpShowsHowFar) {
  ASSERT_EQ(Run("--headless --endless 3 " + std::string(kSeededAutopilot) + " --seconds 30 --dump " +
                Quoted("endless.json")),
            0)
      << Stderr();
  const json dump = ReadDump("endless.json");
  EXPECT_EQ(dump["scene"], "Endless_03");
  const json* car = ObjectTagged(dump, "Car");
  const json* road = Road(dump);
  ASSERT_TRUE(car && road);
  const json& streamer = (*road)["components"]["RoadStreamer"];
  const double x = (*car)["position"][0].get<double>();
  EXPECT_GT(x, 250) << "the car barely moved";
  EXPECT_GE(streamer["distance"].get<double>(), x);
  EXPECT_LT(streamer["distance"].get<double>(), x + 30);
  EXPECT_EQ(streamer["roadSeed"], EndlessSeed(3));
  EXPECT_GT(streamer["firstChunk"].get<int>(), 0) << "nothing behind was taken down";
  const json* gm = ObjectTagged(dump, "GM");
  ASSERT_NE(gm, nullptr);
  EXPECT_EQ((*gm)["components"]["GameManager"]["state"], 1);  // still in play: no finish to reach
  EXPECT_EQ(ObjectAt(dump, "FinishLine"), nullptr);
}

TEST_F(EndlessRun, TodaysRoadIsTheDatesThemeOnTheDatesSeed) {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  const int32_t today = (utc.tm_year + 1900) * 10000 + (utc.tm_mon + 1) * 100 + utc.tm_mday;
  ASSERT_EQ(Run("--headless --daily --seconds 1 --dump " + Quoted("daily.json")), 0) << Stderr();
  const json dump = ReadDump("daily.json");
  char scene[16];
  std::snprintf(scene, sizeof scene, "Endless_%02d", DailyLevel(today));
  EXPECT_EQ(dump["scene"], scene);
  const json* road = Road(dump);
  ASSERT_NE(road, nullptr);
  EXPECT_EQ((*road)["components"]["RoadStreamer"]["roadSeed"], DailySeed(today));
}

TEST_F(EndlessRun, ALevelThatIsNoThemeIsRefusedByName) {
  for (const char* level : {"0", "11", "three"}) {
    EXPECT_EQ(Run(std::string("--headless --endless ") + level + " --seconds 1"), 2) << level;
    EXPECT_NE(Stderr().find("--endless takes a level from 1 to 10, not \"" + std::string(level) + "\""),
              std::string::npos)
        << Stderr();
  }
}

}  // namespace
}  // namespace gh::test
