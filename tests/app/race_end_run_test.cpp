// Headless autopilot races that end by themselves and pay: out of fuel with
// the distance reached, and with a bought loadout at the finish, read through
// the dump's results labels and store.
#include <string>

#include "binary_run.h"
#include "names/shared_names.h"
#include "platform/store/key_value_store.h"

namespace gh::test {
namespace {

using nlohmann::json;
using RaceEndRun = BinaryRun;

constexpr const char* kCard = "Canvas/CompletedPanel/Card/";

// A missing label is recorded as a failure and read as "". The number parsers then throw on that
// empty text, which ends the test at that point.
std::string LabelText(const json& dump, const std::string& path) {
  const json* o = ObjectAt(dump, kCard + path);
  EXPECT_NE(o, nullptr) << path;
  return o ? (*o)["text"].get<std::string>() : "";
}
// A missing object counts as not live and records no failure, so a false result does not prove
// that the path exists.
bool Live(const json& dump, const std::string& path) {
  const json* o = ObjectAt(dump, kCard + path);
  return o && (*o)["live"] == true;
}
// "$ 57" -> 57
int Dollars(const std::string& text) {
  // This check does not stop the function: a text with another prefix is reported and then still
  // parsed from its third character.
  EXPECT_EQ(text.rfind("$ ", 0), 0u) << text;
  return std::stoi(text.substr(2));
}

// Reads the results card once, turning its labels into numbers, so that the tests can check the
// sums between them. It needs a dump in which the card's labels exist.
class Results {
 public:
  // std::stoi stops at the first character that is no digit, so "57%" gives 57; the percent sign
  // has to be checked separately.
  explicit Results(const json& dump)
      : percent(std::stoi(LabelText(dump, "DistanceLabelRow/DistancePercent"))),
        zombies(std::stoi(LabelText(dump, "ZombiesHitLabelRow/ZombiesHit"))),
        distanceIncome(Dollars(LabelText(dump, "DistanceLabelRow/DistancePercentIncome"))),
        zombieIncome(Dollars(LabelText(dump, "ZombiesHitLabelRow/ZombiesHitIncome"))),
        speedIncome(Dollars(LabelText(dump, "AverSpeedLabelRow/AverageSpeedIncome"))),
        total(Dollars(LabelText(dump, "TotalRow/TotalIncome"))),
        success(Live(dump, "SuccessLabelRow/SuccessIncome")) {}
  int percent, zombies, distanceIncome, zombieIncome, speedIncome, total;
  bool success;
};

// The ASSERT lines return from this helper only. After a fatal failure here the calling test still
// goes on to its own checks.
void ExpectCompleted(const json& dump) {
  const json* gm = ObjectTagged(dump, names::tag::kRaceController);
  ASSERT_NE(gm, nullptr);
  EXPECT_EQ((*gm)["components"]["GameManager"]["state"], 4);  // COMPLETED
  EXPECT_EQ(dump["timeScale"], 0.0);
  const json* panel = ObjectAt(dump, "Canvas/CompletedPanel");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ((*panel)["live"], true);
}

TEST_F(RaceEndRun, ARaceOutOfFuelShowsItsIncomeAndAddsExactlyTheTotalToTheCash) {
  {
    // The inner block closes this handle before the game opens the same store. Both values start
    // above zero, so that adding to the cash can be told from replacing it, and a reset count from
    // one never written.
    auto store = KeyValueStore::Open(StorePathIn(PathOf("data")));
    store->SetInt("cash", 500);
    store->SetInt("rewarded_ad_show_count", 2);
  }
  ASSERT_EQ(Run("--headless --scene Level_01_01 " + std::string(kSeededAutopilot) +
                " --seconds 200 --data-dir " + Quoted("data") + " --dump " + Quoted("dry.json")),
            0)
      << Stderr();
  const json dump = ReadDump("dry.json");
  ExpectCompleted(dump);
  const json* car = ObjectTagged(dump, names::tag::kCar);
  ASSERT_NE(car, nullptr);
  EXPECT_EQ((*car)["components"]["CarController"]["isOutOfFuel"], true);

  const Results r(dump);
  // Strictly between the ends: the car has moved, yet the race stopped short of the finish.
  EXPECT_GT(r.percent, 0);
  EXPECT_LT(r.percent, 100);
  EXPECT_EQ(LabelText(dump, "DistanceLabelRow/DistancePercent"), std::to_string(r.percent) + "%");
  // A dollar for each percent and four for each zombie: 57% and 3 zombies give 57 and 12. With a
  // speed income of 20 the total is 89, and the cash goes from 500 to 589.
  EXPECT_EQ(r.distanceIncome, r.percent);
  EXPECT_EQ(r.zombieIncome, 4 * r.zombies);
  EXPECT_GT(r.speedIncome, 0);
  EXPECT_FALSE(r.success);
  EXPECT_FALSE(Live(dump, "SuccessBadge"));
  EXPECT_EQ(r.total, r.distanceIncome + r.zombieIncome + r.speedIncome);
  EXPECT_NE(LabelText(dump, "AverSpeedLabelRow/AverageSpeed").find(" mph"), std::string::npos);

  EXPECT_EQ(dump["store"]["cash"], 500 + r.total);
  EXPECT_EQ(dump["store"]["rewarded_ad_show_count"], 0);
  EXPECT_FALSE(dump["store"].contains("map_index")) << "not raised short of the finish";
}

TEST_F(RaceEndRun, ABoughtLoadoutReachesTheFinishEarnsTheSuccessAndMovesToTheNextMap) {
  // Every option at its top but the engine, whose top level drinks the tank
  // dry short of the finish.
  {
    auto store = KeyValueStore::Open(StorePathIn(PathOf("data")));
    const int levels[] = {8, 3, 5, 3, 8, 7};
    // Store keys count from 1 and the array from 0: Level_01_1 gets 8 and Level_01_6 gets 7.
    for (int id = 1; id <= 6; ++id) store->SetInt("Level_01_" + std::to_string(id), levels[id - 1]);
    // Written out as 0 so that the 1 expected at the end shows a single raise.
    store->SetInt("map_index", 0);
  }
  ASSERT_EQ(Run("--headless --scene Level_01_01 " + std::string(kSeededAutopilot) +
                " --seconds 400 --data-dir " + Quoted("data") + " --dump " + Quoted("finish.json")),
            0)
      << Stderr();
  const json dump = ReadDump("finish.json");
  ExpectCompleted(dump);

  const Results r(dump);
  EXPECT_EQ(r.percent, 100);
  EXPECT_TRUE(r.success);
  EXPECT_TRUE(Live(dump, "SuccessBadge"));
  EXPECT_TRUE(Live(dump, "SuccessLabelRow/SuccessLabel"));
  EXPECT_EQ(LabelText(dump, "SuccessLabelRow/SuccessIncome"), "$ 100");
  // The first 100 is the full distance at a dollar a percent, the last the success bonus. With 5
  // zombies and a speed income of 30 that makes 100 + 20 + 30 + 100 = 250.
  EXPECT_EQ(r.total, 100 + r.zombieIncome + r.speedIncome + 100);
  // This test puts no cash in the store beforehand, so the race's total is all there should be.
  EXPECT_EQ(dump["store"]["cash"], r.total);
  EXPECT_EQ(dump["store"]["map_index"], 1) << "raised by exactly one";
}

}  // namespace
}  // namespace gh::test
