// Buying upgrades: the buy panel, the price rule at work, what a purchase
// changes on the screen, the display car and the store, in which order, and
// that it lands in the store as one commit.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <optional>

#include "game/garage/garage_fixture.h"
#include "game/support/race_fixture.h"
#include "garage/garage_manager.h"
#include "garage/shared_prefs.h"
#include "platform/store/key_value_store.h"
#include "platform/ui/text_label.h"
#include "vehicle/car_controller.h"

namespace gh::test {
namespace {

// Clicks the garage's cards and buy button and follows each purchase to the labels and marks, the
// parts of the display car and the store. Open gives most tests a garage that starts with a set
// amount of cash. One test clears the store behind the garage's back to see which copy of the cash
// counts. The last works on a real file, where a StoreWatch hung on the boost part reads cash and
// level in the middle of a purchase.
constexpr const char* kPanelPrice = "Canvas/BuyPanel/Card/Price";

// The caller owns the fixture through the optional, and the returned reference lasts no longer
// than that. The cash is stored before emplace builds the garage, so the garage finds it from the
// start.
GarageFixture& Open(std::optional<GarageFixture>& g, int cash) {
  FreshStoreAndSilence();
  SharedPrefs::SetCash(cash);
  g.emplace();
  g->Frame();
  return *g;
}

TEST(GarageBuying, EachCardOpensItsPanelWithIconNameDescriptionMarksAndPrice) {
  std::optional<GarageFixture> fixture;
  GarageFixture& g = Open(fixture, 0);
  g.Click(CardPath(3));
  ASSERT_TRUE(g.Live(kBuyPanel));
  EXPECT_EQ(g.gm().selectedOption(), 3);
  EXPECT_EQ(g.Text("Canvas/BuyPanel/Card/Name"), "wheel");
  EXPECT_EQ(g.Text("Canvas/BuyPanel/Card/Description"),
            "Better grip, improving your ability to drive uphill.");
  EXPECT_EQ(g.At("Canvas/BuyPanel/Card/Icon").Get<ImageControl>()->sprite.path, "sprites/icon_wheel.svg");
  EXPECT_EQ(g.MarksShown(0), 6);
  EXPECT_EQ(g.MarksFilled(0), 1);
  EXPECT_EQ(g.Text(kPanelPrice), "$ 140");
  g.Click("Canvas/BuyPanel/Card/CloseButton");
  EXPECT_FALSE(g.Live(kBuyPanel));
}

TEST(GarageBuying, ABoostForTheCashThereIsShowsEverywhereAtOnceAndIsSaved) {
  // One short of the first boost price, then exactly that price: 99 buys nothing, 100 buys and
  // leaves 0.
  for (int cash : {99, 100}) {
    SCOPED_TRACE(cash);
    std::optional<GarageFixture> fixture;
    GarageFixture& g = Open(fixture, cash);
    g.Click(CardPath(1));
    g.Click(kBuyButton);
    const bool bought = cash >= 100;
    EXPECT_EQ(SharedPrefs::GetCash(), bought ? 0 : 99);
    EXPECT_EQ(g.Text(kCash), bought ? "$0" : "$99");
    EXPECT_EQ(g.MarksFilled(0), bought ? 1 : 0) << "on the panel";
    EXPECT_EQ(g.MarksFilled(1), bought ? 1 : 0) << "on the card";
    EXPECT_EQ(g.Text(kPanelPrice), bought ? "$ 120" : "$ 100");
    EXPECT_EQ(g.Text(CardPath(1) + "/Price"), bought ? "$ 120" : "$ 100");
    EXPECT_EQ(g.car()->boostObject.Get()->activeSelf(), bought);
    // The fallback -1 shows that a refused purchase leaves the key absent and does not write a
    // level 0.
    EXPECT_EQ(GameStore().GetInt("Level_01_1", -1), bought ? 1 : -1);
  }
}

TEST(GarageBuying, QuickPurchasesChargeConsecutivePricesUntilTheTopLevel) {
  struct Case {
    int optionId, cash, presses;
    int level, cashLeft;
    const char* price;
  };
  const Case cases[] = {
      {1, 220, 2, 2, 0, "$ 140"},    // boost: 100 then 120
      {1, 2000, 10, 8, 640, "max"},  // boost: all eight, 1360
      {4, 1000, 5, 3, 640, "max"},   // gun: three, the fourth price never charged
      {6, 5000, 9, 7, 3020, "max"},  // defense: seven
      {2, 2000, 6, 5, 960, "max"},   // engine: from 1 to 5
      {3, 1000, 6, 5, 320, "max"},   // wheel: from 1 to 5 of six marks
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(kCards[c.optionId]);
    std::optional<GarageFixture> fixture;
    GarageFixture& g = Open(fixture, c.cash);
    g.Click(CardPath(c.optionId));
    // Past the top level the button is gone; a call from elsewhere still buys nothing.
    for (int i = 0; i < c.presses; ++i) g.Live(kBuyButton) ? g.Click(kBuyButton) : g.gm().Buy();
    EXPECT_EQ(g.gm().activeLevel(c.optionId), c.level);
    EXPECT_EQ(SharedPrefs::GetOption("Level_01", c.optionId, -1), c.level);
    EXPECT_EQ(SharedPrefs::GetCash(), c.cashLeft);
    EXPECT_EQ(g.Text(kPanelPrice), c.price);
  }
}

constexpr const char* kFigures = "Canvas/BuyPanel/Card/Figures";
constexpr const char* kNotice = "Canvas/BuyPanel/Card/Notice";

// The buy button answers before it is pressed: live and green for a level the
// cash covers, grey for one it does not (a press says why and charges
// nothing), gone at the top level, which the panel says instead.
TEST(GarageBuying, TheBuyButtonShowsWhetherTheCashCoversTheNextLevel) {
  struct Case {
    const char* name;
    int optionId, level, cash;
    bool offered, affordable;
    const char* notice;  // after a press, where there is a button
  };
  const Case cases[] = {
      {"cash enough", 1, 0, 100, true, true, ""},
      {"cash short", 1, 0, 99, true, false, "not enough cash"},
      {"gun at 3", 4, 3, 5000, false, false, "fully upgraded"},
      {"engine at 5", 2, 5, 5000, false, false, "fully upgraded"},
      {"defense at 7", 6, 7, 5000, false, false, "fully upgraded"},
      {"wheel at 5", 3, 5, 5000, false, false, "fully upgraded"},
      {"boost at 8", 1, 8, 5000, false, false, "fully upgraded"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<GarageFixture> fixture;
    FreshStoreAndSilence();
    SharedPrefs::SetCash(c.cash);
    SharedPrefs::SetOption("Level_01", c.optionId, c.level);
    fixture.emplace();
    GarageFixture& g = *fixture;
    g.Frame();
    g.Click(CardPath(c.optionId));
    EXPECT_EQ(g.Live(kBuyButton), c.offered);
    EXPECT_FALSE(c.offered && g.Live(kNotice)) << "nothing to say before a press";
    if (!c.offered) {
      EXPECT_EQ(g.Text(kPanelPrice), "max");
      EXPECT_EQ(g.Text(CardPath(c.optionId) + "/Price"), "max");
      EXPECT_TRUE(g.Live(kNotice));
      EXPECT_EQ(g.Text(kNotice), c.notice);
      continue;
    }
    const Color plate = g.At(kBuyButton).Get<ImageControl>()->color;
    const bool green = plate.g > plate.r + 0.3f && plate.g > plate.b + 0.2f;
    EXPECT_EQ(green, c.affordable) << "green only for a buy the cash covers";
    if (c.affordable) continue;
    g.Click(kBuyButton);
    EXPECT_TRUE(g.Live(kNotice));
    EXPECT_EQ(g.Text(kNotice), c.notice);
    EXPECT_EQ(SharedPrefs::GetCash(), c.cash);
    EXPECT_EQ(g.gm().activeLevel(c.optionId), c.level);
    g.Click(CardPath(c.optionId));
    EXPECT_FALSE(g.Live(kNotice)) << "said once per press";
  }
}

// The panel shows what the level bought gives and what the next one would, in
// the race's own numbers for this car.
TEST(GarageBuying, ThePanelShowsWhatTheNextLevelGivesInNumbers) {
  struct Case {
    int optionId, level;
    const char* figures;
  };
  const Case cases[] = {
      {1, 0, "0.0 s  →  2.0 s"},           // boost tank: 16 s x level / 8
      {2, 1, "30.0 mph  →  34.3 mph"},     // the drive limit of the motor's speed
      {4, 2, "8 bullets  →  12 bullets"},  // four a level
      {4, 3, "12 bullets"},                // the top level: no next
      {5, 1, "38 s  →  75 s"},             // a full tank's gas at the first engine
      {6, 0, "0 defense  →  13 defense"},  // 12.5 a level, shown rounded up
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(kCards[c.optionId]) + " " + std::to_string(c.level));
    std::optional<GarageFixture> fixture;
    FreshStoreAndSilence();
    SharedPrefs::SetOption("Level_01", c.optionId, c.level);
    fixture.emplace();
    fixture->Frame();
    fixture->Click(CardPath(c.optionId));
    EXPECT_EQ(fixture->Text(kFigures), c.figures);
  }
}

TEST(GarageBuying, TheDisplayCarShowsEachPartAsItIsBought) {
  std::optional<GarageFixture> fixture;
  GarageFixture& g = Open(fixture, 10000);
  CarController& car = *g.car();
  g.Click(CardPath(6));
  g.Click(kBuyButton);
  EXPECT_TRUE(car.sawObject_1.Get()->activeSelf());
  EXPECT_FALSE(car.sawObject_2.Get()->activeSelf()) << "one saw up to level 4";
  for (int i = 0; i < 4; ++i) g.Click(kBuyButton);
  EXPECT_TRUE(car.sawObject_2.Get()->activeSelf()) << "two from level 5";
  g.Click(CardPath(4));
  g.Click(kBuyButton);
  EXPECT_TRUE(car.gunObject.Get()->activeSelf());
}

struct Pose {
  float y, rotation;
};
Pose PoseOf(const CarController& car) { return {car.transform().position().y, car.transform().rotation()}; }

// The car stands where its springs carry it on the turntable: from the first
// frame the garage shows, and after each set of wheels bought, it neither
// drops nor rocks. Every level has a car of its own build.
TEST(GarageBuying, TheDisplayCarRestsWhereItIsPutAtOpeningAndAfterEachWheelSet) {
  for (int level = 1; level <= kLevelCount; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    std::optional<GarageFixture> fixture;
    FreshStoreAndSilence();
    SharedPrefs::SetCash(10000);
    SharedPrefs::SetMapIndex((level - 1) * kMapsPerLevel);
    fixture.emplace();
    GarageFixture& g = *fixture;
    g.Frame();
    CarController& car = *g.car();
    auto expectStill = [&](const char* when) {
      const Pose put = PoseOf(car);
      g.RunSeconds(1.5);
      const Pose later = PoseOf(car);
      EXPECT_NEAR(later.y, put.y, 0.003f) << when;
      EXPECT_NEAR(later.rotation, put.rotation, 0.1f) << when;
    };
    expectStill("opened");
    // Three builds are enough for the wheel sets: the first, a middle and the last car.
    if (level != 1 && level != 5 && level != kLevelCount) continue;
    g.Click(CardPath(3));
    for (int set = 2; set <= 5; ++set) {
      SCOPED_TRACE("wheel set " + std::to_string(set));
      g.Click(kBuyButton);
      ASSERT_EQ(car.wheelType_(), set);
      g.Frame();
      expectStill("new wheels");
    }
  }
}

TEST(GarageBuying, BuyDoesNothingBeforeAPanelWasOpened) {
  std::optional<GarageFixture> fixture;
  GarageFixture& g = Open(fixture, 1000);
  // Called directly, with no card clicked before it, so Buy has to cope with no option being
  // chosen.
  g.gm().Buy();
  EXPECT_EQ(SharedPrefs::GetCash(), 1000);
  EXPECT_EQ(GameStore().All().size(), 1u) << "only the cash";
}

// The screen's copy of the cash may be stale (a restart cleared the store
// while its load runs, say): the stored cash decides.
TEST(GarageBuying, APriceTheStoredCashCannotCoverIsNeverCharged) {
  std::optional<GarageFixture> fixture;
  GarageFixture& g = Open(fixture, 500);
  g.Click(CardPath(6));
  // Empties the store while the garage still holds the 500 it opened with.
  SharedPrefs::DeleteAllPrefs();
  g.Click(kBuyButton);
  EXPECT_TRUE(GameStore().All().empty()) << "neither cash nor level written";
  EXPECT_EQ(g.gm().activeLevel(6), 0);
  // The refused press also brings the label up to date with the store.
  EXPECT_EQ(g.Text(kCash), "$0");
  // A store with some cash must refuse as well: 150 is below this option's first price, so it
  // stays whole.
  SharedPrefs::SetCash(150);
  g.Click(kBuyButton);
  EXPECT_EQ(SharedPrefs::GetCash(), 150);
}

// The level on screen may be stale too (another run raised it since the
// garage opened): a purchase raises the stored level and charges its price.
TEST(GarageBuying, APurchaseRaisesTheStoredLevelNotTheOneShown) {
  std::optional<GarageFixture> fixture;
  GarageFixture& g = Open(fixture, 10000);
  g.Click(CardPath(1));
  SharedPrefs::SetCash(9780);
  SharedPrefs::SetOption("Level_01", 1, 2);
  g.Click(kBuyButton);
  EXPECT_EQ(SharedPrefs::GetOption("Level_01", 1, -1), 3);
  EXPECT_EQ(SharedPrefs::GetCash(), 9780 - 140);
  EXPECT_EQ(g.gm().activeLevel(1), 3);
  EXPECT_EQ(g.MarksFilled(0), 3) << "on the panel";
  EXPECT_EQ(g.Text(kPanelPrice), "$ 160");
}

// When the display car shows the bought boost, the cash is written and the
// level not yet; another reader of the file (the next run after a kill) sees
// neither until the purchase is done.
class StoreWatch : public Behaviour {
 public:
  // Static, so the test can set the path before the component exists and read the results by class
  // name.
  static std::string path;
  static int calls, cashSeen, levelSeen, cashOnDisk;
  static void Describe(FieldBuilder<StoreWatch>&) {}
  void OnCreate() override { Look(); }
  void OnLiveChanged(bool live) override {
    if (live) Look();
  }

