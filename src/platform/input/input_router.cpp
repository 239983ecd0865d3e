/*
 * Turns SDL events into pointer downs and ups on scene objects, along two paths. Mouse and finger
 * positions are converted to canvas points, matched to the topmost control and remembered per
 * pointer, so that the up finds the object that got the down. Key and gamepad downs are first
 * offered to the live focus group; if it does not take them, they go through the binding table,
 * where a count per action decides when its control is pressed and released. Both paths remember
 * their targets as handles, so an object removed while held simply gets no up.
 */
#include "platform/input/input_router.h"

#include <algorithm>
#include <cstdlib>

#include "platform/core/input_kind.h"
#include "platform/input/focus_keys.h"
#include "platform/input/haptics.h"
#include "platform/input/pointer_dispatch.h"
#include "platform/text/log.h"
#include "platform/ui/canvas_space.h"
#include "platform/ui/focus_group.h"
#include "platform/ui/rect_control.h"
#include "platform/ui/ui_system.h"

namespace gh {

namespace {
// Mouse positions are in window points; on a high-density display the
// renderer's output has more pixels than that.
Vec2 MousePixel(const SDL_MouseButtonEvent& e, const Viewport& viewport) {
  // The scale stays 1 when the window is unknown or reports no size, which also avoids dividing by
  // zero. Example: a window 800 points wide with 1600 output pixels gives sx = 2, so a click at x
  // = 100 lands on pixel 200.
  float sx = 1, sy = 1;
  if (SDL_Window* window = SDL_GetWindowFromID(e.windowID)) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    if (w > 0 && h > 0) {
      sx = static_cast<float>(viewport.outputWidth) / static_cast<float>(w);
      sy = static_cast<float>(viewport.outputHeight) / static_cast<float>(h);
    }
  }
  return {static_cast<float>(e.x) * sx, static_cast<float>(e.y) * sy};
}

// Finger positions are normalised to the window.
Vec2 FingerPixel(const SDL_TouchFingerEvent& e, const Viewport& viewport) {
  return {e.x * static_cast<float>(viewport.outputWidth), e.y * static_cast<float>(viewport.outputHeight)};
}
}  // namespace

InputRouter::InputRouter(World& world) : world_(world) {}

InputRouter::~InputRouter() {
  for (SDL_GameController* pad : gamepads_) SDL_GameControllerClose(pad);
}

