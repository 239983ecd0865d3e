// The results panel: the income rule and its labels, the cash credited with
// the rewarded-advert count reset, and the race result saved once, as one.
#include <gtest/gtest.h>

#include <cstdint>

#include "game/race/race_probe.h"
#include "game/support/race_fixture.h"
#include "garage/shared_prefs.h"
#include "platform/store/key_value_store.h"

namespace gh::test {
namespace {

using State = GameManager::GameState;

// Ends in a slash so that a row's path, or a bare name such as "Title", can be appended directly.
constexpr const char* kRows = "Canvas/CompletedPanel/Card/";

// A missing object fails the test but yields "", so the remaining labels are still checked. An
// object that is found is expected to carry a TextLabel.
std::string Text(World& world, const std::string& path) {
  SceneObject* o = world.FindByPath(kRows + path);
  EXPECT_NE(o, nullptr) << "no label " << path;
  return o ? o->Get<TextLabel>()->text() : "";
}

// One race's input and the exact label texts it must give. The total's text and the credited cash
// are separate fields because the panel and the store are checked independently.
struct ResultCase {
  int32_t percent, zombies;
  float speed;
  const char *percentText, *distanceIncome, *zombiesText, *zombieIncome, *speedText, *speedIncome;
  bool success;
  const char* total;
  int32_t credited;
};

// The rule pays 1 per percent, 4 per zombie, 2 per whole mph and 100 for a finish. In the first
// case that is 100 + 5 * 4 + 2 * 42 + 100 = 304. At 99 percent there is no bonus: 99 + 4 + 60 =
// 163.
TEST(RaceResults, TheIncomeRuleFillsEveryLineAndCreditsTheTotal) {
  const ResultCase cases[] = {
      {100, 5, 42.7f, "100%", "$ 100", "5", "$ 20", "42.7 mph", "$ 84", true, "$ 304", 304},
      {37, 0, 10.0f, "37%", "$ 37", "0", "$ 0", "10.0 mph", "$ 20", false, "$ 57", 57},
      // The label rounds to the tenth, the income takes the whole part.
      {61, 2, 19.99f, "61%", "$ 61", "2", "$ 8", "20.0 mph", "$ 38", false, "$ 107", 107},
      {99, 1, 30.0f, "99%", "$ 99", "1", "$ 4", "30.0 mph", "$ 60", false, "$ 163", 163},
      {0, 0, 0.0f, "0%", "$ 0", "0", "$ 0", "0.0 mph", "$ 0", false, "$ 0", 0},
  };
  for (const ResultCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.percent << "%, " << c.zombies << " zombies, " << c.speed);
    FreshStoreAndSilence();
    // Starting from 150 shows that the income is added to the cash and does not replace it.
    SharedPrefs::SetCash(150);
    // A count other than 0, so that the reset can be seen.
    SharedPrefs::SetRewardedAdShowCount(3);
    RaceFixture race;
    race.StartRace();
    GameManager::zombiesHitCount = c.zombies;
    race.gm().CompleteGame(c.percent, c.speed);

    World& w = race.world;
    EXPECT_EQ(Text(w, "DistanceLabelRow/DistancePercent"), c.percentText);
    EXPECT_EQ(Text(w, "DistanceLabelRow/DistancePercentIncome"), c.distanceIncome);
    EXPECT_EQ(Text(w, "ZombiesHitLabelRow/ZombiesHit"), c.zombiesText);
    EXPECT_EQ(Text(w, "ZombiesHitLabelRow/ZombiesHitIncome"), c.zombieIncome);
    EXPECT_EQ(Text(w, "AverSpeedLabelRow/AverageSpeed"), c.speedText);
    EXPECT_EQ(Text(w, "AverSpeedLabelRow/AverageSpeedIncome"), c.speedIncome);
    EXPECT_EQ(Text(w, "TotalRow/TotalIncome"), c.total);
    // The badge, the bonus label and its amount appear together, and only at the full distance.
    for (const char* part : {"SuccessBadge", "SuccessLabelRow/SuccessLabel", "SuccessLabelRow/SuccessIncome"})
      EXPECT_EQ(Shown(w, kRows + std::string(part)), c.success) << part;
    if (c.success) {
      EXPECT_EQ(Text(w, "SuccessLabelRow/SuccessIncome"), "$ 100");
    }
    EXPECT_EQ(SharedPrefs::GetCash(), 150 + c.credited);
    EXPECT_EQ(SharedPrefs::GetRewardedAdShowCount(), 0)
        << "reset after every race, even one that earned nothing";
  }
}

constexpr const char* kEndingLines[] = {"FinishedEnding", "OutOfFuelEnding", "EngineBrokenEnding",
                                        "UpsideDownEnding"};

// The one ending line shown, or "" for none.
std::string EndingShown(World& w) {
  // The names of all shown lines are joined, so two lines at once give a string that equals no
  // expected name. One comparison thus also proves the other lines hidden.
  std::string shown;
  for (const char* line : kEndingLines)
    if (Shown(w, kRows + std::string(line))) shown += line;
  return shown;
}

TEST(RaceResults, ThePanelHasATitleAndALineSayingWhyTheRaceEnded) {
  struct Case {
    RaceEnding ending;
    const char* line;  // the one line shown; "": none
    const char* text;
  };
  const Case cases[] = {
      {RaceEnding::Finished, "FinishedEnding", "course finished"},
      {RaceEnding::OutOfFuel, "OutOfFuelEnding", "out of fuel"},
      {RaceEnding::EngineBroken, "EngineBrokenEnding", "engine is broken"},
      {RaceEnding::UpsideDown, "UpsideDownEnding", "upside down"},
      {RaceEnding::Unknown, "", ""},
  };
  // The expected texts are English. The scope covers both races below and puts the device's
  // language back at the end.
  LanguageScope language(Language::English);
  {
    FreshStoreAndSilence();
    RaceFixture race;
    race.StartRace();
    World& w = race.world;
    // Completed by hand the car has no cause to give.
    race.gm().CompleteGame(40, 10.0f);
    EXPECT_EQ(EndingShown(w), "");
    EXPECT_EQ(Text(w, "Title"), "results");
    CompletedMenu& results = *race.gm().completedMenu.Get();
    // The same panel goes through all the endings, so each call must also hide the line of the one
    // before. Unknown comes last and has to leave none.
    for (const Case& c : cases) {
      SCOPED_TRACE(static_cast<int>(c.ending));
      results.SetEnding(c.ending);
      EXPECT_EQ(EndingShown(w), c.line);
      // Unknown has no line, so there is no label to read.
      if (*c.line) {
        EXPECT_EQ(Text(w, c.line), c.text);
      }
    }
  }
  // The full distance is a finish.
  FreshStoreAndSilence();
  RaceFixture finished;
  finished.StartRace();
  finished.gm().CompleteGame(100, 10.0f);
  EXPECT_EQ(EndingShown(finished.world), "FinishedEnding");
}

// Starts with a known cash and map index, counts the commits around one completion, then completes
// the same race twice more to show that nothing moves again.
TEST(RaceResults, TheResultIsSavedOnceAsOneCommit) {
  FreshStoreAndSilence();
  SharedPrefs::SetCash(10);
  SharedPrefs::SetMapIndex(4);
  RaceFixture race("Level_02_02");
  race.StartRace();
  const long long commits = GameStore().commitCount();
  race.gm().CompleteGame(100, 20.0f);
  EXPECT_EQ(GameStore().commitCount() - commits, 1) << "cash, rewarded count and map index land together";
  // 10 held before, 100 for the distance, 2 * 20 for the speed and 100 for the finish make 250.
  // The zombie count is not set here, so the sum also relies on it being 0 in a new race.
  EXPECT_EQ(SharedPrefs::GetCash(), 10 + 100 + 40 + 100);
  EXPECT_EQ(SharedPrefs::GetMapIndex(), 5);

  // Reached again in the same race (the finish check while the results show,
  // a second out-of-service report): nothing more is credited or raised.
  race.gm().CompleteGame(100, 20.0f);
  // Other figures than the first time: if accepted, they would add 40 + 10 to the cash and turn
  // the label to "40%".
  race.gm().CompleteGame(40, 5.0f);
  // A few frames give anything put off until later the chance to show.
  race.Frames(10);
  EXPECT_EQ(SharedPrefs::GetCash(), 250);
  EXPECT_EQ(SharedPrefs::GetMapIndex(), 5);
  EXPECT_EQ(Text(race.world, "DistanceLabelRow/DistancePercent"), "100%")
      << "the panel keeps the first result";
}

TEST(RaceResults, AMapIndexAtTheTopOfItsRangeIsNotRaisedPastIt) {
  struct Case {
    int32_t stored, raised;
  };
  // 30: every map completed; a damaged store's INT32_MAX reads as that.
  for (Case c : {Case{29, 30}, Case{30, 30}, Case{INT32_MAX, 30}}) {
    SCOPED_TRACE(c.stored);
    FreshStoreAndSilence();
    // Written by key and not through SharedPrefs, so the damaged value gets into the store as it
    // is.
    GameStore().SetInt("map_index", c.stored);
    RaceFixture race("Level_10_03");
    race.StartRace();
    race.gm().CompleteGame(100, 20.0f);
    // Read by key as well, so this checks the number really stored.
    EXPECT_EQ(GameStore().GetInt("map_index", 0), c.raised);
  }
}

// Pausing is tried in both states through the button and by a direct call. The state, the hidden
// pause panel and the time scale must all stay as they were.
TEST(RaceResults, AFinishedOrCompletedRaceCannotBePausedBackIntoPlay) {
  // Escape or Start while the finished car coasts, or on the results panel.
  for (State reached : {State::FINISHED, State::COMPLETED}) {
    SCOPED_TRACE(static_cast<int>(reached));
    FreshStoreAndSilence();
    RaceFixture race;
    race.StartRace();
    if (reached == State::FINISHED)
      race.gm().FinishGame();
    else
      race.gm().CompleteGame(30, 10.0f);
    // Taken after the state is reached, since the test only asks that pausing leaves the scale
    // unchanged, whatever it is by then.
    const float scale = race.world.time().timeScale;
    Tap(race.world, "Canvas/PauseButton");
    race.gm().PauseGame();
    EXPECT_EQ(race.gm().gameState(), reached);
    EXPECT_FALSE(Shown(race.world, kPausePanel));
    EXPECT_EQ(race.world.time().timeScale, scale);
  }
}

}  // namespace
}  // namespace gh::test
