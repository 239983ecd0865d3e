// The garage from the keyboard alone: the highlight walks between the upgrade
// cards, restart and play, Enter presses, Escape closes the panel it opened.
#include <gtest/gtest.h>

#include "game/garage/garage_fixture.h"
#include "game/support/race_fixture.h"
#include "garage/shared_prefs.h"
#include "platform/input/input_router.h"
#include "platform/store/key_value_store.h"
#include "platform/ui/focus_group.h"

namespace gh::test {
namespace {

// Must be declared after the fixture it refers to, so that it is destroyed first.
struct Keys {
  GarageFixture& g;
  // Stays below g: members are initialised in declaration order, and this initialiser reads
  // g.world.
  InputRouter router{g.world};

  // Down and up both arrive before the one frame that follows, so a test sees the screen as it is
  // a frame after the whole keystroke.
  void Press(SDL_Scancode k) {
    router.KeyDown(k);
    router.KeyUp(k);
    g.Frame();
  }
  // Gives "" when there is no focus system, no active group or no focused button, so a lost focus
  // shows up as a plain mismatch of names instead of a crash.
  std::string Focused() {
    FocusSystem* focus = g.world.FindSystem<FocusSystem>();
    FocusGroup* group = focus ? focus->ActiveGroup() : nullptr;
    gh::Button* b = group ? group->focused() : nullptr;
    return b ? b->object().name() : "";
  }
};

// A key pressed and the button the focus is on after it.
struct Step {
  SDL_Scancode key;
  const char* focused;
};

TEST(GarageKeys, TheHighlightWalksTheScreenAndEnterAndEscapeWorkThePanels) {
  FreshStoreAndSilence();
  // Exactly the price of the first boost level, so the purchase below must bring the cash to 0. It
  // is stored before the fixture is built because the constructor already loads the scene.
  SharedPrefs::SetCash(100);
  GarageFixture g;
  g.Frame();
  Keys keys{g};
  // One lap around the screen and back: up the right-hand cards, along the top row, down the
  // left-hand cards, along the bottom row, then the reverse for the lower part. Each step starts
  // from the focus the one before it left, so steps cannot be reordered or removed alone.
  const Step walk[] = {
      {SDL_SCANCODE_DOWN, "PlayButton"},  // the first key shows where the focus starts
      {SDL_SCANCODE_UP, "DefenseButton"},      {SDL_SCANCODE_UP, "FuelButton"},
      {SDL_SCANCODE_UP, "GunButton"},          {SDL_SCANCODE_LEFT, "AchievementsButton"},  // the row above
      {SDL_SCANCODE_LEFT, "HelpButton"},       {SDL_SCANCODE_LEFT, "SettingsButton"},
      {SDL_SCANCODE_LEFT, "StatisticsButton"}, {SDL_SCANCODE_LEFT, "BoostButton"},
      {SDL_SCANCODE_DOWN, "EngineButton"},     {SDL_SCANCODE_DOWN, "WheelButton"},
      {SDL_SCANCODE_DOWN, "RestartButton"},    {SDL_SCANCODE_RIGHT, "EndlessButton"},
      {SDL_SCANCODE_RIGHT, "MapsButton"},      {SDL_SCANCODE_RIGHT, "PlayButton"},
      {SDL_SCANCODE_UP, "DefenseButton"},      {SDL_SCANCODE_LEFT, "MapsButton"},
      {SDL_SCANCODE_LEFT, "EndlessButton"},    {SDL_SCANCODE_LEFT, "RestartButton"},
      {SDL_SCANCODE_UP, "WheelButton"},        {SDL_SCANCODE_UP, "EngineButton"},
      {SDL_SCANCODE_UP, "BoostButton"},
  };
  for (const Step& s : walk) {
    // A wrong focus does not stop the walk, and the steps after it will usually fail too; the
    // first failure is the one to read.
    keys.Press(s.key);
    EXPECT_EQ(keys.Focused(), s.focused) << SDL_GetScancodeName(s.key);
  }
  // The walk has to end on BoostButton, which is card 1; this check and the Enter below both rely
  // on it.
  EXPECT_TRUE(g.Live(CardPath(1) + "/ScreenFocus")) << "the highlight sits on the focused card";

  keys.Press(SDL_SCANCODE_RETURN);
  // Asserted, since with the panel closed the next Enter would press something other than the buy
  // button.
  ASSERT_TRUE(g.Live(kBuyPanel)) << "Enter opened the boost's panel";
  EXPECT_EQ(keys.Focused(), "BuyButton");
  keys.Press(SDL_SCANCODE_RETURN);
  EXPECT_EQ(SharedPrefs::GetOption("Level_01", 1, 0), 1) << "and bought a level";
  EXPECT_EQ(SharedPrefs::GetCash(), 0);
  keys.Press(SDL_SCANCODE_ESCAPE);
  EXPECT_FALSE(g.Live(kBuyPanel));
  EXPECT_EQ(keys.Focused(), "BoostButton") << "back where it was";

  // Boost to engine to wheel to restart, the same way down as in the walk.
  keys.Press(SDL_SCANCODE_DOWN);
  keys.Press(SDL_SCANCODE_DOWN);
  keys.Press(SDL_SCANCODE_DOWN);
  ASSERT_EQ(keys.Focused(), "RestartButton");
  keys.Press(SDL_SCANCODE_RETURN);
  ASSERT_TRUE(g.Live("Canvas/RestartPanel"));
  EXPECT_EQ(keys.Focused(), "CancelButton") << "the safe answer first";
  keys.Press(SDL_SCANCODE_ESCAPE);
  EXPECT_FALSE(g.Live("Canvas/RestartPanel"));
  // Repeats the values from after the purchase: a restart would have cleared the stored level,
  // while the cash is 0 either way.
  EXPECT_EQ(SharedPrefs::GetCash(), 0);
  EXPECT_EQ(SharedPrefs::GetOption("Level_01", 1, 0), 1) << "nothing restarted";
}

TEST(GarageKeys, TheGearAndTheHelpAreReachedAndTheirPanelsWorkedAndLeftByKeys) {
  FreshStoreAndSilence();
  GarageFixture g;
  g.Frame();
  Keys keys{g};
  const std::string settings = "Canvas/Settings/SettingsPanel";
  // Button names repeat between rows, so "Down" three times running means three things: the first
  // Enter opens the panel, the second presses the music's "-", and the arrow then moves to another
  // row's "-". The two Enters inside the settings, on the music and on the camera shake, are the
  // only ones that change a value.
  const Step walk[] = {
      {SDL_SCANCODE_UP, "PlayButton"},
      {SDL_SCANCODE_UP, "DefenseButton"},
      {SDL_SCANCODE_UP, "FuelButton"},
      {SDL_SCANCODE_UP, "GunButton"},
      {SDL_SCANCODE_UP, "AchievementsButton"},
      {SDL_SCANCODE_LEFT, "HelpButton"},
      {SDL_SCANCODE_LEFT, "SettingsButton"},
      {SDL_SCANCODE_RETURN, "Down"},  // the settings open on the music's "-"
      {SDL_SCANCODE_RETURN, "Down"},
      {SDL_SCANCODE_DOWN, "Down"},
      {SDL_SCANCODE_DOWN, "Previous"},
      {SDL_SCANCODE_RIGHT, "Next"},
      {SDL_SCANCODE_DOWN, "FullscreenSwitch"},
      {SDL_SCANCODE_DOWN, "CameraShakeSwitch"},
      {SDL_SCANCODE_RETURN, "CameraShakeSwitch"},
      {SDL_SCANCODE_DOWN, "AdvertsSwitch"},
      {SDL_SCANCODE_DOWN, "GhostSwitch"},
      {SDL_SCANCODE_UP, "AdvertsSwitch"},
      {SDL_SCANCODE_ESCAPE, "SettingsButton"},  // closed, back on the gear
      {SDL_SCANCODE_RIGHT, "HelpButton"},
      {SDL_SCANCODE_RETURN, "CloseButton"},
      {SDL_SCANCODE_RETURN, "HelpButton"},  // Enter on the close button closes too
  };
  for (const Step& s : walk) {
    keys.Press(s.key);
    EXPECT_EQ(keys.Focused(), s.focused) << SDL_GetScancodeName(s.key);
  }
  // The fallback of -1 is no value the test expects, so a setting that was never written cannot
  // pass for a stored one.
  EXPECT_EQ(GameStore().GetInt("settings.music_volume", -1), 90);
  EXPECT_EQ(GameStore().GetInt("settings.camera_shake", -1), 0);
  // Only the two settings that were changed are stored; moving the focus across the others writes
  // nothing.
  EXPECT_EQ(GameStore().All().size(), 2u);
  EXPECT_FALSE(g.Live(settings));
  EXPECT_FALSE(g.Live("Canvas/Help/HelpPanel"));
  // O and H open them from anywhere on the screen.
  keys.Press(SDL_SCANCODE_O);
  EXPECT_TRUE(g.Live(settings));
  keys.Press(SDL_SCANCODE_H);
  EXPECT_FALSE(g.Live("Canvas/Help/HelpPanel")) << "not over the settings";
  // Backspace has to close the settings here, as the same H that was refused a moment ago now
  // opens the help.
  keys.Press(SDL_SCANCODE_BACKSPACE);
  keys.Press(SDL_SCANCODE_H);
  EXPECT_TRUE(g.Live("Canvas/Help/HelpPanel"));
}

TEST(GarageKeys, OnceEveryMapIsDoneTheKeysWalkTheCongratulationsCard) {
  // The gear and the question mark stay live beside the card; the keys and
  // the pad still reach the card's buttons, and the panel they open takes them.
  FreshStoreAndSilence();
  // Map indices run from 0 to 29, three for each of ten levels, so 30 means that no map is left.
  SharedPrefs::SetMapIndex(30);
  GarageFixture g;
  g.Frames(3);
  ASSERT_TRUE(g.Live("Canvas/CongratulationsPanel"));
  Keys keys{g};
  // Ends on EndlessButton, which the Enter after the loop presses.
  const Step walk[] = {
      {SDL_SCANCODE_DOWN, "RestartButton"},  // the first key shows where the focus starts
      {SDL_SCANCODE_LEFT, "StatisticsButton"},    {SDL_SCANCODE_RIGHT, "RestartButton"},
      {SDL_SCANCODE_RIGHT, "EndlessButton"},      {SDL_SCANCODE_RIGHT, "MapsButton"},
      {SDL_SCANCODE_RIGHT, "AchievementsButton"}, {SDL_SCANCODE_LEFT, "MapsButton"},
      {SDL_SCANCODE_LEFT, "EndlessButton"},
  };
  for (const Step& s : walk) {
    keys.Press(s.key);
    EXPECT_EQ(keys.Focused(), s.focused) << SDL_GetScancodeName(s.key);
  }
  keys.Press(SDL_SCANCODE_RETURN);
  ASSERT_TRUE(g.Live("Canvas/Endless/EndlessPanel")) << "Enter on the card's endless button";
  EXPECT_EQ(keys.Focused(), "TodaysRoad");
  keys.Press(SDL_SCANCODE_ESCAPE);
  EXPECT_FALSE(g.Live("Canvas/Endless/EndlessPanel"));
  EXPECT_EQ(keys.Focused(), "EndlessButton") << "back on the card";
  // Opening and leaving the endless panel must not move the stored progress.
  EXPECT_EQ(SharedPrefs::GetMapIndex(), 30);
}

}  // namespace
}  // namespace gh::test
