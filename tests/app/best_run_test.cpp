// The best run end to end: an autopilot race with a data folder leaves the
// map's best distance and its ghost file; the next race replays the ghost
// along the same path (the autopilot drives the same way, so it sits on the
// car), with the pennant at the best; a damaged ghost file is ignored with a
// warning, and the ghost setting hides it.
#include <filesystem>
#include <string>

#include "binary_run.h"
#include "names/shared_names.h"
#include "platform/store/key_value_store.h"

namespace gh::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using BestRunEndToEnd = BinaryRun;

const std::string kRace = "--headless --autopilot --seed 7 --scene Level_01_01 --data-dir ";

TEST_F(BestRunEndToEnd, ARaceLeavesItsBestAndTheNextRaceReplaysItsGhost) {
  // Out of fuel on the first tank the race completes well within this time.
  ASSERT_EQ(Run(kRace + Quoted("data") + " --seconds 150 --dump " + Quoted("first.json")), 0) << Stderr();
  const json first = ReadDump("first.json");
  ASSERT_EQ(first["timeScale"], 0.0) << "the race completed";
  ASSERT_TRUE(first["store"].contains("best_distance.Level_01_01"));
  const int best = first["store"]["best_distance.Level_01_01"];
  EXPECT_GT(best, 300);
  EXPECT_NEAR(best, (*ObjectTagged(first, names::tag::kCar))["position"][0].get<double>(), 1.0);
  const fs::path ghost = dir / "data" / "ghosts" / "Level_01_01.ghost";
  ASSERT_TRUE(fs::exists(ghost));
  EXPECT_LT(fs::file_size(ghost), 20'000u) << "ten bytes a pose, twenty poses a second";

  for (double seconds : {6.0, 12.0}) {
    SCOPED_TRACE(seconds);
    ASSERT_EQ(Run(kRace + Quoted("data") + " --seconds " + std::to_string(seconds) + " --dump " +
                  Quoted("next.json")),
              0)
        << Stderr();
    const json next = ReadDump("next.json");
    const json* g = ObjectAt(next, "Ghost");
    const json* car = ObjectTagged(next, names::tag::kCar);
    ASSERT_TRUE(g && car);
    EXPECT_TRUE((*g)["live"].get<bool>());
    EXPECT_GT((*g)["position"][0].get<double>(), 8.0 + 4 * seconds) << "the ghost has moved off the start";
    for (int axis : {0, 1})
      EXPECT_NEAR((*g)["position"][axis].get<double>(), (*car)["position"][axis].get<double>(), 0.1) << axis;
    EXPECT_NEAR((*g)["rotation"].get<double>(), (*car)["rotation"].get<double>(), 1.0);
    EXPECT_TRUE((*ObjectAt(next, "BestFlag"))["live"].get<bool>());
    EXPECT_EQ((*ObjectAt(next, "BestFlag"))["position"][0], best);
  }

  // The ghost setting off: the ghost hides, the best stays shown.
  {
    auto store = KeyValueStore::Open(StorePathIn(PathOf("data")));
    store->SetInt("settings.ghost", 0);
  }
  ASSERT_EQ(Run(kRace + Quoted("data") + " --seconds 4 --dump " + Quoted("hidden.json")), 0) << Stderr();
  EXPECT_FALSE((*ObjectAt(ReadDump("hidden.json"), "Ghost"))["live"].get<bool>());
  EXPECT_TRUE((*ObjectAt(ReadDump("hidden.json"), "BestFlag"))["live"].get<bool>());
}

TEST_F(BestRunEndToEnd, ACutShortGhostFileGivesAWarningAndNoGhost) {
  ASSERT_EQ(Run(kRace + Quoted("data") + " --seconds 150"), 0) << Stderr();
  const fs::path ghost = dir / "data" / "ghosts" / "Level_01_01.ghost";
  ASSERT_TRUE(fs::exists(ghost));
  fs::resize_file(ghost, fs::file_size(ghost) / 2);
  ASSERT_EQ(Run(kRace + Quoted("data") + " --seconds 4 --dump " + Quoted("after.json")), 0) << Stderr();
  EXPECT_NE(Stderr().find(ghost.string()), std::string::npos) << Stderr();
  EXPECT_NE(Stderr().find("damaged"), std::string::npos) << Stderr();
  const json after = ReadDump("after.json");
  EXPECT_FALSE((*ObjectAt(after, "Ghost"))["live"].get<bool>());
  EXPECT_TRUE((*ObjectAt(after, "BestFlag"))["live"].get<bool>()) << "the best distance itself is kept";
}

}  // namespace
}  // namespace gh::test
