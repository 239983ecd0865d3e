// The endless roads end to end, through the binary's dump: from the garage's
// endless panel to the race of the road pressed, driven by the autopilot to
// its results, which pay, keep the road's best and its ghost, and leave the
// campaign where it was.
#include <filesystem>
#include <string>

#include "binary_run.h"
#include "course/road_seed.h"
#include "platform/store/key_value_store.h"
#include "race/endless_road.h"

namespace gh::test {
namespace {

using nlohmann::json;
using EndlessRun = BinaryRun;

TEST_F(EndlessRun, ARoadPressedInTheGarageIsRacedToItsResultsAndKeepsItsBest) {
  struct Case {
    const char* what;
    const char* plate;
    std::string scene, record;
  };
  const Case cases[] = {
      {"a theme's own road", "Theme_02", "Endless_02", "Endless_02"},
      {"today's road", "TodaysRoad", "", "Endless_Daily"},  // the scene of the date's theme
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string data = std::string("data_") + c.plate;
    {
      auto store = KeyValueStore::Open(StorePathIn(PathOf(data)));
      store->SetInt("map_index", 3);  // level 2: themes 1 and 2 open
      store->SetInt("settings.help_seen", 1);
    }
    WriteFile("roads.json", std::string(R"([{"frame": 10, "click": "Canvas/Screen/EndlessButton"},
                                            {"frame": 20, "click": "Canvas/Endless/EndlessPanel/Card/)") +
                                c.plate + R"("}])");
    ASSERT_EQ(Run("--headless --ads off --autopilot --seconds 400 --data-dir " + Quoted(data) + " --input " +
                  Quoted("roads.json") + " --dump " + Quoted("raced.json")),
              0)
        << Stderr();
    const json dump = ReadDump("raced.json");
    const json& store = dump["store"];
    const int32_t date = store.value("best_date.Endless_Daily", 0);
    EXPECT_EQ(dump["scene"], c.scene.empty() ? EndlessSceneName(DailyLevel(date)) : c.scene);
    const json* results = ObjectAt(dump, "Canvas/CompletedPanel");
    ASSERT_NE(results, nullptr);
    EXPECT_EQ((*results)["live"], true) << "the race ran to its results";
    const std::string metres = TextAt(dump, "Canvas/CompletedPanel/Card/DistanceLabelRow/DistancePercent");
    ASSERT_GE(metres.size(), 3u);
    EXPECT_EQ(metres.substr(metres.size() - 2), " m");
    const int best = store.value("best_distance." + c.record, 0);
    EXPECT_GT(best, 100) << "the road's best is kept under " << c.record;
    EXPECT_GT(store.value("cash", 0), 0);
    EXPECT_EQ(TextAt(dump, "Canvas/CompletedPanel/Card/TotalRow/TotalIncome"),
              "$ " + std::to_string(store.value("cash", 0)))
        << "the results' total is what was credited";
    EXPECT_EQ(store.value("map_index", -1), 3) << "the campaign stays where it was";
    EXPECT_EQ(date != 0, c.record == std::string("Endless_Daily"))
        << "the day of today's road is kept with it";
    EXPECT_TRUE(
        std::filesystem::exists(std::filesystem::path(PathOf(data)) / "ghosts" / (c.record + ".ghost")));
  }
}

}  // namespace
}  // namespace gh::test