void InputRouter::HandleEvent(const SDL_Event& e, const Viewport& viewport) {
  // A scene loaded by a handler replaces the old one once the event is handled.
  World::Dispatch dispatch(world_);
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Touches also arrive as made-up mouse clicks; the finger events carry them.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
      LastInput::Set(InputKind::Keys);  // the mouse's player has keys at hand
      UsePad(Haptics::kNoPad);
      Vec2 at = ScreenToCanvas(viewport, MousePixel(e.button, viewport));
      if (e.type == SDL_MOUSEBUTTONDOWN)
        PointerDown(kMousePointer, at);
      else
        PointerUp(kMousePointer, at);
      return;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERUP: {
      bool down = e.type == SDL_FINGERDOWN;
      LastInput::Set(InputKind::Touch);
      UsePad(Haptics::kNoPad);
      // Only a down may claim a finger slot; an up just looks up the one its down claimed.
      int pointer = FingerPointer(e.tfinger.touchId, e.tfinger.fingerId, down);
      if (pointer <= 0) return;  // more fingers than tracked, or an up without its down
      Vec2 at = ScreenToCanvas(viewport, FingerPixel(e.tfinger, viewport));
      const float scale = viewport.canvasScale();
      // The reach is set in output pixels but compared on the canvas: 60 pixels at a canvas scale
      // of 1.5 become 40 units. A scale of 0 gives no reach instead of a division by zero.
      const float reach = scale > 0 ? fingerReachPixels_ / scale : 0;
      if (down) {
        PointerDown(pointer, at, reach);
      } else {
        PointerUp(pointer, at, reach);
        // The slot is freed after the up is sent, so no other finger can be given this pointer
        // number while its press is still open.
        fingers_[pointer - 1].active = false;
      }
      return;
    }
    case SDL_KEYDOWN:
      LastInput::Set(InputKind::Keys);
      UsePad(Haptics::kNoPad);
      if (!e.key.repeat) KeyDown(e.key.keysym.scancode);
      return;
    case SDL_KEYUP:
      KeyUp(e.key.keysym.scancode);
      return;
    case SDL_CONTROLLERDEVICEADDED:
      // SDL reports buttons and axes only for opened controllers. Here `which` is a device index,
      // while in the removal event it is an instance id, hence the search by instance id below.
      if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which))
        gamepads_.push_back(pad);
      else
        LogWarning(std::string("gamepad not opened: ") + SDL_GetError());
      return;
    case SDL_CONTROLLERDEVICEREMOVED:
      for (auto it = gamepads_.begin(); it != gamepads_.end(); ++it)
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) == e.cdevice.which) {
          SDL_GameControllerClose(*it);
          gamepads_.erase(it);
          break;
        }
      // Held bindings do not record which pad holds them, so the inputs of all pads are let go;
      // keys stay held.
      ReleasePadInputs();
      return;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (e.type == SDL_CONTROLLERBUTTONDOWN) {
        LastInput::Set(InputKind::Keys);
        UsePad(e.cbutton.which);
      }
      GamepadButton(static_cast<SDL_GameControllerButton>(e.cbutton.button),
                    e.type == SDL_CONTROLLERBUTTONDOWN);
      return;
    case SDL_CONTROLLERAXISMOTION:
      // A trigger or stick pushed well over, not a resting stick's drift.
      if (std::abs(static_cast<int>(e.caxis.value)) >= kAxisPress) UsePad(e.caxis.which);
      GamepadAxis(static_cast<SDL_GameControllerAxis>(e.caxis.axis), e.caxis.value);
      return;
    case SDL_WINDOWEVENT:
      // The ups of keys and buttons let go in another window may never arrive here, which would
      // leave controls pressed.
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseAll();
      return;
    case SDL_APP_WILLENTERBACKGROUND:
      ReleaseAll();
      return;
    default:
      return;
  }
}

void InputRouter::UsePad(SDL_JoystickID pad) { world_.System<Haptics>().UsePad(pad); }

InputRouter::Press* InputRouter::FindPress(int pointerId) {
  for (Press& p : presses_)
    if (p.active && p.pointerId == pointerId) return &p;
  return nullptr;
}

SceneObject* InputRouter::PressedBy(int pointerId) const {
  for (const Press& p : presses_)
    if (p.active && p.pointerId == pointerId) return p.target.Get();
  return nullptr;
}

// Finger i is pointer i + 1, because 0 is the mouse. The known fingers are searched first, so a
// finger keeps its number for as long as it is down; 0 means unknown, or that all ten slots are
// taken.
int InputRouter::FingerPointer(SDL_TouchID touch, SDL_FingerID finger, bool assign) {
  for (int i = 0; i < kMaxFingers; ++i)
    if (fingers_[i].active && fingers_[i].touch == touch && fingers_[i].finger == finger) return i + 1;
  if (!assign) return 0;
  for (int i = 0; i < kMaxFingers; ++i)
    if (!fingers_[i].active) {
      fingers_[i] = {true, touch, finger};
      return i + 1;
    }
  return 0;
}

void InputRouter::PointerDown(int pointerId, Vec2 canvasPoint, float reach) {
  if (FindPress(pointerId)) PointerUp(pointerId, canvasPoint, reach);  // its up went missing
  // A down that hits nothing is not recorded, so its later up is ignored even if it ends over a
  // control.
  SceneObject* target = world_.System<UiSystem>().TopmostAt(canvasPoint, reach);
  if (!target) return;
  auto slot = std::find_if(presses_.begin(), presses_.end(), [](const Press& p) { return !p.active; });
  if (slot == presses_.end()) return;
  *slot = {true, pointerId, target->handle(), canvasPoint};
  SendPointerDown(*target, {pointerId, canvasPoint.x, canvasPoint.y, reach});
}

