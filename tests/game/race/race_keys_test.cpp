// The race's panels from the keyboard, through the input router: Escape
// pauses a running race only, Enter resumes, R restarts and G goes to the
// garage from whichever panel is shown, and nothing under the loading panel
// can be pressed.
#include <gtest/gtest.h>

#include <functional>

#include "game/race/race_probe.h"
#include "game/support/race_fixture.h"
#include "platform/input/input_router.h"
#include "race/slider_manager.h"

namespace gh::test {
namespace {

using State = GameManager::GameState;

struct KeyCase {
  const char* name;
  std::function<void(RaceFixture&)> reach;
  SDL_Scancode key;
  State after;
  bool loading;  // the key started a load behind the loading panel
};

TEST(RaceKeys, EachPanelAnswersItsKeysAndNothingElse) {
  auto play = [](RaceFixture& r) { r.StartRace(); };
  auto paused = [](RaceFixture& r) { r.StartRace(), r.gm().PauseGame(); };
  auto completed = [](RaceFixture& r) { r.StartRace(), r.gm().CompleteGame(40, 12); };
  const KeyCase cases[] = {
      {"escape in play", play, SDL_SCANCODE_ESCAPE, State::PAUSED, false},
      {"enter in play", play, SDL_SCANCODE_RETURN, State::PLAY, false},
      {"r in play", play, SDL_SCANCODE_R, State::PLAY, false},
      {"enter paused", paused, SDL_SCANCODE_RETURN, State::PLAY, false},
      {"escape paused", paused, SDL_SCANCODE_ESCAPE, State::PAUSED, false},
      {"r paused", paused, SDL_SCANCODE_R, State::PAUSED, true},
      {"g paused", paused, SDL_SCANCODE_G, State::PAUSED, true},
      {"escape on the results", completed, SDL_SCANCODE_ESCAPE, State::COMPLETED, false},
      {"enter on the results", completed, SDL_SCANCODE_RETURN, State::COMPLETED, false},
      {"r on the results", completed, SDL_SCANCODE_R, State::COMPLETED, true},
      {"g on the results", completed, SDL_SCANCODE_G, State::COMPLETED, true},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    FreshStoreAndSilence();
    RaceFixture race;
    InputRouter router(race.world);
    c.reach(race);
    router.KeyDown(c.key);
    router.KeyUp(c.key);
    EXPECT_EQ(race.gm().gameState(), c.after);
    EXPECT_EQ(Shown(race.world, kLoadingPanel), c.loading);
    EXPECT_EQ(race.world.FindByPath(kSliderManager)->Get<SliderManager>()->isLoading(), c.loading);
  }
}

TEST(RaceKeys, NothingUnderTheLoadingPanelCanBePressed) {
  FreshStoreAndSilence();
  RaceFixture race;
  InputRouter router(race.world);
  race.StartRace();
  race.gm().PauseGame();
  race.world.FindByPath(kSliderManager)->Get<SliderManager>()->ShowLoadingPanel();
  for (SDL_Scancode key : {SDL_SCANCODE_RETURN, SDL_SCANCODE_R, SDL_SCANCODE_G, SDL_SCANCODE_ESCAPE}) {
    router.KeyDown(key);
    router.KeyUp(key);
  }
  EXPECT_EQ(race.gm().gameState(), State::PAUSED) << "not resumed behind the panel";
  EXPECT_FALSE(race.world.FindByPath(kSliderManager)->Get<SliderManager>()->isLoading());
}

}  // namespace
}  // namespace gh::test
