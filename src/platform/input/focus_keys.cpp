/*
 * Turns keys and pad buttons into focus keys and applies them to the active focus group.
 * FocusKeyOf is a plain lookup that knows nothing of the screen; SendFocusKey then moves the focus
 * or plays a whole pointer press on a button. It does not check whether the group's buttons are
 * covered, so a caller that cares must do so first, as InputRouter::Focus does.
 */
#include "platform/input/focus_keys.h"

#include "platform/input/input_router.h"
#include "platform/input/pointer_dispatch.h"
#include "platform/ui/focus_group.h"
#include "platform/ui/rect_control.h"

namespace gh {

namespace {
// A press and release at the control's centre, as a key binding gives.
void PressControl(SceneObject& target) {
  Vec2 at;
  if (const RectControl* rect = target.Get<RectControl>()) at = rect->rect().center();
  const PointerEvent e{InputRouter::kBindingPointer, at.x, at.y};
  ObjectHandle handle = target.handle();
  SendPointerDown(target, e);
  // The down handlers may do away with the target, so the up goes through the handle and not the
  // reference.
  if (SceneObject* still = handle.Get()) SendPointerUp(*still, e);
}
}  // namespace

std::optional<FocusKey> FocusKeyOf(SDL_Scancode key) {
  switch (key) {
    case SDL_SCANCODE_UP:
    case SDL_SCANCODE_W:
      return FocusKey::Up;
    case SDL_SCANCODE_DOWN:
    case SDL_SCANCODE_S:
      return FocusKey::Down;
    case SDL_SCANCODE_LEFT:
    case SDL_SCANCODE_A:
      return FocusKey::Left;
    case SDL_SCANCODE_RIGHT:
    case SDL_SCANCODE_D:
      return FocusKey::Right;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
    case SDL_SCANCODE_SPACE:
      return FocusKey::Press;
    case SDL_SCANCODE_ESCAPE:
    case SDL_SCANCODE_BACKSPACE:
      return FocusKey::Cancel;
    default:
      return std::nullopt;
  }
}

// Start, X and Y give nullopt and so keep their bindings even while a group is active.
std::optional<FocusKey> FocusKeyOf(SDL_GameControllerButton button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return FocusKey::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return FocusKey::Down;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return FocusKey::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return FocusKey::Right;
    case SDL_CONTROLLER_BUTTON_A:
      return FocusKey::Press;
    case SDL_CONTROLLER_BUTTON_B:
      return FocusKey::Cancel;
    default:
      return std::nullopt;
  }
}

bool SendFocusKey(World& world, FocusKey key) {
  FocusSystem* system = world.FindSystem<FocusSystem>();
  FocusGroup* group = system ? system->ActiveGroup() : nullptr;
  if (!group) return false;
  // Read before NoteKeysUsed, so that the first key can still be told from later ones.
  const bool firstUse = !system->keysUsed();
  system->NoteKeysUsed();
  switch (key) {
    case FocusKey::Up:
      group->Move(FocusDirection::Up);
      break;
    case FocusKey::Down:
      group->Move(FocusDirection::Down);
      break;
    case FocusKey::Left:
      group->Move(FocusDirection::Left);
      break;
    case FocusKey::Right:
      group->Move(FocusDirection::Right);
      break;
    case FocusKey::Press:
      // The first key only shows where the focus is, so nothing is pressed unseen.
      if (Button* b = group->focused(); b && !firstUse)
        PressControl(b->object());
      else
        group->FocusedOrFirst();
      break;
    case FocusKey::Cancel:
      if (Button* b = group->cancel.Get(); b && b->object().live()) PressControl(b->object());
      break;
  }
  // True even if nothing moved or was pressed: with a group active, Escape without a live cancel
  // button must not fall through to the pause binding.
  return true;
}

}  // namespace gh
