// The settings end to end, through the binary's dump: a scripted session
// changes them in the garage and the dump shows them saved and in force, and
// --lang wins for its run without touching the saved choice.
#include <string>

#include "binary_run.h"
#include "names/shared_names.h"
#include "platform/store/key_value_store.h"

namespace gh::test {
namespace {

using nlohmann::json;
using SettingsRun = BinaryRun;

// Ends in a slash so that a row's name can be appended directly, as in card + "MusicRow/Down".
constexpr const char* kCard = "Canvas/Settings/SettingsPanel/Card/";
const std::string kPlayCaption = std::string("Canvas/Screen/PlayButton/") + names::child::kButtonCaption;

TEST_F(SettingsRun, AScriptedSessionSavesEachSettingAndTheDumpShowsItInForce) {
  const std::string card = kCard;
  // The click at frame 10 opens the panel, so it has to come before the clicks on its rows. The
  // raw string is closed and reopened around each card path to splice it into the JSON. The last
  // click is at frame 22 of 30, which leaves frames for its effect to reach the dump.
  WriteFile("settings.json", R"([{"frame": 10, "click": "Canvas/Screen/SettingsButton"},
      {"frame": 12, "click": ")" +
                                 card + R"(MusicRow/Down"},
      {"frame": 14, "click": ")" +
                                 card + R"(MusicRow/Down"},
      {"frame": 16, "click": ")" +
                                 card + R"(SoundsRow/Down"},
      {"frame": 18, "click": ")" +
                                 card + R"(LanguageRow/Previous"},
      {"frame": 20, "click": ")" +
                                 card + R"(GhostCarRow/GhostSwitch"},
      {"frame": 22, "click": ")" +
                                 card + R"(CameraShakeRow/CameraShakeSwitch"}])");
  ASSERT_EQ(Run("--headless --ads off --frames 30 --data-dir " + Quoted("data") + " --input " +
                Quoted("settings.json") + " --dump " + Quoted("after.json")),
            0)
      << Stderr();
  const json dump = ReadDump("after.json");
  const json& store = dump["store"];
  // Two presses of Down leave the music at 80 and one leaves the sounds at 90, which fits a step
  // of 10 down from 100.
  EXPECT_EQ(store["settings.music_volume"], 80);
  EXPECT_EQ(store["settings.sound_volume"], 90);
  EXPECT_EQ(store["settings.language"], 5) << "back from the system's language to the last, German";
  EXPECT_EQ(store["settings.ghost"], 0);
  EXPECT_EQ(store["settings.camera_shake"], 0);
  EXPECT_FALSE(store.contains("settings.house_adverts")) << "only what was changed is written";
  // The store keeps whole percentages while the manager holds fractions, so 80 there must appear
  // as 0.8 here. Checking both shows that the setting was applied as well as saved. The pointer is
  // null when the dump has no such object, hence the assertion before it is dereferenced.
  const json* audio = ObjectAt(dump, "AudioManager");
  ASSERT_NE(audio, nullptr);
  EXPECT_FLOAT_EQ((*audio)["components"]["AudioManager"]["musicVolume"].get<float>(), 0.8f);
  EXPECT_FLOAT_EQ((*audio)["components"]["AudioManager"]["soundVolume"].get<float>(), 0.9f);
  EXPECT_EQ(TextAt(dump, kPlayCaption), "spielen") << "the garage recaptioned at once";
  EXPECT_EQ(TextAt(dump, card + "Title"), "einstellungen");
  EXPECT_EQ(TextAt(dump, card + "MusicRow/Value"), "80%");
  EXPECT_EQ(TextAt(dump, card + "GhostCarRow/GhostSwitch/Text"), "aus");

  // The next run starts with them.
  ASSERT_EQ(
      Run("--headless --ads off --frames 5 --data-dir " + Quoted("data") + " --dump " + Quoted("next.json")),
      0)
      << Stderr();
  // This run has the same data folder but no input script, so the German caption and the 0.8
  // volume can come only from what the first run saved.
  const json next = ReadDump("next.json");
  EXPECT_EQ(TextAt(next, kPlayCaption), "spielen");
  EXPECT_FLOAT_EQ((*ObjectAt(next, "AudioManager"))["components"]["AudioManager"]["musicVolume"].get<float>(),
                  0.8f);
}

TEST_F(SettingsRun, LangWinsForItsRunAndLeavesTheSavedChoiceAlone) {
  // Puts the choice straight into the store under the data folder before the binary first runs, so
  // no clicks in the garage are needed.
  KeyValueStore::Open(StorePathIn(PathOf("data")))->SetInt("settings.language", 3);  // French
  struct Case {
    const char* args;
    const char* play;
  };
  // The order matters: the plain run after the German one would show "spielen" if --lang had been
  // saved. The option text ends in a space because --data-dir is appended directly after it.
  const Case cases[] = {{"", "jouer"}, {"--lang de ", "spielen"}, {"", "jouer"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    ASSERT_EQ(Run(std::string("--headless --ads off --frames 5 ") + c.args + "--data-dir " + Quoted("data") +
                  " --dump " + Quoted("d.json")),
              0)
        << Stderr();
    const json dump = ReadDump("d.json");
    EXPECT_EQ(TextAt(dump, kPlayCaption), c.play);
    // Checked after each run, so a --lang run that wrote its language to the store fails at once
    // and not just through the next run's caption.
    EXPECT_EQ(dump["store"]["settings.language"], 3);
  }
}

}  // namespace
}  // namespace gh::test
