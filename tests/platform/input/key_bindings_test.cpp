/*
 * Sends keys, pad buttons and axes to an InputRouter and checks which tagged control on the canvas
 * hears them. Each test places its controls, runs a frame with Start and then sends input, either
 * by the router's direct calls or as SDL events through HandleEvent. PressProbe logs hold the
 * presses in order, and one from a key or the pad is logged as pointer -1. The pause test counts
 * the clicks of a Button instead, because pausing is a click and not a hold.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>

#include "input_fixture.h"
#include "platform/ui/button.h"

namespace gh::test {
namespace {

// Fills in only the fields these tests need; the rest of the event stays zero. A repeat other than
// 0 marks a key the keyboard is repeating.
SDL_Event Key(Uint32 type, SDL_Scancode key, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.scancode = key;
  e.key.repeat = repeat;
  return e;
}

TEST(KeyBindings, EachKeyAndPadButtonHoldsTheControlWithItsTag) {
  struct Case {
    // A set, since one input may be bound to more than one tag.
    std::set<std::string> tags;
    std::function<void(InputRouter&, bool down)> input;
  };
  auto key = [](SDL_Scancode k) {
    // The key is captured by value because the returned function outlives this call's parameter.
    return [k](InputRouter& r, bool down) { down ? r.KeyDown(k) : r.KeyUp(k); };
  };
  auto pad = [](SDL_GameControllerButton b) {
    return [b](InputRouter& r, bool down) { r.GamepadButton(b, down); };
  };
  const Case cases[] = {
      {{"GasButton"}, key(SDL_SCANCODE_RIGHT)},
      {{"GasButton"}, key(SDL_SCANCODE_D)},
      {{"BoostButton"}, key(SDL_SCANCODE_SPACE)},
      {{"BoostButton"}, key(SDL_SCANCODE_LSHIFT)},
      {{"BoostButton"}, key(SDL_SCANCODE_RSHIFT)},
      // The pad's A boosts in the race and resumes on the pause panel, which
      // are never on the screen together.
      {{"BoostButton", "ResumeButton"}, pad(SDL_CONTROLLER_BUTTON_A)},
      {{"TurnUpButton"}, key(SDL_SCANCODE_UP)},
      {{"TurnUpButton"}, key(SDL_SCANCODE_W)},
      {{"TurnDownButton"}, key(SDL_SCANCODE_DOWN)},
      {{"TurnDownButton"}, key(SDL_SCANCODE_S)},
      {{"GunButton"}, key(SDL_SCANCODE_F)},
      {{"GunButton"}, pad(SDL_CONTROLLER_BUTTON_X)},
      {{"ResumeButton"}, key(SDL_SCANCODE_RETURN)},
      {{"RestartButton"}, key(SDL_SCANCODE_R)},
      {{"RestartButton"}, pad(SDL_CONTROLLER_BUTTON_Y)},
      {{"GoToGarageButton"}, key(SDL_SCANCODE_G)},
      {{"GoToGarageButton"}, pad(SDL_CONTROLLER_BUTTON_B)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(*c.tags.begin());
    // A new scene for each case, so no press or log carries over from the one before.
    Controls controls;
    std::map<std::string, PressProbe*> probes;
    float x = -500;
    for (const char* tag : {"GasButton", "BoostButton", "TurnUpButton", "TurnDownButton", "GunButton",
                            "ResumeButton", "RestartButton", "GoToGarageButton"})
      probes[tag] = &controls.Button(tag, {x += 110, 0});
    controls.Start();
    c.input(controls.router, true);
    c.input(controls.router, false);
    const Log pressed{"down -1", "up -1"};
    // Every probe is checked, not just the bound ones, so an input that also presses a wrong
    // control fails here.
    for (auto& [tag, probe] : probes) EXPECT_EQ(probe->log, c.tags.count(tag) ? pressed : Log{}) << tag;
  }
}

TEST(KeyBindings, AHeldKeyIsOnePressAndSharedControlsWaitForBothKeys) {
  Controls c;
  PressProbe& gas = c.Button("GasButton", {0, 0});
  c.Start();
  Viewport view;
  c.router.HandleEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_RIGHT), view);
  c.router.HandleEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_RIGHT, 1), view);  // the keyboard repeating
  c.router.KeyDown(SDL_SCANCODE_RIGHT);                                 // a repeat not flagged as one
  EXPECT_EQ(gas.log, (Log{"down -1"}));
  // Right and D both hold the gas. The second key down adds no press, and the release comes only
  // when the last of the two goes up.
  c.router.HandleEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_D), view);
  c.router.HandleEvent(Key(SDL_KEYUP, SDL_SCANCODE_RIGHT), view);
  EXPECT_EQ(gas.log, (Log{"down -1"}));  // D still holds it
  c.router.HandleEvent(Key(SDL_KEYUP, SDL_SCANCODE_D), view);
  EXPECT_EQ(gas.log, (Log{"down -1", "up -1"}));
  // D is already up, so a second release must not log another "up".
  c.router.KeyUp(SDL_SCANCODE_D);
  EXPECT_EQ(gas.log.size(), 2u);
}

TEST(KeyBindings, EscapeAndStartClickThePauseButton) {
  Controls c;
  c.Start();
  c.router.KeyDown(SDL_SCANCODE_ESCAPE);  // no pause button in this scene: nothing happens
  c.router.KeyUp(SDL_SCANCODE_ESCAPE);

  SceneObject& pause = c.world.Create("Pause", &c.canvas);
  pause.SetTag("PauseButton");
  pause.Add<RectControl>();
  Button& button = pause.Add<Button>();
  int clicks = 0;
  button.AddListener([&] { ++clicks; });
  // The button was added after the first frame, so the scene runs another before the key is tried.
  c.Start();
  c.router.KeyDown(SDL_SCANCODE_ESCAPE);
  EXPECT_EQ(clicks, 1);  // on the way down, not waiting for the key's release
  EXPECT_FALSE(button.pressed());
  // Escape is still down from the press above, so this counts as a repeat and does not click
  // again.
  c.router.KeyDown(SDL_SCANCODE_ESCAPE);
  c.router.KeyUp(SDL_SCANCODE_ESCAPE);
  EXPECT_EQ(clicks, 1);
  // Start on the pad is a press of its own and clicks once more, on the way down.
  c.router.GamepadButton(SDL_CONTROLLER_BUTTON_START, true);
  c.router.GamepadButton(SDL_CONTROLLER_BUTTON_START, false);
  EXPECT_EQ(clicks, 2);
}

TEST(KeyBindings, AKeyPressesOnlyAControlThatAFingerAtItsCentreWouldReach) {
  // An overlay drawn after the gas button (a panel, the loading screen, an advert card).
  struct Case {
    const char* name;
    Vec2 overlayAt;
    bool overlayTakesPointers;
    bool overlayShown;
    bool pressed;
  };
  // The overlay is 200x200. Centred on (30, 30) it spans -70 to 130 both ways and so contains the
  // gas button's centre at (0, 0); at (400, 0) it begins at x 300, well clear of the button's edge
  // at 50. The first case has an overlay too, but a hidden one, which must not block.
  const Case cases[] = {
      {"no overlay", {0, 0}, true, false, true},
      {"overlay over the centre", {30, 30}, true, true, false},
      {"overlay beside it", {400, 0}, true, true, true},
      {"overlay that lets pointers through", {0, 0}, false, true, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Controls c;
    PressProbe& gas = c.Button("GasButton", {0, 0});
    // Made after the gas button, which puts it on top.
    SceneObject& overlay = c.world.Create("Overlay", &c.canvas);
    overlay.transform().SetLocalPosition({k.overlayAt.x, k.overlayAt.y, 0});
    RectControl& rect = overlay.Add<RectControl>();
    rect.size = {200, 200};
    rect.raycastTarget = k.overlayTakesPointers;
    overlay.SetActive(k.overlayShown);
    c.Start();
    c.router.KeyDown(SDL_SCANCODE_RIGHT);
    c.router.KeyUp(SDL_SCANCODE_RIGHT);
    EXPECT_EQ(gas.log, k.pressed ? (Log{"down -1", "up -1"}) : Log{});
  }
}

TEST(KeyBindings, AControlsOwnPartsDoNotCoverIt) {
  Controls c;
  PressProbe& gas = c.Button("GasButton", {0, 0});
  // As a child the icon is drawn over its button and is what a finger there would hit first. A hit
  // on a descendant has to count as reaching the control, or any button with an icon would lose
  // its key.
  SceneObject& icon = c.world.Create("Icon", &gas.object());
  icon.Add<RectControl>().size = {50, 50};  // takes pointers, but belongs to the button
  c.Start();
  c.router.KeyDown(SDL_SCANCODE_RIGHT);
  EXPECT_EQ(gas.log, (Log{"down -1"}));
}

TEST(KeyBindings, TriggersAndSticksPressPastAThresholdWithHysteresis) {
  Controls c;
  PressProbe& gas = c.Button("GasButton", {0, 0});
  PressProbe& up = c.Button("TurnUpButton", {200, 0});
  PressProbe& down = c.Button("TurnDownButton", {-200, 0});
  c.Start();
  // 4000 is too little to press, 20000 presses, and 30000 adds nothing. So the press threshold
  // lies above 12000 and the release threshold below it, and a trigger hovering near one value
  // does not flicker.
  for (int16_t v : {4000, 20000, 30000, 12000}) c.router.GamepadAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, v);
  EXPECT_EQ(gas.log, (Log{"down -1"}));  // 12000 is between the thresholds: still held
  // 5000 is low enough to release.
  for (int16_t v : {5000, 12000}) c.router.GamepadAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, v);
  EXPECT_EQ(gas.log, (Log{"down -1", "up -1"}));  // and 12000 does not press again

  c.router.GamepadAxis(SDL_CONTROLLER_AXIS_LEFTY, -25000);  // stick pushed up
  EXPECT_EQ(up.log, (Log{"down -1"}));
  // One event carries the stick past both directions, so the router must let go of up as well as
  // press down, without seeing the centre in between.
  c.router.GamepadAxis(SDL_CONTROLLER_AXIS_LEFTY, 25000);  // straight to down
  EXPECT_EQ(up.log, (Log{"down -1", "up -1"}));
  EXPECT_EQ(down.log, (Log{"down -1"}));
}

}  // namespace
}  // namespace gh::test
