#include "app/pause_tracker.h"

#include <gtest/gtest.h>

#include <vector>

namespace gh::test {
namespace {

SDL_Event WindowEvent(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

SDL_Event AppEvent(Uint32 type) {
  SDL_Event e{};
  e.type = type;
  return e;
}

TEST(PauseTracker, AnnouncesEachTransitionOnce) {
  // A minimise also loses focus; a restore also regains it: one call each way.
  const std::vector<SDL_Event> events = {
      WindowEvent(SDL_WINDOWEVENT_MOVED),
      WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST),
      WindowEvent(SDL_WINDOWEVENT_MINIMIZED),
      WindowEvent(SDL_WINDOWEVENT_RESTORED),
      WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED),
      AppEvent(SDL_APP_WILLENTERBACKGROUND),
      AppEvent(SDL_APP_DIDENTERBACKGROUND),
      AppEvent(SDL_APP_DIDENTERFOREGROUND),
      WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED),
      AppEvent(SDL_KEYDOWN),
      // A browser tab out of view and back; the window shown at start is no change.
      WindowEvent(SDL_WINDOWEVENT_HIDDEN),
      WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST),
      WindowEvent(SDL_WINDOWEVENT_SHOWN),
      WindowEvent(SDL_WINDOWEVENT_SHOWN),
  };
  PauseTracker tracker;
  std::vector<bool> announced;
  for (const SDL_Event& e : events)
    if (std::optional<bool> p = tracker.Update(e)) announced.push_back(*p);
  EXPECT_EQ(announced, (std::vector<bool>{true, false, true, false, true, false}));
  EXPECT_FALSE(tracker.paused());
}

}  // namespace
}  // namespace gh::test
