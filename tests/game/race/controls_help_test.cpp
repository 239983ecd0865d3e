// The controls help: the first race of a new game opens with it and waits
// until it is closed; no other race does. From the pause panel, O and H (or
// the pad's Back and left shoulder) open the settings and the help over it,
// Escape closes them, and the race stays paused until it is resumed.
#include "garage/controls_help.h"

#include <gtest/gtest.h>

#include <functional>

#include "game/race/race_probe.h"
#include "game/support/race_fixture.h"
#include "settings/game_settings.h"
#include "garage/shared_prefs.h"
#include "platform/input/input_router.h"
#include "platform/store/key_value_store.h"

namespace gh::test {
namespace {

using State = GameManager::GameState;
constexpr const char* kHelpPanel = "Canvas/Help/HelpPanel";
constexpr const char* kHelpClose = "Canvas/Help/HelpPanel/Card/CloseButton";
constexpr const char* kSettingsPanel = "Canvas/Settings/SettingsPanel";

// Scope guard for the switch that lets a first race open with the help. The destructor always
// turns it off, also when a failed ASSERT leaves the test early, so races built by later tests do
// not open paused behind the panel.
struct HelpAllowed {
  explicit HelpAllowed(bool allowed) { ControlsHelp::AllowFirstRaceHelp(allowed); }
  ~HelpAllowed() { ControlsHelp::AllowFirstRaceHelp(false); }
};

// The panel object stays in the scene while it is closed, so live() tells open from closed and the
// lookup needs no null check in these races.
bool HelpOpen(RaceFixture& race) { return race.world.FindByPath(kHelpPanel)->live(); }

TEST(ControlsHelp, OpensTheFirstRaceOfANewGameAndHoldsItUntilClosed) {
  FreshStoreAndSilence();
  HelpAllowed allowed(true);
  {
    RaceFixture race;
    race.Frames(3);
    ASSERT_TRUE(HelpOpen(race));
    // The flag is saved while the help is still open, before the tap that closes it, so a player
    // who leaves the game at this point has already used up the one showing.
    EXPECT_EQ(GameStore().GetInt("settings.help_seen", 0), 1);
    const float left = CountdownLeft(race.gm());
    race.Frames(300);
    EXPECT_EQ(race.world.time().timeScale, 0.0f);
    // An exact comparison is right here: at a time scale of 0 the 300 frames take nothing off the
    // countdown.
    EXPECT_EQ(CountdownLeft(race.gm()), left) << "the countdown waits for the player";
    Tap(race.world, kHelpClose);
    EXPECT_FALSE(HelpOpen(race));
    EXPECT_EQ(race.world.time().timeScale, 1.0f);
    race.StartRace();
  }
  {
    RaceFixture again;
    again.Frames(3);
    EXPECT_FALSE(HelpOpen(again)) << "once only";
  }
  // Starting the game over makes a new game, whose first race shows it again.
  SharedPrefs::DeleteAllPrefs();
  // The first race stored the flag and the second one respected it; only the wipe in between can
  // bring the help back for this third race.
  RaceFixture restarted;
  restarted.Frames(3);
  EXPECT_TRUE(HelpOpen(restarted));
}

TEST(ControlsHelp, NoOtherRaceOpensWithIt) {
  struct Case {
    const char* name;
    bool allowed;
    std::function<void()> seed;
  };
  // Each case breaks a single condition for the help and leaves the others met, so a failure names
  // the condition that is no longer checked.
  const Case cases[] = {
      {"scripted or headless run", false, [] {}},
      {"help seen", true, [] { GameSettings::SetHelpSeen(true); }},
      {"a later map", true, [] { SharedPrefs::SetMapIndex(1); }},
      {"a best run on this map", true, [] { SharedPrefs::SetBestDistance("Level_01_01", 300); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreshStoreAndSilence();
    // The seed has to run after the store is emptied, which would erase it, and before the race is
    // built, which decides from it whether to open the help.
    c.seed();
    HelpAllowed allowed(c.allowed);
    RaceFixture race;
    race.Frames(3);
    EXPECT_FALSE(HelpOpen(race));
    EXPECT_EQ(race.world.time().timeScale, 1.0f);
    // A race that skips the help may leave the key absent or find it already set. What must not
    // happen is a stored flag that reads as not seen.
    EXPECT_FALSE(GameStore().HasKey("settings.help_seen") && !GameSettings::HelpSeen());
  }
}

TEST(ControlsHelp, ThePausePanelOpensSettingsAndHelpByKeyAndPadAndEscapeClosesThem) {
  struct Case {
    const char* name;
    std::function<void(InputRouter&)> open;
    const char* panel;
  };
  // Every press is released at once, so no key or button is still held when the next step of the
  // test sends its own input.
  auto key = [](SDL_Scancode k) { return [k](InputRouter& r) { r.KeyDown(k), r.KeyUp(k); }; };
  auto pad = [](SDL_GameControllerButton b) {
    return [b](InputRouter& r) { r.GamepadButton(b, true), r.GamepadButton(b, false); };
  };
  const Case cases[] = {
      {"O", key(SDL_SCANCODE_O), kSettingsPanel},
      {"pad back", pad(SDL_CONTROLLER_BUTTON_BACK), kSettingsPanel},
      {"H", key(SDL_SCANCODE_H), kHelpPanel},
      {"pad left shoulder", pad(SDL_CONTROLLER_BUTTON_LEFTSHOULDER), kHelpPanel},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreshStoreAndSilence();
    RaceFixture race;
    InputRouter router(race.world);
    race.StartRace();
    // The same input is sent twice, first while the race runs and then after the pause, which
    // shows that the pause decides whether it opens a panel.
    c.open(router);
    EXPECT_FALSE(race.world.FindByPath(c.panel)->live()) << "nothing opens during the race";
    race.gm().PauseGame();
    race.Frame();
    c.open(router);
    race.Frame();
    ASSERT_TRUE(race.world.FindByPath(c.panel)->live());
    // If either key reached the pause menu underneath, restart or garage would bring up the
    // loading panel and the race would be on its way out.
    for (SDL_Scancode k : {SDL_SCANCODE_R, SDL_SCANCODE_G}) router.KeyDown(k), router.KeyUp(k);
    EXPECT_FALSE(Shown(race.world, kLoadingPanel)) << "the pause panel's keys wait behind the panel";
    key(SDL_SCANCODE_ESCAPE)(router);
    race.Frame();
    EXPECT_FALSE(race.world.FindByPath(c.panel)->live());
    EXPECT_EQ(race.gm().gameState(), State::PAUSED) << "closing the panel keeps the pause";
    EXPECT_EQ(race.world.time().timeScale, 0.0f);
    // With the panel gone the pause menu receives keys again, so Return resumes the race. Escape
    // above closed the panel only and did not count as a resume.
    key(SDL_SCANCODE_RETURN)(router);
    EXPECT_EQ(race.gm().gameState(), State::PLAY);
  }
}

TEST(ControlsHelp, PickingALanguageInThePausedRaceRecaptionsItAtOnce) {
  // English is set before the race is built, so the captions start in a known language and the
  // Russian ones below can only come from the picks.
  LanguageScope scope(Language::English);
  FreshStoreAndSilence();
  RaceFixture race;
  race.StartRace();
  race.gm().PauseGame();
  Tap(race.world, "Canvas/PausePanel/Card/SettingsButton");
  const std::string card = "Canvas/Settings/SettingsPanel/Card/";
  Tap(race.world, card + "LanguageRow/Next");  // the system's language, then English
  Tap(race.world, card + "LanguageRow/Next");  // ... then Russian
  // The fallback of -9 differs from the expected 1, so a pick that was never saved fails here
  // instead of passing by default.
  EXPECT_EQ(GameStore().GetInt("settings.language", -9), 1);
  auto text = [&](const std::string& path) { return race.world.FindByPath(path)->Get<TextLabel>()->text(); };
  // The results and help panels are not open at this moment. Their labels must change along with
  // the visible ones, or they would come up later in the old language.
  EXPECT_EQ(text("Canvas/PausePanel/Card/Resume/ResumeText"), "продолжить");
  EXPECT_EQ(text("Canvas/CompletedPanel/Card/TotalRow/TotalLabel"), "итог");
  EXPECT_EQ(text("Canvas/CompletedPanel/Card/Title"), "результаты");
  EXPECT_EQ(text("Canvas/CompletedPanel/Card/UpsideDownEnding"), "машина перевернулась");
  EXPECT_EQ(text(card + "Title"), "настройки");
  EXPECT_EQ(text("Canvas/Help/HelpPanel/Card/Title"), "управление");
  EXPECT_EQ(text(card + "LanguageRow/Value"), "Русский");
}

}  // namespace
}  // namespace gh::test
