// An endless road's race: the distance counter in place of the progress bar,
// the results in metres paid by the endless rule under the campaign's pace,
// and the best run kept per road, the road of the day's for its day alone.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "game/support/race_fixture.h"
#include "garage/shared_prefs.h"
#include "platform/store/key_value_store.h"
#include "race/best_run.h"
#include "race/endless_pay.h"
#include "race/endless_road.h"
#include "race/game_manager.h"
#include "race/race_tally.h"
#include "race/road_records.h"

namespace gh::test {
namespace {

constexpr const char* kRows = "Canvas/CompletedPanel/Card/";
constexpr const char* kCounter = "Canvas/DistanceCounter/";

// A missing label is reported as a failure but answers with an empty text, so the test goes on to
// its other checks without touching a null pointer.
std::string Text(World& world, const std::string& path) {
  SceneObject* o = world.FindByPath(path);
  EXPECT_NE(o, nullptr) << "no label " << path;
  return o ? o->Get<TextLabel>()->text() : "";
}
// A missing object and a hidden one both answer false. A check that needs the object to exist has
// to look it up itself.
bool Live(World& world, const std::string& path) {
  SceneObject* o = world.FindByPath(path);
  return o && o->live();
}

// The lift is added to the car's present height, so two calls with no frame between them raise it
// by 120. Only x is absolute, and x is what the road counts as metres.
void PutCarAt(RaceFixture& race, float x) {
  Transform& car = race.carObject().transform();
  car.SetPosition({x, car.position().y + 60, 0});
}

TEST(EndlessRace, TheCounterShowsTheFurthestMetresAndTurnsGoldPastTheBest) {
  FreshStoreAndSilence();
  // The chosen road is shared state that outlives a race and is not part of the store, so it is
  // reset separately, before the fixture builds the road from it.
  EndlessRoadChoice::Current() = {};
  SharedPrefs::SetBestDistance("Endless_01", 900);
  RaceFixture race("Endless_01");
  EXPECT_EQ(race.world.FindByPath("Canvas/PositionPanel"), nullptr)
      << "no progress bar on a road without end";
  const float start = race.carObject().transform().position().x;
  race.StartRace();
  // The counter reads the car's x itself, cut to whole metres, and not the way driven since the
  // start: a car waiting at 5.8 would show 5 m.
  EXPECT_EQ(Text(race.world, std::string(kCounter) + "Metres"),
            std::to_string(static_cast<int>(start)) + " m")
      << "metres from the start line, as on a map";
  EXPECT_EQ(Text(race.world, std::string(kCounter) + "Best"), "best 900 m");
  // The colour is taken while the car is still short of the saved 900 m, to be compared with the
  // one after 1,234 m.
  const Color before = race.world.FindByPath(std::string(kCounter) + "Metres")->Get<TextLabel>()->color;
  PutCarAt(race, 1234.7f);
  race.Frames(2);
  EXPECT_EQ(Text(race.world, std::string(kCounter) + "Metres"), "1,234 m");
  const Color after = race.world.FindByPath(std::string(kCounter) + "Metres")->Get<TextLabel>()->color;
  EXPECT_NE(after.g, before.g) << "past the best";
  // Driving back must not lower the count, since the furthest point is what the results and the
  // best are taken from.
  PutCarAt(race, 300.0f);
  race.Frames(2);
  EXPECT_EQ(Text(race.world, std::string(kCounter) + "Metres"), "1,234 m")
      << "the furthest, not where it is now";
}

TEST(EndlessRace, ResultsAreInMetresAndPayNoMoreThanTheCampaignsPace) {
  // The table starts at index 0 while levels start at 1, so this is the pace of level 1, the level
  // these races are paid at.
  const int32_t rate = kEndlessDollarsPerMinute[0];
  struct Case {
    const char* what;
    float furthest, seconds, speed;
    int32_t zombies;
    const char* metres;
    int32_t distanceIncome;
    bool cut;
  };
  // The first run earns 4832 / 48 = 100, plus 8 for zombies and 40 for speed, 148 in all, which
  // ten minutes of pace cover. The second earns 10 + 20 + 60 = 90 in half a minute, more than half
  // the rate, so it is cut.
  const Case cases[] = {
      {"a long steady run", 4832.9f, 600, 20.0f, 2, "4,832 m", 100, false},
      {"a short fast one is cut to the pace", 480.0f, 30, 30.5f, 5, "480 m", 10, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FreshStoreAndSilence();
    EndlessRoadChoice::Current() = {};
    SharedPrefs::SetMapIndex(4);
    SharedPrefs::SetCash(10);
    RaceFixture race("Endless_01");
    race.StartRace();
    PutCarAt(race, c.furthest);
    race.Frames(2);
    // The few frames run here would give almost no driving time and so almost no pay. The time and
    // the zombie count are written right before the race is completed, with no frame between, so
    // it pays by exactly these figures.
    RaceTally::Current().drivingSeconds = c.seconds;
    GameManager::zombiesHitCount = c.zombies;
    race.gm().CompleteGame(0, c.speed);

    World& w = race.world;
    const RaceIncome income =
        EndlessIncomeOf(static_cast<int32_t>(c.furthest), c.zombies, c.speed, c.seconds, 1);
    // Speed loses its fraction before it is doubled: 30.5 pays 60, not 61.
    const int32_t earned = c.distanceIncome + 4 * c.zombies + 2 * static_cast<int32_t>(c.speed);
    // The multiplication comes first on purpose of whole-number division: 30 / 60 alone would be 0
    // and the short run would be paid nothing.
    const int32_t paid = c.cut ? rate * static_cast<int32_t>(c.seconds) / 60 : earned;
    EXPECT_EQ(income.total, paid);
    EXPECT_EQ(Text(w, std::string(kRows) + "DistanceLabelRow/DistancePercent"), c.metres);
    EXPECT_EQ(Text(w, std::string(kRows) + "DistanceLabelRow/DistancePercentIncome"),
              "$ " + std::to_string(c.distanceIncome));
    EXPECT_FALSE(Live(w, std::string(kRows) + "SuccessBadge")) << "a road without end is never finished";
    // The row that holds the success bonus on a map shows the pace cut here, as a negative amount,
    // and stays hidden when nothing was cut.
    EXPECT_EQ(Live(w, std::string(kRows) + "SuccessLabelRow/SuccessIncome"), c.cut);
    if (c.cut) {
      EXPECT_EQ(Text(w, std::string(kRows) + "SuccessLabelRow/SuccessLabel"), "pace limit");
      EXPECT_EQ(Text(w, std::string(kRows) + "SuccessLabelRow/SuccessIncome"),
                "- $ " + std::to_string(earned - paid));
    }
    EXPECT_EQ(Text(w, std::string(kRows) + "TotalRow/TotalIncome"), "$ " + std::to_string(paid));
    // Starting from 10 shows that the pay is added once to the cash already there and does not
    // replace it.
    EXPECT_EQ(SharedPrefs::GetCash(), 10 + paid);
    EXPECT_EQ(SharedPrefs::GetMapIndex(), 4) << "the campaign does not move";
  }
}

TEST(EndlessRace, TheResultsTheCounterAndTheBestSayTheSameMetres) {
  // The race ends within a frame, after the car has moved on since the road
  // last noted it: all three count it where it stands at the end.
  FreshStoreAndSilence();
  EndlessRoadChoice::Current() = {};
  RaceFixture race("Endless_01");
  race.StartRace();
  PutCarAt(race, 816.6f);
  race.Frames(2);
  // No frame runs after this move, so the last distance the road noted is 816. Completing the race
  // has to read the car's position again to reach 817.
  PutCarAt(race, 817.3f);
  race.gm().CompleteGame(0, 12.0f);
  // The counter and the best catch up in the frames after the end, so they are read only now.
  race.Frames(3);
  EXPECT_EQ(Text(race.world, std::string(kRows) + "DistanceLabelRow/DistancePercent"), "817 m");
  EXPECT_EQ(Text(race.world, std::string(kCounter) + "Metres"), "817 m");
  EXPECT_EQ(SharedPrefs::GetBestDistance("Endless_01"), 817);
}

TEST(EndlessRace, TheBestIsKeptPerRoadAndTheRoadOfTheDayForItsDayAlone) {
  constexpr int32_t kToday = 20270104, kYesterday = 20270103;
  struct Case {
    const char* what;
    EndlessRoadChoice choice;
    int32_t bestBefore;  // what the race starts with
    const char* keptUnder;
  };
  // A choice holds the theme, the seed and the day. This race is theme 1, so the last case, made
  // for theme 3, is ignored and the theme's own road and best are used.
  const Case cases[] = {
      {"the theme's own road", {1, 0, 0}, 700, "Endless_01"},
      {"the road of the day", {1, 12345, kToday}, 650, kDailyRoadName},
      {"the road of the day after yesterday's best", {1, 12345, kToday}, 0, kDailyRoadName},
      {"a choice for another theme is not this road's", {3, 12345, kToday}, 700, "Endless_01"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FreshStoreAndSilence();
    SharedPrefs::SetBestDistance("Endless_01", 700);
    // Both records are filled in every case with different numbers, so reading the wrong one shows
    // up as 700 or 650. A bestBefore of 0 marks the case whose daily record is dated yesterday and
    // must count as no best at all.
    SetRecordBest(DailyRecord(c.bestBefore == 0 ? kYesterday : kToday), 650);
    EndlessRoadChoice::Current() = c.choice;
    RaceFixture race("Endless_01");
    race.StartRace();
    BestRun& best = *race.world.FindByPath("BestRun")->Get<BestRun>();
    EXPECT_EQ(best.bestDistance(), c.bestBefore);
    EXPECT_EQ(best.record().name, c.keptUnder);
    PutCarAt(race, 812.4f);
    race.Frames(2);
    race.gm().CompleteGame(0, 12.0f);
    race.Frames(3);
    // 812 is further than any best seeded above, so it must replace the record in use, whichever
    // that is.
    EXPECT_EQ(SharedPrefs::GetBestDistance(c.keptUnder), 812);
    // The comparison goes through std::string because two const char pointers would be compared by
    // address, not by text.
    if (std::string(c.keptUnder) == kDailyRoadName) {
      EXPECT_EQ(SharedPrefs::GetBestDistanceDate(kDailyRoadName), kToday);
      EXPECT_EQ(SharedPrefs::GetBestDistance("Endless_01"), 700) << "the theme's own road keeps its best";
    }
  }
  // Cleared so that a later test does not race on the last case's choice.
  EndlessRoadChoice::Current() = {};
}

TEST(EndlessRace, AnotherSeedOfTheThemeKeepsNoRecordOfThePlayers) {
  // A shared run of another day's road: raced on its own seed, it neither
  // shows nor replaces the theme's best or the day's.
  constexpr int32_t kToday = 20270104;
  FreshStoreAndSilence();
  SharedPrefs::SetBestDistance("Endless_01", 700);
  SetRecordBest(DailyRecord(kToday), 650);
  // The theme fits and a seed is set, but the day is 0, so the road is neither the theme's own nor
  // the road of the day.
  EndlessRoadChoice::Current() = {1, 12345, 0};
  RaceFixture race("Endless_01");
  race.StartRace();
  BestRun& best = *race.world.FindByPath("BestRun")->Get<BestRun>();
  EXPECT_EQ(best.bestDistance(), 0);
  EXPECT_TRUE(best.record().name.empty());
  // 912 would beat both the 700 and the 650, so if this race were counted for either record, the
  // checks below would see it.
  PutCarAt(race, 912.4f);
  race.Frames(2);
  race.gm().CompleteGame(0, 12.0f);
  race.Frames(3);
  EXPECT_EQ(SharedPrefs::GetBestDistance("Endless_01"), 700);
  EXPECT_EQ(SharedPrefs::GetBestDistance(kDailyRoadName), 650);
  // A record without a name would be saved under the bare prefix, so the whole store is searched
  // for that key.
  for (const auto& [key, value] : GameStore().All()) EXPECT_NE(key, "best_distance.") << value;
  EndlessRoadChoice::Current() = {};
}

TEST(EndlessPay, ByTheMetreUnderThePaceOfItsLevel) {
  struct Case {
    const char* what;
    int32_t metres, zombies;
    float speed, seconds;
    int32_t level, distance, total;
  };
  const int32_t rate1 = kEndlessDollarsPerMinute[0], rate10 = kEndlessDollarsPerMinute[9];
  // 48000 m earn 1000, but one minute pays only the rate of the level, and level 42 is held to
  // level 10. With no time driven, 10 + 8 + 40 = 58 is cut to 0. At -50 m the distance pays 0,
  // where plain division by 48 would give -1.
  const Case cases[] = {
      {"a dollar per 48 m", 4800, 0, 0, 600, 1, 100, 100},
      {"zombies and speed as on a map", 96, 3, 25.9f, 600, 1, 2, 2 + 12 + 50},
      {"cut to the minutes driven", 48000, 0, 0, 60, 1, 1000, rate1},
      {"each level its own pace", 48000, 0, 0, 60, 10, 1000, rate10},
      {"no time driven earns nothing", 480, 2, 20, 0, 1, 10, 0},
      {"a level off the list takes the nearest", 48000, 0, 0, 60, 42, 1000, rate10},
      {"nothing below the start line", -50, 0, 0, 60, 1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const RaceIncome income = EndlessIncomeOf(c.metres, c.zombies, c.speed, c.seconds, c.level);
    EXPECT_EQ(income.distance, c.distance);
    EXPECT_EQ(income.total, c.total);
    EXPECT_EQ(income.success, 0);
    // The parts keep their uncut amounts and paceCut holds the difference as zero or a negative
    // number: in the case without driving time, 0 - (-58) = 10 + 8 + 40.
    EXPECT_EQ(income.total - income.paceCut, income.distance + income.zombies + income.speed);
  }
}

}  // namespace
}  // namespace gh::test
