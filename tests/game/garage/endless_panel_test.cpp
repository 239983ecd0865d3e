// The garage's endless roads: the themes reached so far with their bests,
// the rest locked with the level that opens them, and the road of the day;
// a road pressed is chosen for the race with its seed, one locked is not.
#include "garage/endless_panel.h"

#include <gtest/gtest.h>

#include <string>

#include "course/road_seed.h"
#include "game/garage/garage_fixture.h"
#include "game/support/race_fixture.h"
#include "garage/shared_prefs.h"
#include "platform/ui/button.h"
#include "race/endless_road.h"
#include "race/endless_texts.h"
#include "race/road_records.h"

namespace gh::test {
namespace {

const std::string kPanel = "Canvas/Endless/EndlessPanel";
const std::string kCard = kPanel + "/Card/";
const std::string kDaily = kCard + "TodaysRoad";

// Pads the level to two digits, so level 4 gives Theme_04 and level 10 gives Theme_10.
std::string Plate(int level) { return kCard + "Theme_" + (level < 10 ? "0" : "") + std::to_string(level); }

TEST(EndlessPanel, ThemesOpenAsTheCampaignReachesTheirLevel) {
  struct Case {
    int32_t level, mapIndex;
    bool open;
  };
  // Three maps make a level, so theme n opens at map index (n - 1) * 3: theme 2 at 3 and not at 2,
  // theme 10 at 27 and not at 26. Index 30 means every map is done, yet levels 0 and 11 stay
  // closed there because no such theme exists.
  for (const Case& c : {Case{1, 0, true}, Case{2, 2, false}, Case{2, 3, true}, Case{10, 26, false},
                        Case{10, 27, true}, Case{10, 30, true}, Case{0, 30, false}, Case{11, 30, false}}) {
    SCOPED_TRACE(testing::Message() << "theme " << c.level << " at map index " << c.mapIndex);
    EXPECT_EQ(EndlessPanel::ThemeOpen(c.level, c.mapIndex), c.open);
  }
}

TEST(EndlessPanel, ShowsEachThemeWithItsBestOrItsLockAndTodaysRoad) {
  FreshStoreAndSilence();
  SharedPrefs::SetMapIndex(4);  // level 2
  SharedPrefs::SetBestDistance("Endless_01", 1234);
  SharedPrefs::SetBestDistance("Endless_05", 999);  // kept, but the theme is not reached
  // Read once, so that the record, the expected theme name and yesterday's date below all count
  // from the same day.
  const int32_t today = TodayUtc();
  SetRecordBest(DailyRecord(today), 321);
  GarageFixture g;
  g.Frame();
  EXPECT_FALSE(g.Live(kPanel));
  g.Click("Canvas/Screen/EndlessButton");
  ASSERT_TRUE(g.Live(kPanel));
  struct Row {
    int level;
    bool open;
    const char *name, *best;
  };
  // Map index 4 opens themes 1 and 2 only. An open theme without a best shows a dash, and a locked
  // one names its level even where a best is stored, as the 999 m of theme 5.
  for (const Row& r : {Row{1, true, "churchyard", "best 1,234 m"}, Row{2, true, "moor", "-"},
                       Row{3, false, "marsh", "level 3"}, Row{5, false, "frozen wastes", "level 5"},
                       Row{10, false, "necropolis", "level 10"}}) {
    SCOPED_TRACE(Plate(r.level));
    EXPECT_EQ(g.At(Plate(r.level)).Get<Button>()->interactable, r.open);
    EXPECT_EQ(g.Live(Plate(r.level) + "/Lock"), !r.open);
    EXPECT_EQ(g.Text(Plate(r.level) + "/Name"), r.name);
    EXPECT_EQ(g.Text(Plate(r.level) + "/Best"), r.best);
  }
  EXPECT_EQ(g.Text(kDaily + "/Title"), "today's road");
  // Levels count from 1 and the caption array from 0, hence the minus one.
  EXPECT_EQ(g.Text(kDaily + "/Name"), EndlessCaptions(Language::English).themes[DailyLevel(today) - 1]);
  EXPECT_EQ(g.Text(kDaily + "/Best"), "best 321 m");

  // Yesterday's best of the road of the day is not today's.
  SetRecordBest(DailyRecord(today - 1), 555);
  // The caption is checked after a fresh opening. The dash also shows that a best stored under
  // yesterday's date leaves no trace of today's 321.
  g.Click(kCard + "CloseButton");
  EXPECT_FALSE(g.Live(kPanel));
  g.Click("Canvas/Screen/EndlessButton");
  EXPECT_EQ(g.Text(kDaily + "/Best"), "-");
}

TEST(EndlessPanel, KeysReachTodaysRoadFirstAndALockedThemeChoosesNothing) {
  FreshStoreAndSilence();
  // The choice is shared by the whole process and outlives a test, so it is cleared here;
  // otherwise the level 0 expected below could fail on an earlier test's road.
  EndlessRoadChoice::Current() = {};
  GarageFixture g;
  g.Frame();
  GarageKeyboard keys{g};
  keys.Press(SDL_SCANCODE_E);
  ASSERT_TRUE(g.Live(kPanel));
  EXPECT_EQ(keys.Focused(), "TodaysRoad") << "the one road every player has";
  g.Click(Plate(4));  // not reached at map index 0
  EXPECT_TRUE(g.Live(kPanel));
  EXPECT_EQ(EndlessRoadChoice::Current().level, 0);
  // Escape closes just the panel; the garage scene stays.
  keys.Press(SDL_SCANCODE_ESCAPE);
  EXPECT_FALSE(g.Live(kPanel));
  EXPECT_EQ(g.world.sceneName(), "Garage");
}

TEST(EndlessPanel, ARoadPressedIsChosenWithItsSeedAndItsScene) {
  const int32_t today = TodayUtc();
  struct Case {
    const char* what;
    std::string plate;
    EndlessRoadChoice choice;
  };
  // A theme's own road carries date 0, while the road of the day carries its date. Map index 3
  // opens theme 2 for the first case; the second must work whichever theme the day falls on.
  const Case cases[] = {
      {"a theme's own road", Plate(2), {2, EndlessSeed(2), 0}},
      {"the road of the day", kDaily, {DailyLevel(today), DailySeed(today), today}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FreshStoreAndSilence();
    SharedPrefs::SetMapIndex(3);
    EndlessRoadChoice::Current() = {};
    GarageFixture g;
    g.Frame();
    g.Click("Canvas/Screen/EndlessButton");
    g.Click(c.plate);
    EXPECT_FALSE(g.Live(kPanel));
    const EndlessRoadChoice& chosen = EndlessRoadChoice::Current();
    EXPECT_EQ(chosen.level, c.choice.level);
    EXPECT_EQ(chosen.seed, c.choice.seed);
    EXPECT_EQ(chosen.date, c.choice.date);
    const std::string scene = EndlessSceneName(c.choice.level);
    // The scene changes some frames after the press. The limit of 600 frames makes a scene that
    // never arrives fail the check below instead of looping forever.
    for (int i = 0; i < 600 && g.world.sceneName() != scene; ++i) g.Frame();
    EXPECT_EQ(g.world.sceneName(), scene);
  }
}

TEST(EndlessPanel, OnceEveryMapIsDoneTheCongratulationsStillOpenTheRoads) {
  FreshStoreAndSilence();
  // One past the last map's index, 29.
  SharedPrefs::SetMapIndex(30);
  GarageFixture g;
  g.Frame();
  ASSERT_TRUE(g.Live("Canvas/CongratulationsPanel"));
  GarageKeyboard keys{g};
  keys.Press(SDL_SCANCODE_E);
  ASSERT_TRUE(g.Live(kPanel)) << "E reaches the congratulations' own endless button";
  EXPECT_TRUE(g.At(Plate(10)).Get<Button>()->interactable);
}

}  // namespace
}  // namespace gh::test