void InputRouter::PointerUp(int pointerId, Vec2 canvasPoint, float reach) {
  Press* press = FindPress(pointerId);
  if (!press) return;
  // Cleared before the handler runs, so a handler that gets back into the router cannot send a
  // second up for this press.
  press->active = false;
  if (SceneObject* target = press->target.Get())
    SendPointerUp(*target, {pointerId, canvasPoint.x, canvasPoint.y, reach});
}

void InputRouter::SetHeldWhere(InputSource source, int code, bool held) {
  // One input may have several bindings: Escape stands for both kPause and kCloseAdvert. Each is
  // tried, and those whose control is missing, hidden or covered press nothing.
  for (int i = 0; i < kInputBindingCount; ++i)
    if (kInputBindings[i].source == source && kInputBindings[i].code == code) SetHeld(i, held);
}

void InputRouter::KeyDown(SDL_Scancode key) {
  if (std::optional<FocusKey> focus = FocusKeyOf(key); focus && Focus(*focus)) return;
  SetHeldWhere(InputSource::Key, key, true);
}

// Ups skip the focus group: if it took the down, no binding is held and SetHeld ignores the up; if
// it went live after the down, the held control is still released.
void InputRouter::KeyUp(SDL_Scancode key) { SetHeldWhere(InputSource::Key, key, false); }

void InputRouter::GamepadButton(SDL_GameControllerButton button, bool down) {
  if (std::optional<FocusKey> focus = FocusKeyOf(button); down && focus && Focus(*focus)) return;
  SetHeldWhere(InputSource::PadButton, button, down);
}

// A live focus group takes its keys unless something lies over its buttons
// (an advert, the loading panel): then the keys go to the bindings, as for
// whatever is on top.
FocusGroup* InputRouter::FocusTaker() {
  // FindSystem does not create the system, so a world without focus groups stays without one. The
  // start button stands for the whole group in the cover test.
  FocusSystem* focus = world_.FindSystem<FocusSystem>();
  FocusGroup* group = focus ? focus->ActiveGroup() : nullptr;
  Button* start = group ? group->startButton() : nullptr;
  return start && Reachable(start->object()) ? group : nullptr;
}

bool InputRouter::Focus(FocusKey key) { return FocusTaker() && SendFocusKey(world_, key); }

bool InputRouter::FocusStick(SDL_GameControllerAxis axis, int16_t value) {
  if (axis != SDL_CONTROLLER_AXIS_LEFTX && axis != SDL_CONTROLLER_AXIS_LEFTY) return false;
  if (!FocusTaker()) return false;
  // SDL's stick y axis is negative upwards.
  const bool vertical = axis == SDL_CONTROLLER_AXIS_LEFTY;
  // Each axis has its own pair in stickFocus_: 0 up, 1 down, 2 left, 3 right.
  const struct {
    int index, sign;
    FocusKey key;
  } ways[] = {{vertical ? 0 : 2, -1, vertical ? FocusKey::Up : FocusKey::Left},
              {vertical ? 1 : 3, 1, vertical ? FocusKey::Down : FocusKey::Right}};
  for (const auto& way : ways) {
    // One push moves the focus once. With y at -20000, `along` for Up is 20000 and sends the key;
    // at -10000 it stays held, and only below 8000 can a new push count.
    const int along = way.sign * static_cast<int>(value);
    bool& held = stickFocus_[way.index];
    if (!held && along >= kAxisPress) {
      held = true;
      SendFocusKey(world_, way.key);
    } else if (held && along < kAxisRelease) {
      held = false;
    }
  }
  return true;
}

