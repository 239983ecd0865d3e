// The settings panel in the garage: each control saves its setting under its
// own key and puts it in force at once; a store from before the settings
// plays with their defaults and gains no key by being played.
#include "garage/settings_panel.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "audio/audio_manager.h"
#include "game/garage/garage_fixture.h"
#include "game/support/race_fixture.h"
#include "garage/controls_help.h"
#include "names/shared_names.h"
#include "platform/ads/advert_presenter.h"
#include "platform/input/pointer_dispatch.h"
#include "platform/store/key_value_store.h"
#include "platform/text/language.h"
#include "platform/ui/slider.h"
#include "services/ad_manager.h"
#include "settings/game_settings.h"
#include "world/camera_shake.h"

namespace gh::test {
namespace {

constexpr const char* kSettingsButton = "Canvas/Screen/SettingsButton";
constexpr const char* kPanel = "Canvas/Settings/SettingsPanel";
// Ends in a slash, so that the names of rows and controls can be added directly; kPanel has none.
const std::string kCard = "Canvas/Settings/SettingsPanel/Card/";

// Puts the device language back when the test ends.
struct LanguageKept {
  Language previous = DeviceLanguage();
  ~LanguageKept() { SetDeviceLanguage(previous); }
};

// Reports whether a shake asked for really starts, in a small world with only a camera. Shaking is
// allowed for the run during the call, so the player's setting is what decides the answer.
bool Shakes() {
  World world;
  SceneObject& camera = world.Create("Camera");
  CameraShake& shake = camera.Add<CameraShake>();
  world.Attach({&camera});
  CameraShake::AllowInThisRun(true);
  shake.Shake();
  // Put back at once, since the permission is shared by the whole run. The shake has already
  // started or been refused, so the answer read next does not depend on it.
  CameraShake::AllowInThisRun(false);
  return shake.shaking();
}

// Loads an advert of its own and asks AdManager whether it would offer it. With a loaded advert in
// hand, a refusal comes from the setting and not from having nothing to show.
bool OffersALoadedInterstitial() {
  auto advert = std::make_shared<InterstitialAd>("test");
  World world;
  world.System<AdvertPresenter>();
  advert->LoadAd({});
  // Loading moves on with the world's frames. 90 frames are 1.5 s, after which the wait is given
  // up so that the test cannot hang.
  for (int i = 0; i < 90 && !advert->IsLoaded(); ++i) world.Frame(1.0f / 60);
  return AdManager::Offers(advert);
}

// Runs the same steps for each control: open the panel, press it once, then look at the store, the
// label and the part of the game it governs.
TEST(SettingsPanel, EachControlSavesItsSettingAndPutsItInForceAtOnce) {
  LanguageKept language;
  // The function asks the running game whether the setting is in force, which a saved value and a
  // changed label alone would not prove.
  struct Case {
    const char* control;  // under the card
    const char* key;
    int32_t stored;
    const char* valueLabel;  // under the card
    const char* shown;
    std::function<bool(GarageFixture&)> inForce;
  };
  // Each row is one press away from the defaults. A volume goes from 100 down a step to 90, saved
  // as a percentage and heard as 0.9. The language steps back from the system's own and comes
  // round to the last, 5, German. The switches turn over, to 1 for full screen and to 0 for the
  // others, which are on by default.
  const Case cases[] = {
      {"MusicRow/Down", "settings.music_volume", 90, "MusicRow/Value", "90%",
       [](GarageFixture& g) {
         return AudioManager::instance->musicVolume() == 0.9f &&
                g.At(kCard + "MusicRow/MusicBar").Get<Slider>()->value() == 0.9f;
       }},
      {"SoundsRow/Down", "settings.sound_volume", 90, "SoundsRow/Value", "90%",
       [](GarageFixture&) { return AudioManager::instance->soundVolume() == 0.9f; }},
      {"LanguageRow/Previous", "settings.language", 5, "LanguageRow/Value", "Deutsch",
       [](GarageFixture& g) {
         return g.Text(kPlayCaption) == "spielen" && g.Text(kCard + "Title") == "einstellungen" &&
                g.Text("Canvas/Help/HelpPanel/Card/Title") == "steuerung";
       }},
      {"FullScreenRow/FullscreenSwitch", "settings.fullscreen", 1, "FullScreenRow/FullscreenSwitch/Text",
       "on", [](GarageFixture&) { return GameSettings::Fullscreen(); }},
      {"CameraShakeRow/CameraShakeSwitch", "settings.camera_shake", 0,
       "CameraShakeRow/CameraShakeSwitch/Text", "off", [](GarageFixture&) { return !Shakes(); }},
      {"AdvertsRow/AdvertsSwitch", "settings.house_adverts", 0, "AdvertsRow/AdvertsSwitch/Text", "off",
       [](GarageFixture&) { return !OffersALoadedInterstitial(); }},
      {"GhostCarRow/GhostSwitch", "settings.ghost", 0, "GhostCarRow/GhostSwitch/Text", "off",
       [](GarageFixture&) { return !GameSettings::GhostShown(); }},
      {"VibrationRow/VibrationSwitch", "settings.haptics", 0, "VibrationRow/VibrationSwitch/Text", "off",
       [](GarageFixture&) { return !GameSettings::Haptics(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control);
    // A new store for every row, so that the count of one key below holds and no earlier row's
    // setting is still in force.
    FreshStoreAndSilence();
    SetDeviceLanguage(Language::English);
    GarageFixture g;
    g.Frames(2);
    ASSERT_FALSE(g.Live(kPanel));
    g.Click(kSettingsButton);
    ASSERT_TRUE(g.Live(kPanel));
    g.Click(kCard + c.control);
    // -99 is a value no row expects, so a key that was never written cannot pass for a stored 0.
    EXPECT_EQ(GameStore().GetInt(c.key, -99), c.stored);
    EXPECT_EQ(GameStore().All().size(), 1u) << "one key, the changed one";
    EXPECT_EQ(g.Text(kCard + c.valueLabel), c.shown);
    // Asked while the panel is still open: the change may not wait for the panel to close.
    EXPECT_TRUE(c.inForce(g));
    g.Click(kCard + "CloseButton");
    EXPECT_FALSE(g.Live(kPanel));
  }
  // The last row's store holds only the vibration setting, so shaking and adverts are at their
  // defaults here. These two checks also show that the helpers can answer true, without which the
  // "off" rows would prove nothing.
  EXPECT_TRUE(Shakes()) << "the default shakes";
  EXPECT_TRUE(OffersALoadedInterstitial()) << "the default offers adverts";
}

// The picture (how many pixels the page draws) shows only where a run draws
// by it; its plate steps auto, sharp, fast and round again, each saved.
TEST(SettingsPanel, ThePictureShowsWhereItIsInForceAndStepsRound) {
  LanguageKept language;
  for (const bool inForce : {false, true}) {
    SCOPED_TRACE(inForce ? "page" : "desktop");
    FreshStoreAndSilence();
    SetDeviceLanguage(Language::English);
    // Set before the garage is built, so that the panel is laid out for it. This flag is not
    // covered by LanguageKept and is put back by hand at the end.
    GameSettings::SetPictureInForce(inForce);
    GarageFixture g;
    g.Frames(2);
    g.Click(kSettingsButton);
    EXPECT_EQ(g.Live(kCard + "PictureRow"), inForce);
    // The card fits the rows shown: centred, the last row and the version
    // inside its face, and under them room for the version, not for a row.
    const auto rectOf = [&](const std::string& path) { return g.At(path).Get<RectControl>()->rect(); };
    const Rect veil = rectOf(kPanel), card = rectOf(std::string(kPanel) + "/Card"),
               face = rectOf(kCard + names::child::kCardFace);
    // The picture's row comes last when it is shown; otherwise the vibration row does.
    const Rect last = rectOf(kCard + (inForce ? "PictureRow" : "VibrationRow"));
    EXPECT_NEAR(card.center().y, veil.center().y, 0.5f);
    // With both opposite corners inside the face, the whole row is inside.
    EXPECT_TRUE(face.Contains(last.min()) && face.Contains(last.max()));
    EXPECT_TRUE(face.Contains(rectOf(kCard + "Version").center()));
    EXPECT_LT(last.y - face.y, 100);
    // Without the picture in force there is no plate to press, so the desktop round ends with the
    // layout.
    if (!inForce) continue;
    EXPECT_EQ(g.Text(kCard + "PictureRow/PictureSwitch/Text"), "auto");
    // The plate starts on auto, so three presses go sharp, fast and back to auto. The last is
    // saved as a real 0: a removed key would read -99.
    for (const auto& [stored, shown] : {std::pair{1, "sharp"}, {2, "fast"}, {0, "auto"}}) {
      g.Click(kCard + "PictureRow/PictureSwitch");
      EXPECT_EQ(GameStore().GetInt("settings.picture", -99), stored);
      EXPECT_EQ(g.Text(kCard + "PictureRow/PictureSwitch/Text"), shown);
    }
  }
  GameSettings::SetPictureInForce(false);
}

// Checks the sounds' bar by taps, then both volumes by their steps, with the saved percentage and
// the audio manager's volume read side by side.
TEST(SettingsPanel, ATapOnAVolumeBarSetsThePlaceTappedAndStepsStopAtTheEnds) {
  FreshStoreAndSilence();
  GarageFixture g;
  g.Frame();
  g.Click(kSettingsButton);
  SceneObject& bar = g.At(kCard + "SoundsRow/SoundBar");
  const Rect r = bar.Get<Slider>()->rect();
  // 0.26 of the way along gives 25 and not 26, as the place tapped is drawn to a step. The two
  // ends have to give exactly 0 and 100.
  for (auto [along, percent] : {std::pair{0.26f, 25}, {0.0f, 0}, {1.0f, 100}, {0.5f, 50}}) {
    SendPointerDown(bar, {3, r.x + along * r.width, r.center().y});
    SendPointerUp(bar, {3, r.x + along * r.width, r.center().y});
    EXPECT_EQ(GameSettings::SoundVolume(), percent) << along;
    EXPECT_FLOAT_EQ(AudioManager::instance->soundVolume(), percent / 100.0f);
  }
  SettingsPanel& panel = *g.At("Canvas/Settings").Get<SettingsPanel>();
  // 35 lies between two whole steps. One step up goes to 40 and not 45, and two steps down from
  // there give 30 and 20.
  panel.SetSoundVolume(35);
  panel.SoundStep(1);
  EXPECT_EQ(GameSettings::SoundVolume(), 40) << "a step lands on a whole step";
  panel.SoundStep(-1);
  panel.SoundStep(-1);
  EXPECT_EQ(GameSettings::SoundVolume(), 20);
  // The music starts at its default of 100, so steps up change nothing.
  for (int i = 0; i < 4; ++i) panel.MusicStep(1);
  EXPECT_EQ(GameSettings::MusicVolume(), 100);
  // Twelve steps of 10 would pass zero by 20; the volume has to stop there.
  for (int i = 0; i < 12; ++i) panel.MusicStep(-1);
  EXPECT_EQ(GameSettings::MusicVolume(), 0);
  EXPECT_FLOAT_EQ(AudioManager::instance->musicVolume(), 0.0f);
}

// Plays a garage and a race on a store that has progress but no settings, and compares the whole
// store before and after.
TEST(SettingsPanel, AStoreFromBeforeTheSettingsPlaysWithTheDefaultsAndGainsNoKey) {
  LanguageKept language;
  FreshStoreAndSilence();
  SetDeviceLanguage(Language::English);
  GameStore().SetInt("cash", 500);
  GameStore().SetInt("map_index", 1);
  GameStore().SetInt("Level_01_3", 2);
  // A copy of every key and value, taken before anything is played.
  const auto before = GameStore().All();
  {
    GarageFixture g;
    g.Frames(30);
    g.Click(kSettingsButton);
    for (const auto& [label, shown] : {std::pair{"MusicRow/Value", "100%"},
                                       {"SoundsRow/Value", "100%"},
                                       {"FullScreenRow/FullscreenSwitch/Text", "off"},
                                       {"CameraShakeRow/CameraShakeSwitch/Text", "on"},
                                       {"AdvertsRow/AdvertsSwitch/Text", "on"},
                                       {"GhostCarRow/GhostSwitch/Text", "on"},
                                       {"VibrationRow/VibrationSwitch/Text", "on"}})
      EXPECT_EQ(g.Text(kCard + label), shown) << label;
    // Searching from position 0 asks only whether the text starts this way. The language named
    // after the bracket is left open.
    EXPECT_EQ(g.Text(kCard + "LanguageRow/Value").rfind("system (", 0), 0u);
    g.Click(kCard + "CloseButton");
    g.Frames(5);
  }
  // Allowed so that the check inside the race means something: the help must stay away because of
  // the saved progress, although the store has no mark of its having been seen.
  ControlsHelp::AllowFirstRaceHelp(true);
  {
    RaceFixture race;
    race.StartRace();
    race.Frames(60);
    EXPECT_FALSE(race.world.FindByPath("Canvas/Help/HelpPanel")->live()) << "not a new game";
  }
  ControlsHelp::AllowFirstRaceHelp(false);
  // Compared after both fixtures are gone, so anything written while they were taken down would
  // show as well.
  EXPECT_EQ(GameStore().All(), before);
}

}  // namespace
}  // namespace gh::test
