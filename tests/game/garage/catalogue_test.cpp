// The progression data: maps and their levels, the price rule, the marks'
// layout, and stored values a damaged store may hold, read within bounds.
#include "garage/catalogue.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "game/support/race_fixture.h"
#include "garage/garage_manager.h"
#include "garage/shared_prefs.h"
#include "platform/store/key_value_store.h"
#include "platform/text/log.h"

namespace gh::test {
namespace {

// Collects the log's warnings while it lives.
struct Warnings {
  Warnings() {
    // The sink captures this, so a copy of the object would not collect anything. Each line is
    // copied, as a view need not outlive the call.
    SetLogSink([this](std::string_view line) { lines.emplace_back(line); });
  }
  // This body runs before the vector is destroyed, so no later line reaches a dead one. It sets an
  // empty sink and does not bring back an earlier one, so two of these must not overlap.
  ~Warnings() { SetLogSink({}); }
  std::vector<std::string> lines;
};

// Three maps make a level: index 5 gives 5 / 3 + 1 = 2 for the level and 5 % 3 + 1 = 3 for the
// map, hence Level_02_03. Dropping the last number gives the key it shares with Level_02_01.
TEST(Catalogue, MapsAreNamedByLevelAndNumberAndThreeMapsShareALevelKey) {
  struct Case {
    int index;
    const char* map;
    const char* mapLevel;
    int level;
  };
  for (Case c : {Case{0, "Level_01_01", "Level_01", 1}, Case{1, "Level_01_02", "Level_01", 1},
                 Case{3, "Level_02_01", "Level_02", 2}, Case{5, "Level_02_03", "Level_02", 2},
                 Case{29, "Level_10_03", "Level_10", 10}}) {
    SCOPED_TRACE(c.map);
    FreshStoreAndSilence();
    SharedPrefs::SetMapIndex(c.index);
    EXPECT_EQ(GarageManager::GetMap(), c.map);
    EXPECT_EQ(GarageManager::maps[c.index], c.map);
    EXPECT_EQ(MapLevelOf(GarageManager::GetMap()), c.mapLevel);
    EXPECT_EQ(LevelNumber(c.index), c.level);
  }
}

TEST(Catalogue, AFinishRaisesTheMapIndexOnlyOnTheMapTheIndexNames) {
  struct Case {
    int32_t saved;
    std::string played;
    int32_t after;
  };
  for (const Case& c : {
           Case{0, "Level_01_01", 1},    // the campaign's next map
           Case{5, "Level_02_03", 6},    // the last map of a level leads to the next level
           Case{29, "Level_10_03", 30},  // the last map: every map done
           Case{5, "Level_01_01", 5},    // an earlier map replayed
           Case{1, "Level_01_01", 1},    // restarted from its own results
           Case{5, "Level_01_03", 5},    // the level before, replayed
           Case{3, "Level_03_01", 3},    // a later map started out of turn skips nothing
           Case{30, "Level_10_03", 30},  // every map done, the last replayed
           Case{4, "Sandbox", 4},        // a scene off the list
       }) {
    SCOPED_TRACE(std::to_string(c.saved) + " " + c.played);
    EXPECT_EQ(MapIndexAfterFinish(c.saved, MapIndexOfScene(c.played)), c.after);
  }
}

TEST(Catalogue, AStoredMapIndexOutsideTheListIsReadAsTheNearestEndWithOneWarning) {
  struct Case {
    int32_t stored;
    int32_t read;
    const char* map;
  };
  // The last map has index 29, and 30 is still valid: it stands for no map and gives an empty
  // name. Larger values come down to 30 and negative ones rise to 0.
  for (Case c : {Case{30, 30, ""}, Case{31, 30, ""}, Case{INT_MAX, 30, ""}, Case{-1, 0, "Level_01_01"},
                 Case{INT_MIN, 0, "Level_01_01"}}) {
    SCOPED_TRACE(c.stored);
    FreshStoreAndSilence();
    GameStore().SetInt("map_index", c.stored);
    // Made after the value is stored and before the first read, and anew for each case, so the
    // count belongs to this case alone.
    Warnings warnings;
    EXPECT_EQ(SharedPrefs::GetMapIndex(), c.read);
    EXPECT_EQ(GarageManager::GetMap(), c.map) << "no map past the last, and nothing read past the list";
    if (c.stored == c.read) {
      EXPECT_TRUE(warnings.lines.empty());
    } else {
      // The index has been read twice by now, once directly and once through GetMap.
      ASSERT_EQ(warnings.lines.size(), 1u) << "one warning, not one per read";
      EXPECT_NE(warnings.lines[0].find("map_index"), std::string::npos) << warnings.lines[0];
    }
    EXPECT_EQ(GameStore().GetInt("map_index", 0), c.stored) << "reading changes nothing stored";
  }
}

// The price rule, option by option: a level past the row shows "-", a level
// at the option's mark count shows its price but cannot be raised.
TEST(Catalogue, APriceIsShownWhileTheRowHasOneAndALevelRisesOnlyBelowItsMarks) {
  // The active level is also the index into the row: boost at 0 costs 100, at 7 it costs 240, and
  // at 8 the row has ended. Price and raisable are separate because engine at 5 still shows 360
  // but can go no higher.
  struct Case {
    int optionId;
    int active;
    int price;  // -1: "-"
    bool raisable;
  };
  const Case cases[] = {
      {1, 0, 100, true},  {1, 7, 240, true},  {1, 8, -1, false},   // boost
      {2, 1, 200, true},  {2, 5, 360, false}, {2, 7, 440, false},  // engine
      {3, 1, 140, true},  {3, 4, 200, true},  {3, 5, -1, false},   // wheel: six marks, five sets
      {4, 2, 140, true},  {4, 3, 160, false},                      // gun
      {5, 1, 100, true},  {5, 8, -1, false},                       // fuel
      {6, 6, 400, true},  {6, 7, 440, false},                      // defense
      {1, -1, -1, false},                                          // never read before the row
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "option " << c.optionId << " at " << c.active);
    const auto& row = PriceRows()[c.optionId - 1];
    const auto price = NextPrice(row, c.active);
    EXPECT_EQ(price ? *price : -1, c.price);
    EXPECT_EQ(CanRaise(row, kDefaultLevels[c.optionId - 1], c.active), c.raisable);
  }
}

TEST(Catalogue, BuyingEveryLevelOfOneLevelCosts6750) {
  // The sums start at each option's initial level, not at zero: the wheel's 680 covers the four
  // steps from level 1 to 5, the first at 140 and the last at 200.
  const int expected[kOptionCount] = {1360, 1040, 680, 360, 1330, 1980};
  int total = 0;
  for (int id = 1; id <= kOptionCount; ++id) {
    const auto& row = PriceRows()[id - 1];
    // Each step adds the price at the level being left, and CanRaise is asked before the row is
    // read, which keeps the index inside it.
    int spent = 0, level = kInitialOptionLevels[id - 1];
    while (CanRaise(row, kDefaultLevels[id - 1], level)) spent += row[level++];
    EXPECT_EQ(spent, expected[id - 1]) << "option " << id;
    // The level where buying stops must agree with MaxOptionLevel. For the wheel that is 5, where
    // the prices run out before its six marks.
    EXPECT_EQ(level, MaxOptionLevel(id)) << "option " << id;
    total += spent;
  }
  EXPECT_EQ(total, 6750);
}

// Neighbours lie 18 apart, and mark i of n sits at 18 * i - 9 * (n - 1): three marks start at -18,
// eight at -63. An even count has no mark at 0 but a middle pair at -9 and 9.
TEST(Catalogue, TheMarksOfAnOptionCentreOnZero) {
  struct Case {
    int marks;
    std::vector<int> positions;
  };
  for (const Case& c : {Case{3, {-18, 0, 18}}, Case{5, {-36, -18, 0, 18, 36}},
                        Case{8, {-63, -45, -27, -9, 9, 27, 45, 63}}, Case{1, {0}}}) {
    std::vector<int> got;
    for (int i = 0; i < c.marks; ++i) got.push_back(MarkPosition(i, c.marks));
    EXPECT_EQ(got, c.positions) << c.marks << " marks";
  }
}

TEST(Catalogue, AStoredOptionLevelIsReadWithinZeroAndTheOptionsHighestLevel) {
  struct Case {
    int optionId;
    int stored;  // INT_MIN: nothing stored
    int read;
  };
  // The first row gives the levels of a new game, and the second stores exactly the highest level,
  // which must pass without a warning. The third goes outside: -8 rises to 0, and 100 for the gun
  // drops to 3.
  const Case cases[] = {
      {1, INT_MIN, 0}, {2, INT_MIN, 1}, {3, INT_MIN, 1}, {4, INT_MIN, 0}, {5, INT_MIN, 1}, {6, INT_MIN, 0},
      {1, 8, 8},       {2, 5, 5},       {3, 5, 5},       {4, 3, 3},       {5, 8, 8},       {6, 7, 7},
      {1, 9, 8},       {2, -8, 0},      {2, 8, 5},       {3, 6, 5},       {4, 100, 3},     {6, INT_MAX, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "option " << c.optionId << " stored " << c.stored);
    FreshStoreAndSilence();
    if (c.stored != INT_MIN) SharedPrefs::SetOption("Level_04", c.optionId, c.stored);
    Warnings warnings;
    EXPECT_EQ(StoredOptionLevel("Level_04", c.optionId), c.read);
    // An unsaved level also differs from its marker INT_MIN, so both conditions are needed: a
    // warning is due only when a stored value had to be changed.
    const bool clamped = c.stored != INT_MIN && c.stored != c.read;
    ASSERT_EQ(warnings.lines.size(), clamped ? 1u : 0u);
    if (clamped) {
      EXPECT_NE(warnings.lines[0].find("Level_04_" + std::to_string(c.optionId)), std::string::npos);
    }
  }
}

}  // namespace
}  // namespace gh::test
