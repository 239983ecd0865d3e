#pragma once
// Turns the window's comings and goings into the game's application-pause
// hook: focus lost, minimised, hidden (a browser tab out of view) or sent to
// the background pauses; focus gained, restored, shown or back in the
// foreground resumes. Several events of one
// transition (a minimise also loses focus) give one call.
#include <SDL.h>

#include <optional>

namespace gh {

class PauseTracker {
 public:
  // The pause state to announce for this event, if it changes.
  std::optional<bool> Update(const SDL_Event& e) {
    std::optional<bool> wanted = Wanted(e);
    if (!wanted || *wanted == paused_) return std::nullopt;
    paused_ = *wanted;
    return paused_;
  }
  bool paused() const { return paused_; }

 private:
  static std::optional<bool> Wanted(const SDL_Event& e) {
    if (e.type == SDL_APP_WILLENTERBACKGROUND) return true;
    if (e.type == SDL_APP_DIDENTERFOREGROUND) return false;
    if (e.type != SDL_WINDOWEVENT) return std::nullopt;
    switch (e.window.event) {
      case SDL_WINDOWEVENT_FOCUS_LOST:
      case SDL_WINDOWEVENT_MINIMIZED:
      case SDL_WINDOWEVENT_HIDDEN:
        return true;
      case SDL_WINDOWEVENT_FOCUS_GAINED:
      case SDL_WINDOWEVENT_RESTORED:
      case SDL_WINDOWEVENT_SHOWN:
        return false;
      default:
        return std::nullopt;
    }
  }
  bool paused_ = false;
};

}  // namespace gh
