// The garage screen: what it shows on opening for the stored progress, the
// display car of the current level dressed with what was bought, the marks'
// layout, and the finished state after the last map.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "game/garage/garage_fixture.h"
#include "game/support/race_fixture.h"
#include "garage/garage_manager.h"
#include "garage/shared_prefs.h"
#include "services/ad_manager.h"
#include "vehicle/car_controller.h"

namespace gh::test {
namespace {

// What the six upgrade cards should read, indexed by option id so that the numbers match CardPath;
// slot 0 only fills the place of the id that has no card.
struct Shown {
  std::array<int, 7> filled;  // by option id; [0] unused
  std::array<const char*, 7> price;
};

// Checks all six cards even after a mismatch, and the trace names the card that failed.
void ExpectOptions(GarageFixture& g, const Shown& want) {
  for (int id = 1; id <= 6; ++id) {
    SCOPED_TRACE(kCards[id]);
    EXPECT_EQ(g.MarksFilled(id), want.filled[id]);
    EXPECT_EQ(g.Text(CardPath(id) + "/Price"), want.price[id]);
  }
}

// Reads the part's own active flag. A handle that resolves to nothing counts as not shown, so
// false covers both a hidden part and an absent one.
bool Shows(ObjectHandle h) { return h.Get() && h.Get()->activeSelf(); }

TEST(GarageScreen, OnAnEmptyStoreItOpensAtLevelOneWithNothingBought) {
  FreshStoreAndSilence();
  GarageFixture g;
  // Set after the scene has loaded but before its first frame, so the check for 1 below shows that
  // this frame brings the time scale back.
  g.world.SetTimeScale(0);  // as a race left from its results leaves it
  g.Frame();
  EXPECT_EQ(g.world.time().timeScale, 1);
  EXPECT_EQ(g.Text(kLevel), "1/10");
  EXPECT_EQ(g.Text(kCash), "$0");
  // With nothing stored, engine, wheel and fuel still start with one filled mark; boost, gun and
  // defense start with none.
  ExpectOptions(g, {{0, 0, 1, 1, 0, 1, 0}, {"", "$ 100", "$ 200", "$ 140", "$ 100", "$ 100", "$ 180"}});
  // Marks shown by option id, which is how many levels each card has room for; index 0 is unused.
  const int marks[] = {0, 8, 5, 6, 3, 8, 7};
  for (int id = 1; id <= 6; ++id) EXPECT_EQ(g.MarksShown(id), marks[id]) << kCards[id];
  EXPECT_FALSE(g.Live("Canvas/Loading/LoadingPanel"));
  EXPECT_FALSE(g.Live(kBuyPanel));
  // All three adverts were asked for.
  EXPECT_TRUE(AdManager::rewarded && AdManager::interstitialStartRace && AdManager::interstitialFinishRace);

  CarController* car = g.car();
  ASSERT_NE(car, nullptr);
  EXPECT_EQ(car->object().name(), "Car_01");
  EXPECT_EQ(car->wheelType_(), 1);
  EXPECT_FALSE(Shows(car->boostObject));
  EXPECT_FALSE(Shows(car->gunObject));
  EXPECT_FALSE(Shows(car->sawObject_1));
  EXPECT_FALSE(Shows(car->sawObject_2));
}

TEST(GarageScreen, TheCurrentLevelsCarAloneStandsAndShowsWhatWasBoughtUnderItsLevelKey) {
  struct Case {
    int mapIndex;
    const char* level;
    const char* car;
    std::array<int, 6> bought;  // boost .. defense, -1: nothing stored
    int wheelType;
    bool boost, gun, saw, secondSaw;
  };
  // The level is the index divided by three, plus one: 4 gives 2, 7 gives 3 and 29 gives 10.
  // Defense 4 shows one saw and 5 or more shows both, while wheels with nothing stored keep type
  // 1.
  const Case cases[] = {
      {4, "2/10", "Car_02", {3, -1, 4, -1, -1, 4}, 4, true, false, true, false},
      {7, "3/10", "Car_03", {-1, 5, 5, 1, 8, 5}, 5, false, true, true, true},
      {29, "10/10", "Car_10", {8, -1, -1, 3, -1, 7}, 1, true, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    FreshStoreAndSilence();
    SharedPrefs::SetMapIndex(c.mapIndex);
    // Purchases are stored under the level's key, not the single map's, so a level's three maps
    // share them.
    const std::string key = MapLevelOf(GarageManager::maps[c.mapIndex]);
    for (int id = 1; id <= 6; ++id)
      if (c.bought[id - 1] >= 0) SharedPrefs::SetOption(key, id, c.bought[id - 1]);
    // The second case would reveal a leak: it stores no boost, so marks or a boost part taken from
    // this level would fail its checks.
    SharedPrefs::SetOption("Level_01", 1, 8);  // another level's purchases show nowhere
    GarageFixture g;
    g.Frame();
    EXPECT_EQ(g.Text(kLevel), c.level);
    // Counted as well as compared by name, so that exactly one of the ten cars is active.
    int standing = 0;
    for (int level = 1; level <= 10; ++level) {
      SceneObject& car = g.At("Car_" + std::string(level < 10 ? "0" : "") + std::to_string(level));
      standing += car.activeSelf();
      EXPECT_EQ(car.activeSelf(), car.name() == c.car) << car.name();
    }
    EXPECT_EQ(standing, 1);
    CarController* car = g.car();
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->object().name(), c.car);
    EXPECT_EQ(car->wheelType_(), c.wheelType);
    EXPECT_EQ(Shows(car->boostObject), c.boost);
    EXPECT_EQ(Shows(car->gunObject), c.gun);
    EXPECT_EQ(Shows(car->sawObject_1), c.saw);
    EXPECT_EQ(Shows(car->sawObject_2), c.secondSaw);
    // A stored level fills that many marks, capped at the number shown; an option with nothing
    // stored falls back to its initial level.
    for (int id = 1; id <= 6; ++id)
      EXPECT_EQ(g.MarksFilled(id), c.bought[id - 1] >= 0 ? std::min(c.bought[id - 1], g.MarksShown(id))
                                                         : kInitialOptionLevels[id - 1]);
  }
}

TEST(GarageScreen, AWheelAndAnEngineAtTheirTopLevelSayMaxInsteadOfAPrice) {
  FreshStoreAndSilence();
  // The wheel's top level is 5 although its card shows 6 marks, so one mark stays empty at "max";
  // the engine fills all 5 of its own.
  SharedPrefs::SetOption("Level_01", 3, 5);
  SharedPrefs::SetOption("Level_01", 2, 5);
  SharedPrefs::SetCash(1250);
  GarageFixture g;
  g.Frame();
  EXPECT_EQ(g.MarksShown(3), 6);
  EXPECT_EQ(g.MarksFilled(3), 5);
  EXPECT_EQ(g.Text(CardPath(3) + "/Price"), "max");
  EXPECT_EQ(g.Text(CardPath(2) + "/Price"), "max") << "no price for a level that cannot be bought";
  EXPECT_EQ(g.Text(kCash), "$1,250");
}

// Gun, engine and boost show 3, 5 and 8 marks centred on the card's middle.
TEST(GarageScreen, MarksAreLaidOutCentredForTheirCount) {
  FreshStoreAndSilence();
  GarageFixture g;
  g.Frame();
  struct Case {
    int optionId;
    std::vector<int> x;
  };
  // Marks stand 18 apart, so the first of n is at -18 * (n - 1) / 2: -18 for 3, -36 for 5 and -63
  // for 8.
  for (const Case& c :
       {Case{4, {-18, 0, 18}}, Case{2, {-36, -18, 0, 18, 36}}, Case{1, {-63, -45, -27, -9, 9, 27, 45, 63}}}) {
    SCOPED_TRACE(kCards[c.optionId]);
    std::vector<int> x;
    // Goes through all eight marks of the card and keeps only the active ones, so a mark too many
    // or too few changes the list's length.
    for (int i = 0; i < 8; ++i)
      if (g.Mark(c.optionId, i).object().activeSelf())
        x.push_back(static_cast<int>(g.Mark(c.optionId, i).transform().localPosition().x));
    EXPECT_EQ(x, c.x);
  }
}

TEST(GarageScreen, AMarkCountSetOutsideZeroToEightShowsAtMostTheEightMarks) {
  FreshStoreAndSilence();
  GarageFixture g;
  g.Frame();
  GarageManager& gm = g.gm();
  // The count must be limited before the layout is worked out: eight marks start at -63, whereas
  // twelve would start at -99.
  gm.GenerateOptionLevels(12, 3, gm.optionBoostBuyLevels);
  EXPECT_EQ(g.MarksShown(1), 8);
  EXPECT_EQ(g.MarksFilled(1), 3);
  EXPECT_FLOAT_EQ(g.Mark(1, 0).transform().localPosition().x, -63);
  gm.GenerateOptionLevels(-3, 3, gm.optionBoostBuyLevels);
  EXPECT_EQ(g.MarksShown(1), 0);
}

TEST(GarageScreen, AfterTheLastMapOnlyTheCongratulationsShow) {
  FreshStoreAndSilence();
  // One past the last map index, 29, which is how the finished state is stored.
  SharedPrefs::SetMapIndex(30);
  SharedPrefs::SetCash(500);
  GarageFixture g;
  g.Frames(3);
  EXPECT_TRUE(g.Live("Canvas/CongratulationsPanel"));
  for (int id = 1; id <= 6; ++id) EXPECT_FALSE(g.Live(CardPath(id))) << kCards[id];
  for (const char* path :
       {kPlay, "Canvas/Screen/RestartButton", kWatchAd, "Canvas/CashDisplay", "Canvas/LevelDisplay"})
    EXPECT_FALSE(g.Live(path)) << path;
  // The finished state belongs to no level, so none of the ten cars may be active.
  for (int level = 1; level <= 10; ++level)
    EXPECT_FALSE(g.At("Car_" + std::string(level < 10 ? "0" : "") + std::to_string(level)).activeSelf());
  EXPECT_EQ(g.car(), nullptr) << "no car is dressed";
  // The level is still worked out from the index: 30 / 3 + 1 = 11.
  EXPECT_EQ(g.Text(kLevel), "11/10") << "set, behind its hidden image";
  EXPECT_EQ(g.Text(CardPath(1) + "/Price"), "$ 0") << "prices are never set";
  // A second is enough for the button to appear in an unfinished garage with a loaded advert, so
  // its absence here comes from the finished state.
  g.RunSeconds(1);  // adverts load, the watch-advert button stays hidden
  EXPECT_FALSE(g.Live(kWatchAd));
}

}  // namespace
}  // namespace gh::test
