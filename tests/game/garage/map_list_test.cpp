// The garage's map list: the maps reached so far with their bests and
// finished marks; a map pressed is raced with its own level's car and pays
// as any race, and finishing an earlier map leaves the saved index alone.
#include <gtest/gtest.h>

#include <string>

#include "game/garage/garage_fixture.h"
#include "game/support/race_fixture.h"
#include "garage/map_list_panel.h"
#include "garage/shared_prefs.h"
#include "names/shared_names.h"
#include "platform/input/input_router.h"
#include "platform/ui/focus_group.h"
#include "race/game_manager.h"

namespace gh::test {
namespace {

// Whether this object is live is what the tests below take as the list being open or closed.
const std::string kPanel = "Canvas/MapList/MapListPanel";
const std::string kCard = kPanel + "/Card/";

// Builds the path of one map's plate. The level is padded to two digits and the number gets a
// fixed 0 in front, so Plate(2, 1) ends in Map_02_01 and Plate(10, 3) in Map_10_03. The number
// must stay below 10.
std::string Plate(int level, int number) {
  return kCard + "Map_" + (level < 10 ? "0" : "") + std::to_string(level) + "_0" + std::to_string(number);
}

TEST(MapList, ShowsTheMapsReachedWithTheirBestsAndAMarkOnThoseFinished) {
  FreshStoreAndSilence();
  // The index counts maps from zero, three to a level: 4 is one full level (0 to 2) and then the
  // second map of level 2. Maps 0 to 3 are therefore finished.
  SharedPrefs::SetMapIndex(4);  // Level_02_02 next
  SharedPrefs::SetBestDistance("Level_01_01", 1234);
  SharedPrefs::SetBestDistance("Level_02_02", 500);
  GarageFixture g;
  g.Frame();
  EXPECT_FALSE(g.Live(kPanel));
  g.Click("Canvas/Screen/MapsButton");
  ASSERT_TRUE(g.Live(kPanel));
  struct Row {
    int level, number;
    bool shown, finished;
    const char* best;
  };
  // With index 4, plates 1-1 to 2-1 are finished, 2-2 is shown without the mark, and 2-3 (index 5)
  // is not shown. 2-2 has a best although it is unfinished, so a best alone must not earn the
  // mark.
  for (const Row& r :
       {Row{1, 1, true, true, "best 1,234 m"}, Row{1, 2, true, true, "-"}, Row{1, 3, true, true, "-"},
        Row{2, 1, true, true, "-"}, Row{2, 2, true, false, "best 500 m"}, Row{2, 3, false, false, ""},
        Row{10, 3, false, false, ""}}) {
    SCOPED_TRACE(Plate(r.level, r.number));
    EXPECT_EQ(g.Live(Plate(r.level, r.number)), r.shown);
    // A plate not shown has no mark or best worth reading, so its row ends here.
    if (!r.shown) continue;
    EXPECT_EQ(g.Live(Plate(r.level, r.number) + "/Finished"), r.finished);
    EXPECT_EQ(g.Text(Plate(r.level, r.number) + "/Best"), r.best);
  }
  EXPECT_TRUE(g.Live(kCard + "Level2"));
  EXPECT_FALSE(g.Live(kCard + "Level3")) << "a level not reached is not listed";
  g.Click(kCard + "CloseButton");
  EXPECT_FALSE(g.Live(kPanel));

  // The map to play next says so while it has no best.
  SharedPrefs::SetMapIndex(5);
  // Opening the list again has to pick up the index changed while it was closed: 2-3 appears and
  // 2-2 gains its mark.
  g.Click("Canvas/Screen/MapsButton");
  EXPECT_EQ(g.Text(Plate(2, 3) + "/Best"), "next");
  EXPECT_TRUE(g.Live(Plate(2, 2) + "/Finished"));
}

// Index 4 makes 2-2 the next map, and the keys then choose 1-2, a map already behind it.
TEST(MapList, AnEarlierMapChosenByKeysIsRacedPaidAndLeavesTheIndexWhereItWas) {
  FreshStoreAndSilence();
  SharedPrefs::SetMapIndex(4);
  SharedPrefs::SetCash(10);
  GarageFixture g;
  g.Frame();
  GarageKeyboard keys{g};
  auto press = [&](SDL_Scancode k) { keys.Press(k); };
  auto focused = [&] { return keys.Focused(); };
  press(SDL_SCANCODE_M);
  ASSERT_TRUE(g.Live(kPanel));
  EXPECT_EQ(focused(), "Map_02_02") << "the keys start on the next map";
  press(SDL_SCANCODE_LEFT);
  EXPECT_EQ(focused(), "Map_02_01");
  press(SDL_SCANCODE_UP);
  EXPECT_EQ(focused(), "Map_01_01");
  press(SDL_SCANCODE_ESCAPE);
  EXPECT_FALSE(g.Live(kPanel));
  press(SDL_SCANCODE_M);
  // Up from 2-2 leads to 1-2. Had the list kept the focus on 1-1 from before Escape, this press
  // could not show that the focus starts on the next map each time.
  press(SDL_SCANCODE_UP);
  EXPECT_EQ(focused(), "Map_01_02");
  press(SDL_SCANCODE_RETURN);
  // The scene changes some frames after the press. The limit of 600 frames lets a race that never
  // starts fail at the ASSERT below instead of looping for ever.
  for (int i = 0; i < 600 && g.world.sceneName() != "Level_01_02"; ++i) g.Frame();
  ASSERT_EQ(g.world.sceneName(), "Level_01_02");
  g.Frames(5);
  GameManager* race = g.world.FindWithTag(names::tag::kRaceController)->Get<GameManager>();
  ASSERT_NE(race, nullptr);
  EXPECT_EQ(race->mapLevel, "Level_01") << "the level's own car and upgrades";
  race->CompleteGame(100, 20.0f);
  // 10 was in the wallet before the race, so the race itself adds 240 and the total is 250.
  EXPECT_EQ(SharedPrefs::GetCash(), 10 + 100 + 40 + 100) << "paid as any race";
  // 1-2 has index 1. Finishing it must neither pull the index back to 2 nor push it on to 5.
  EXPECT_EQ(SharedPrefs::GetMapIndex(), 4) << "Level_02_02 is still the next map";
}

TEST(MapList, OnceEveryMapIsDoneTheCongratulationsOfferTheListAndAnyMapStillRaces) {
  FreshStoreAndSilence();
  // Ten levels of three maps take the indexes 0 to 29, so 30 is one past the last and no map is
  // next.
  SharedPrefs::SetMapIndex(30);
  GarageFixture g;
  g.Frame();
  ASSERT_TRUE(g.Live("Canvas/CongratulationsPanel"));
  EXPECT_FALSE(g.Live("Canvas/Screen/MapsButton")) << "hidden with the other buttons";
  GarageKeyboard keys{g};
  keys.Press(SDL_SCANCODE_M);
  ASSERT_TRUE(g.Live(kPanel)) << "M reaches the congratulations' own maps button";
  EXPECT_TRUE(g.Live(Plate(10, 3) + "/Finished"));
  // With no next map to start on, the keys start on the last one.
  EXPECT_EQ(keys.Focused(), "Map_10_03");
  g.Click(Plate(10, 2));
  for (int i = 0; i < 600 && g.world.sceneName() != "Level_10_02"; ++i) g.Frame();
  EXPECT_EQ(g.world.sceneName(), "Level_10_02");
}

}  // namespace
}  // namespace gh::test
