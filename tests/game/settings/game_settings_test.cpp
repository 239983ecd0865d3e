// The player's settings: each under a key of its own beside the progress,
// read back as written, defaults while unsaved, and stored values out of
// range read as the nearest valid one.
#include "settings/game_settings.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/support/race_fixture.h"
#include "garage/shared_prefs.h"
#include "platform/store/key_value_store.h"

namespace gh::test {
namespace {

// One row drives the whole round trip, so a new setting is covered by adding a row to Settings().
struct Setting {
  const char* key;
  int32_t defaultValue;
  // Getters and setters of int and bool settings share these two types; AsInt and FromInt adapt
  // the bool ones.
  std::function<int32_t()> get;
  std::function<void(int32_t)> set;
  int32_t written, stored;  // a value to write and what the store then holds
};

std::function<int32_t()> AsInt(bool (*get)()) {
  return [get] { return get() ? 1 : 0; };
}
// Any number but 0 switches the setting on.
std::function<void(int32_t)> FromInt(void (*set)(bool)) {
  return [set](int32_t v) { set(v != 0); };
}

const std::vector<Setting>& Settings() {
  // The keys are spelled out here, so renaming one in the settings code, which would lose what
  // players have saved, fails the test.
  static const std::vector<Setting> all = {
      {"settings.music_volume", 100, GameSettings::MusicVolume, GameSettings::SetMusicVolume, 35, 35},
      {"settings.sound_volume", 100, GameSettings::SoundVolume, GameSettings::SetSoundVolume, 0, 0},
      {"settings.language", -1, GameSettings::LanguageChoice, GameSettings::SetLanguageChoice, 4, 4},
      {"settings.fullscreen", 0, AsInt(GameSettings::Fullscreen), FromInt(GameSettings::SetFullscreen), 1, 1},
      {"settings.camera_shake", 1, AsInt(GameSettings::CameraShake), FromInt(GameSettings::SetCameraShake), 0,
       0},
      {"settings.house_adverts", 1, AsInt(GameSettings::HouseAdverts), FromInt(GameSettings::SetHouseAdverts),
       0, 0},
      {"settings.ghost", 1, AsInt(GameSettings::GhostShown), FromInt(GameSettings::SetGhostShown), 0, 0},
      {"settings.help_seen", 0, AsInt(GameSettings::HelpSeen), FromInt(GameSettings::SetHelpSeen), 1, 1},
  };
  return all;
}

TEST(GameSettings, EachRoundTripsUnderItsOwnKeyAndLeavesTheProgressAlone) {
  for (const Setting& s : Settings()) {
    SCOPED_TRACE(s.key);
    // Each setting starts from an empty store, which both the default and the count of entries
    // below depend on.
    FreshStoreAndSilence();
    SharedPrefs::SetCash(500);
    SharedPrefs::SetMapIndex(4);
    SharedPrefs::SetOption("Level_02", 3, 2);
    EXPECT_EQ(s.get(), s.defaultValue) << "the default while unsaved";
    s.set(s.written);
    // No row stores -99, so a value missing under this key cannot pass.
    EXPECT_EQ(GameStore().GetInt(s.key, -99), s.stored);
    EXPECT_EQ(s.get(), s.written);
    EXPECT_EQ(SharedPrefs::GetCash(), 500);
    EXPECT_EQ(SharedPrefs::GetMapIndex(), 4);
    // The fallback 1 differs from the 2 written, so a lost option shows.
    EXPECT_EQ(SharedPrefs::GetOption("Level_02", 3, 1), 2);
    // Three entries of progress and the one setting: a setter that wrote a second key would make
    // it five.
    EXPECT_EQ(GameStore().All().size(), 4u);
  }
}

TEST(GameSettings, StoredValuesOutOfRangeReadAsTheNearestValidOne) {
  struct Case {
    const char* key;
    int32_t stored;
    std::function<int32_t()> get;
    int32_t read;
  };
  // Volumes are cut to the ends of 0 to 100, but a language out of range, above or below, reads as
  // -1, the same as when none is saved.
  const Case cases[] = {
      {"settings.music_volume", 250, GameSettings::MusicVolume, 100},
      {"settings.music_volume", -4, GameSettings::MusicVolume, 0},
      {"settings.sound_volume", INT32_MIN, GameSettings::SoundVolume, 0},
      {"settings.language", 6, GameSettings::LanguageChoice, -1},
      {"settings.language", -7, GameSettings::LanguageChoice, -1},
      {"settings.ghost", 7, AsInt(GameSettings::GhostShown), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " = " + std::to_string(c.stored));
    FreshStoreAndSilence();
    // Written straight to the store, because the setters bring values into range themselves, as
    // the end of this test shows.
    GameStore().SetInt(c.key, c.stored);
    EXPECT_EQ(c.get(), c.read);
  }
  FreshStoreAndSilence();
  GameSettings::SetMusicVolume(140);
  EXPECT_EQ(GameStore().GetInt("settings.music_volume", -1), 100) << "writes are kept in range too";
}

TEST(GameSettings, TheLanguageChoiceNamesALanguageOrFollowsTheSystem) {
  FreshStoreAndSilence();
  GameSettings::SetLanguageChoice(static_cast<int32_t>(Language::French));
  EXPECT_EQ(GameSettings::ChosenLanguage(), Language::French);
  GameSettings::SetLanguageChoice(GameSettings::kDeviceLanguage);
  // Compared with what the environment gives now, so the test holds whatever language the machine
  // is set to.
  EXPECT_EQ(GameSettings::ChosenLanguage(), LanguageFromEnvironment());
}

TEST(GameSettings, BestDistancesAreKeptPerMapApartFromTheLevelKeys) {
  FreshStoreAndSilence();
  EXPECT_EQ(SharedPrefs::GetBestDistance("Level_01_01"), 0);
  SharedPrefs::SetBestDistance("Level_01_01", 812);
  // The option's name and number together resemble the map's name, so both values are read back
  // below to show that neither overwrote the other.
  SharedPrefs::SetOption("Level_01", 1, 3);
  EXPECT_EQ(GameStore().GetInt("best_distance.Level_01_01", -1), 812);
  // A second map of the same level still reads 0, so the distance belongs to the map and not to
  // the level.
  EXPECT_EQ(SharedPrefs::GetBestDistance("Level_01_02"), 0);
  EXPECT_EQ(SharedPrefs::GetOption("Level_01", 1, 0), 3);
}

}  // namespace
}  // namespace gh::test
