#pragma once
// The keys and gamepad inputs that move the focus between a screen's buttons
// (ui/focus_group.h): arrows, WASD, the d-pad or the left stick move it;
// Enter, Space or A press the focused button; Escape, Backspace or B press
// the group's cancel button. They act only while a focus group is live;
// otherwise the same keys keep their race bindings (input_bindings.h).
#include <SDL.h>

#include <optional>

#include "platform/core/world.h"

namespace gh {

enum class FocusKey { Up, Down, Left, Right, Press, Cancel };

std::optional<FocusKey> FocusKeyOf(SDL_Scancode key);
std::optional<FocusKey> FocusKeyOf(SDL_GameControllerButton button);

// Hands the key to the active focus group; false when there is none, so the
// key goes on to its bindings.
bool SendFocusKey(World& world, FocusKey key);

}  // namespace gh