void InputRouter::GamepadAxis(SDL_GameControllerAxis axis, int16_t value) {
  if (FocusStick(axis, value)) return;
  for (int i = 0; i < kInputBindingCount; ++i) {
    const InputBinding& b = kInputBindings[i];
    if (b.code != axis || (b.source != InputSource::PadAxisPlus && b.source != InputSource::PadAxisMinus))
      continue;
    // Measured in the binding's own direction, so one stick axis serves two actions: y = -17000
    // gives 17000 for kTurnUp and -17000 for kTurnDown. The first is pressed, and stays so until
    // its value drops below 8000.
    int along = b.source == InputSource::PadAxisPlus ? value : -static_cast<int>(value);
    if (!held_[i] && along >= kAxisPress) SetHeld(i, true);
    if (held_[i] && along < kAxisRelease) SetHeld(i, false);
  }
}

void InputRouter::SetHeld(int binding, bool held) {
  if (held_[binding] == held) return;
  held_[binding] = held;
  int action = kInputBindings[binding].action;
  // Counts the bindings that hold this action. With D and Right both down, the count goes 1, 2, 1,
  // 0: the control gets its down at the first and its up only at the last. The early return above
  // keeps a repeated down or up from upsetting the count.
  holdCount_[action] += held ? 1 : -1;
  if (held && holdCount_[action] == 1) PressAction(action);
  if (!held && holdCount_[action] == 0) ReleaseAction(action);
}

PointerEvent InputRouter::BindingEvent(SceneObject& target) const {
  Vec2 at;
  if (const RectControl* rect = target.Get<RectControl>()) at = rect->rect().center();
  return {kBindingPointer, at.x, at.y};
}

bool InputRouter::Reachable(const SceneObject& target) {
  if (!target.live()) return false;
  const RectControl* rect = target.Get<RectControl>();
  // Without a rect there is no centre to test, so being live is enough.
  if (!rect) return true;
  // What a finger at the control's centre would press: the control itself, a
  // part of it, or nothing that takes pointers. Anything else lies over it.
  const SceneObject* top = world_.System<UiSystem>().TopmostAt(rect->rect().center());
  for (const SceneObject* o = top; o; o = o->parent())
    if (o == &target) return true;
  return top == nullptr;
}

void InputRouter::PressAction(int action) {
  SceneObject* target = FindTarget(world_, kInputActions[action].tag);
  if (target && !Reachable(*target)) target = nullptr;
  // Remembered for ReleaseAction, and left empty when nothing was pressed, so the release then
  // does nothing.
  heldTarget_[action] = target ? target->handle() : ObjectHandle{};
  if (!target) return;
  ObjectHandle handle = target->handle();
  PointerEvent e = BindingEvent(*target);
  SendPointerDown(*target, e);
  if (!kInputActions[action].tap) return;
  // A tap is complete here; emptying the target keeps the input's real release from sending a
  // second up. The handle is looked up again because the down's handler may have removed the
  // object.
  heldTarget_[action] = {};
  if (SceneObject* still = handle.Get()) SendPointerUp(*still, e);
}

void InputRouter::ReleaseAction(int action) {
  // Reachability is not tested again: a control that was covered or hidden while held must still
  // get its up.
  SceneObject* target = heldTarget_[action].Get();
  heldTarget_[action] = {};
  if (target) SendPointerUp(*target, BindingEvent(*target));
}

void InputRouter::ReleasePadInputs() {
  for (int i = 0; i < kInputBindingCount; ++i)
    if (kInputBindings[i].source != InputSource::Key) SetHeld(i, false);
}

void InputRouter::ReleaseAll() {
  for (Press& p : presses_)
    if (p.active) PointerUp(p.pointerId, p.at);
  // The ups have been sent above, so the fingers are forgotten; one lifted later is unknown and
  // ignored.
  fingers_ = {};
  for (int i = 0; i < kInputBindingCount; ++i) SetHeld(i, false);
}

}  // namespace gh
