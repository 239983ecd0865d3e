#pragma once
// Turns the window's input events into pointer presses on controls. Each
// pointer (the mouse, each finger) is tracked on its own: its down goes to the
// top-most live control under it and its up to that same control, wherever it
// is released, so two fingers can hold gas and tilt at once. Keys and gamepad
// inputs press the controls named in input_bindings.h, as a finger at the
// control's centre would: never one that is hidden or covered.
//
//   InputRouter router(world);
//   while (SDL_PollEvent(&e)) router.HandleEvent(e, renderSystem.viewport());
#include <SDL.h>

#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/world.h"
#include "platform/input/focus_keys.h"
#include "platform/input/input_bindings.h"
#include "platform/render/viewport.h"

namespace gh {

class FocusGroup;

class InputRouter {
 public:
  static constexpr int kMousePointer = 0;
  static constexpr int kBindingPointer = -1;  // PointerEvent::pointerId of key and gamepad presses
  static constexpr int kMaxFingers = 10;

  explicit InputRouter(World& world);
  ~InputRouter();
  InputRouter(const InputRouter&) = delete;
  InputRouter& operator=(const InputRouter&) = delete;

  void HandleEvent(const SDL_Event& event, const Viewport& viewport);

  // Pointers in canvas coordinates (see ui/canvas_space.h); a finger's reach
  // in canvas units (see PointerEvent).
  void PointerDown(int pointerId, Vec2 canvasPoint, float reach = 0);
  void PointerUp(int pointerId, Vec2 canvasPoint, float reach = 0);
  // The smallest control a finger presses with ease, in output pixels: small
  // buttons take a finger's press within a box this size (0: only on them).
  void SetFingerReach(float outputPixels) { fingerReachPixels_ = outputPixels; }
  // Key repeats are not presses: a key held down presses its control once.
  void KeyDown(SDL_Scancode key);
  void KeyUp(SDL_Scancode key);
  void GamepadButton(SDL_GameControllerButton button, bool down);
  void GamepadAxis(SDL_GameControllerAxis axis, int16_t value);
  // Lets go of every pointer, key and gamepad input (focus lost, app in background).
  void ReleaseAll();

  // The object a pointer is holding down, or null.
  SceneObject* PressedBy(int pointerId) const;

 private:
  struct Press {
    bool active = false;
    int pointerId = 0;
    ObjectHandle target;
    Vec2 at;
  };
  struct Finger {
    bool active = false;
    SDL_TouchID touch = 0;
    SDL_FingerID finger = 0;
  };

  Press* FindPress(int pointerId);
  int FingerPointer(SDL_TouchID touch, SDL_FingerID finger, bool assign);
  void SetHeld(int binding, bool held);
  // Every binding of that key or button, held or let go.
  void SetHeldWhere(InputSource source, int code, bool held);
  // A binding presses its control only while it is live and nothing that
  // takes pointers (a panel, the loading screen, an advert) lies over its centre.
  bool Reachable(const SceneObject& target);
  void PressAction(int action);
  void ReleaseAction(int action);
  void ReleasePadInputs();
  // The pad that rumbles (see haptics.h): the one just used, or none.
  void UsePad(SDL_JoystickID pad);
  PointerEvent BindingEvent(SceneObject& target) const;
  // The focus group the focus keys go to now, or null (see focus_keys.h).
  FocusGroup* FocusTaker();
  bool Focus(FocusKey key);  // true when a focus group took the key
  // The left stick moves the focus while a focus group takes keys; true when it did.
  bool FocusStick(SDL_GameControllerAxis axis, int16_t value);

  World& world_;
  std::array<Press, kMaxFingers + 1> presses_{};
  std::array<Finger, kMaxFingers> fingers_{};  // finger i is pointer i + 1
  std::array<bool, kInputBindingCount> held_{};
  std::array<int, kActionCount> holdCount_{};
  std::array<ObjectHandle, kActionCount> heldTarget_{};
  std::vector<SDL_GameController*> gamepads_;
  std::array<bool, 4> stickFocus_{};
  float fingerReachPixels_ = 0;  // the stick is held up, down, left, right
};

}  // namespace gh
