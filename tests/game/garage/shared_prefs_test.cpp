// The saved progress: its keys, defaults, sums and clearing, and that what is
// written is on the store at once and read back in a later run.
#include "garage/shared_prefs.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/support/race_fixture.h"
#include "platform/store/key_value_store.h"
#include "settings/settings_store.h"

namespace gh::test {
namespace {

// Reads each option before and after saving it, and looks in the store itself for the key, which
// is the level's name, an underscore and the option's id.
TEST(SharedPrefs, OptionLevelsAreKeptUnderTheLevelKeyAndTheOptionId) {
  struct Case {
    const char* level;
    int option;
    const char* key;
  };
  for (Case c : {Case{"Level_01", 3, "Level_01_3"}, Case{"Level_03", 2, "Level_03_2"},
                 Case{"Level_10", 6, "Level_10_6"}, Case{"Level_02", 1, "Level_02_1"}}) {
    SCOPED_TRACE(c.key);
    FreshStoreAndSilence();
    EXPECT_EQ(SharedPrefs::GetOption(c.level, c.option, 1), 1)
        << "the caller's default while nothing is saved";
    // Asked again with another default, to show that the answer comes from the caller and is not a
    // fixed 1.
    EXPECT_EQ(SharedPrefs::GetOption(c.level, c.option, 0), 0);
    SharedPrefs::SetOption(c.level, c.option, 4);
    EXPECT_EQ(GameStore().GetInt(c.key, -1), 4);
    EXPECT_EQ(GameStore().All().size(), 1u) << "one key per option";
    EXPECT_EQ(SharedPrefs::GetOption(c.level, c.option, 1), 4);
    EXPECT_EQ(SharedPrefs::GetOption(c.level, c.option, 0), 4) << "a saved level wins over any default";
    // Asks for a neighbouring option, the next id or, after 6, the first: for Level_10 with option
    // 6 that is option 1. Nothing was saved for it, so it has to give the default of 7.
    EXPECT_EQ(SharedPrefs::GetOption(c.level, c.option + 1 > 6 ? 1 : c.option + 1, 7), 7);
  }
}

TEST(SharedPrefs, TheRacesDefaultsAreTheStarterLevels) {
  FreshStoreAndSilence();
  // Ids run from 1 to 6, so id 3 finds its default at place 2.
  const int defaults[] = {0, 1, 1, 0, 1, 0};
  for (int id = 1; id <= 6; ++id)
    EXPECT_EQ(SharedPrefs::GetOption("Level_05", id, defaults[id - 1]), defaults[id - 1]);
  EXPECT_TRUE(GameStore().All().empty()) << "reading writes nothing";
}

// Runs two counters through the same cases, so that cash and the rewarded-advert count keep to one
// rule for adding.
TEST(SharedPrefs, AddingReadsTheSavedValueAddsAndWritesTheSumBack) {
  using Get = std::function<int32_t()>;
  using Set = std::function<void(int32_t)>;
  // Ties a key in the store to the functions that read, set and add to it.
  struct Counter {
    const char* key;
    Get get;
    Set set;
    Set add;
  };
  const Counter counters[] = {
      {"cash", SharedPrefs::GetCash, SharedPrefs::SetCash, SharedPrefs::AddCash},
      {"rewarded_ad_show_count", SharedPrefs::GetRewardedAdShowCount, SharedPrefs::SetRewardedAdShowCount,
       SharedPrefs::AddToRewardedAdShowCount},
  };
  // When saved is false, start is not written at all and adding has to count from a missing key as
  // from 0.
  struct Case {
    bool saved;
    int32_t start, add, sum;
  };
  // The last case goes below zero: 10 and -25 give -15, which is saved as it is and not held at 0.
  const Case cases[] = {
      {false, 0, 40, 40},
      {false, 0, 1, 1},
      {true, 150, 200, 350},
      {true, 10, -25, -15},
  };
  for (const Counter& counter : counters) {
    for (Case c : cases) {
      SCOPED_TRACE(testing::Message() << counter.key << ": " << c.start << " + " << c.add);
      FreshStoreAndSilence();
      EXPECT_EQ(counter.get(), 0);
      if (c.saved) counter.set(c.start);
      counter.add(c.add);
      EXPECT_EQ(counter.get(), c.sum);
      // Read past SharedPrefs, straight from the store. A default of -1, which no sum here equals,
      // gives away a missing key.
      EXPECT_EQ(GameStore().GetInt(counter.key, -1), c.sum);
    }
  }
}

TEST(SharedPrefs, SumsStopAtThe32BitLimitsInsteadOfWrapping) {
  struct Case {
    int32_t start, add, sum;
  };
  // 2,000,000,000 twice is 4,000,000,000, well over the limit of 2,147,483,647, and INT32_MAX - 5
  // plus 304 passes it by 299. The last case shows that a value standing at the limit can still
  // come down.
  const Case cases[] = {
      {INT32_MAX, 1, INT32_MAX},  {INT32_MAX - 5, 304, INT32_MAX}, {2000000000, 2000000000, INT32_MAX},
      {INT32_MIN, -1, INT32_MIN}, {INT32_MAX, -1, INT32_MAX - 1},
  };
  for (Case c : cases) {
    SCOPED_TRACE(testing::Message() << c.start << " + " << c.add);
    FreshStoreAndSilence();
    SharedPrefs::SetCash(c.start);
    SharedPrefs::AddCash(c.add);
    EXPECT_EQ(SharedPrefs::GetCash(), c.sum);
  }
  // So does the rewarded-advert count: the store never gets a value that wrapped.
  SharedPrefs::SetRewardedAdShowCount(INT32_MAX);
  SharedPrefs::AddToRewardedAdShowCount(1);
  EXPECT_EQ(SharedPrefs::GetRewardedAdShowCount(), INT32_MAX);
}

TEST(SharedPrefs, MapIndexIsSavedUnderItsKey) {
  FreshStoreAndSilence();
  EXPECT_EQ(SharedPrefs::GetMapIndex(), 0);
  SharedPrefs::SetMapIndex(30);
  EXPECT_EQ(GameStore().GetInt("map_index", -1), 30);
  EXPECT_EQ(SharedPrefs::GetMapIndex(), 30);
}

// Fills the store with progress and settings, starts over, and compares everything left. Only keys
// beginning with "settings." may stay, and of those the mark for the help seen goes too.
TEST(SharedPrefs, StartingOverClearsEveryKeyButThePlayersSettingsInOneCommit) {
  FreshStoreAndSilence();
  SharedPrefs::SetCash(900);
  SharedPrefs::SetMapIndex(7);
  SharedPrefs::SetRewardedAdShowCount(2);
  SharedPrefs::SetOption("Level_03", 5, 6);
  SharedPrefs::SetBestDistance("Level_01_01", 4200);
  GameStore().SetInt("best_distance", 4200);
  SettingsStore::Set("music_volume", 30);
  SettingsStore::Set("language", 2);
  SettingsStore::Set("help_seen", 1);             // the new game shows the help again
  GameStore().SetInt("settingsmusic_volume", 5);  // no dot: not a setting
  // Counted just before the deletion, so the difference below is its commits alone. With a single
  // one, no stored state lies between the progress being gone and the settings being back.
  const long long commits = GameStore().commitCount();
  SharedPrefs::DeleteAllPrefs();
  EXPECT_EQ(GameStore().commitCount(), commits + 1) << "deletion and settings land together";
  // Listed in the order of their keys, as the store returns them, and not in the order written
  // above. Comparing the whole list also shows that "best_distance" and the key without a dot are
  // gone.
  const std::vector<std::pair<std::string, int32_t>> kept = {{"settings.language", 2},
                                                             {"settings.music_volume", 30}};
  EXPECT_EQ(GameStore().All(), kept);
  EXPECT_EQ(SharedPrefs::GetCash(), 0);
  EXPECT_EQ(SharedPrefs::GetMapIndex(), 0);
  EXPECT_EQ(SharedPrefs::GetRewardedAdShowCount(), 0);
  EXPECT_EQ(SharedPrefs::GetOption("Level_03", 5, 1), 1);
  EXPECT_EQ(SharedPrefs::GetBestDistance("Level_01_01"), 0);
}

// Uses a real file where the other tests have a store in memory, and stands in for a second run by
// opening the same path again.
TEST(SharedPrefs, WhatIsWrittenIsReadBackByALaterRun) {
  namespace fs = std::filesystem;
  // The process id in the name keeps two test runs at the same time out of each other's files.
  const fs::path dir = fs::temp_directory_path() / ("gh-prefs-" + std::to_string(::getpid()));
  // Clears what an earlier process with the same id may have left; a directory that does not exist
  // is no error here.
  fs::remove_all(dir);
  const std::string path = StorePathIn(dir.string());
  InstallGameStore(KeyValueStore::Open(path));
  SharedPrefs::SetCash(1250);
  SharedPrefs::AddCash(-250);
  SharedPrefs::SetMapIndex(4);
  SharedPrefs::SetOption("Level_02", 3, 5);
  // The next run opens the same file: nothing was cached or held back.
  InstallGameStore(KeyValueStore::Open(path));
  // The file was opened again before the first store was replaced, as an argument is evaluated
  // before the call. The values must therefore have been in the file already and not written on
  // closing. The cash is 1250 - 250 = 1000.
  EXPECT_EQ(SharedPrefs::GetCash(), 1000);
  EXPECT_EQ(SharedPrefs::GetMapIndex(), 4);
  EXPECT_EQ(SharedPrefs::GetOption("Level_02", 3, 1), 5);
  // The store in memory goes in first, so that the file's store is no longer the one in use when
  // its directory is deleted and later tests do not write there.
  InstallGameStore(KeyValueStore::OpenInMemory());
  fs::remove_all(dir);
}

}  // namespace
}  // namespace gh::test