 private:
  static void Look() {
    // Later calls are only counted, so the values stay those of the moment the part was first
    // shown.
    if (calls++ > 0) return;
    // The game's own store sees its writes before they are committed, while the separate
    // connection below sees only what has been committed.
    cashSeen = SharedPrefs::GetCash();
    levelSeen = GameStore().GetInt("Level_01_1", -1);
    sqlite3* other = nullptr;
    sqlite3_stmt* s = nullptr;
    // Stays at -2 if the file cannot be read or has no cash row, so a failed look cannot pass for
    // the expected 300.
    cashOnDisk = -2;
    // Each call needs what the one before it made, so the chain stops at the first failure.
    // Opening read-only keeps the watch from creating or changing the file.
    if (sqlite3_open_v2(path.c_str(), &other, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(other, "SELECT value FROM ints WHERE key = 'cash'", -1, &s, nullptr) ==
            SQLITE_OK &&
        sqlite3_step(s) == SQLITE_ROW)
      cashOnDisk = sqlite3_column_int(s, 0);
    // The statement goes first, because sqlite3_close refuses while one is open. Both calls accept
    // null, so this also serves when an earlier step failed.
    sqlite3_finalize(s);
    sqlite3_close(other);
  }
};
std::string StoreWatch::path;
int StoreWatch::calls = 0, StoreWatch::cashSeen = 0, StoreWatch::levelSeen = 0, StoreWatch::cashOnDisk = 0;
GH_COMPONENT(StoreWatch);

TEST(GarageBuying, APurchaseWritesTheCashThenTheLevelInOneCommit) {
  namespace fs = std::filesystem;
  // The process id keeps runs at the same time apart, and whatever is already in the directory is
  // cleared before use.
  const fs::path dir = fs::temp_directory_path() / ("gh-buy-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  StoreWatch::path = StorePathIn(dir.string());
  InstallGameStore(KeyValueStore::Open(StoreWatch::path));
  // The first boost costs 100, so 300 means the old cash and 200 the new one wherever they are
  // read below.
  SharedPrefs::SetCash(300);
  {
    GarageFixture g;
    g.Frame();
    g.car()->boostObject.Get()->Add<StoreWatch>();
    g.Click(CardPath(1));
    g.Click(kBuyButton);
    // Without a call the values below would be only their initial zeros, so the test stops here.
    ASSERT_GE(StoreWatch::calls, 1) << "the boost was shown";
    EXPECT_EQ(StoreWatch::cashSeen, 200) << "the cash is written first";
    EXPECT_EQ(StoreWatch::levelSeen, -1) << "the level after it";
    EXPECT_EQ(StoreWatch::cashOnDisk, 300) << "nothing reaches the file before the purchase is done";
  }
  // Opening the file anew makes these reads come from what was committed, not from the store that
  // made the purchase.
  InstallGameStore(KeyValueStore::Open(StoreWatch::path));
  EXPECT_EQ(SharedPrefs::GetCash(), 200);
  EXPECT_EQ(SharedPrefs::GetOption("Level_01", 1, -1), 1);
  // Moves the game off the file before its directory is deleted.
  InstallGameStore(KeyValueStore::OpenInMemory());
  fs::remove_all(dir);
}

}  // namespace
}  // namespace gh::test
