#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "input_fixture.h"
#include "platform/core/assets.h"
#include "platform/input/pointer_dispatch.h"

namespace gh::test {
namespace {

// Takes x and y as fractions of the window from 0 to 1, as SDL reports touches, not pixels.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = 7;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// Takes pixels, unlike Finger. SDL sets which to SDL_TOUCH_MOUSEID on mouse events it makes from a
// touch.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.which = which;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = x;
  e.button.y = y;
  return e;
}

TEST(PointerRouting, TwoFingersHoldTwoButtonsAndLetGoOnTheirOwn) {
  Controls c;
  PressProbe& gas = c.Button("GasButton", {500, -250});
  PressProbe& tilt = c.Button("TurnUpButton", {-500, -250});
  c.Start();
  // A 1280x1000 window: the 16:9 picture sits 140 pixels down; fingers are window fractions.
  Viewport view = LetterboxViewport(1280, 1000);
  // The canvas has its origin in the middle and y up, the window its origin at the top left and y
  // down. The picture's middle is at 140 + 360 = 500 pixels, so canvas (500, -250) is pixel (1140,
  // 750), or (0.89, 0.75).
  auto at = [](Vec2 canvas) { return Vec2{(canvas.x + 640) / 1280, (500 - canvas.y) / 1000}; };
  Vec2 g = at({500, -250}), t = at({-500, -250});

  c.router.HandleEvent(Finger(SDL_FINGERDOWN, 40, g.x, g.y), view);
  c.router.HandleEvent(Finger(SDL_FINGERDOWN, 41, t.x, t.y), view);
  // Pixel (140, 750) is the tilt button. If this copy were not dropped, the tilt log would gain a
  // "down 0".
  c.router.HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 140, 750, SDL_TOUCH_MOUSEID),
                       view);  // the same touch again
  // Ids are handed out from 1 in order of touch, whatever SDL's own finger ids are.
  EXPECT_EQ(gas.log, (Log{"down 1"}));
  EXPECT_EQ(tilt.log, (Log{"down 2"}));

  c.router.HandleEvent(Finger(SDL_FINGERUP, 41, t.x, t.y), view);
  EXPECT_EQ(tilt.log, (Log{"down 2", "up 2"}));
  EXPECT_TRUE(gas.held());
  c.router.HandleEvent(Finger(SDL_FINGERDOWN, 42, t.x, t.y), view);  // a new finger takes the free id
  EXPECT_EQ(tilt.log.back(), "down 2");
  c.router.HandleEvent(Finger(SDL_FINGERUP, 40, g.x, g.y), view);
  EXPECT_EQ(gas.log, (Log{"down 1", "up 1"}));
  EXPECT_TRUE(tilt.held());

  c.router.HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 1140, 750), view);  // the mouse is pointer 0
  EXPECT_EQ(gas.log.back(), "down 0");
}

TEST(PointerRouting, TheUpGoesToThePressedControlWhereverItIsReleased) {
  Controls c;
  PressProbe& gas = c.Button("GasButton", {0, 0});
  PressProbe& other = c.Button("BoostButton", {300, 0});
  c.Start();
  c.router.PointerDown(0, {0, 0});
  c.router.PointerUp(0, {300, 0});  // released over another button
  EXPECT_EQ(gas.log, (Log{"down 0", "up 0"}));
  EXPECT_TRUE(other.log.empty());
  c.router.PointerDown(0, {0, 0});
  c.router.PointerUp(0, {600, 300});  // over nothing
  EXPECT_EQ(gas.log.size(), 4u);
  // The canvas ends at x 640. The later up is over the gas button, which still hears nothing
  // because this pointer never pressed it.
  c.router.PointerDown(3, {900, 0});  // off every control: nothing to release later
  c.router.PointerUp(3, {0, 0});
  EXPECT_EQ(gas.log.size(), 4u);
}

TEST(PointerRouting, TheTopmostLiveRaycastControlGetsThePress) {
  Controls c;
  PressProbe& under = c.Button("Under", {0, 0});
  PressProbe& over = c.Button("Over", {20, 0});
  PressProbe& label = c.Button("Label", {0, 0});  // drawn last, lets pointers through
  label.object().Get<RectControl>()->raycastTarget = false;
  SceneObject& hidden = c.world.Create("Hidden", &c.canvas);
  PressProbe& popup = c.Button("Popup", {0, 0}, &hidden);
  hidden.SetActive(false);
  c.Start();

  c.router.PointerDown(0, {0, 0});
  c.router.PointerUp(0, {0, 0});
  EXPECT_EQ(over.log.size(), 2u);
  EXPECT_TRUE(under.log.empty() && label.log.empty() && popup.log.empty());
  // Over spans x -30 to 70 and Under -50 to 50. Label is here as well but lets the press through.
  c.router.PointerDown(0, {-45, 0});  // only Under reaches here
  EXPECT_EQ(under.log, (Log{"down 0"}));
  // No frame runs before the next press, so showing the popup must count at once. Pointer 0 is
  // still down, hence pointer 1.
  hidden.SetActive(true);
  c.router.PointerDown(1, {0, 0});
  EXPECT_EQ(popup.log, (Log{"down 1"}));
}

// Two 20x20 buttons 40 apart on a panel, under a finger that reaches 44:
// each is pressed within 44x44 about its centre, the nearer where both reach,
// and the panel only where neither does.
TEST(PointerRouting, AFingerPressesASmallButtonNearItAndTheNearestOfTwo) {
  const struct {
    Vec2 at;
    float reach;
    const char* pressed;
  } cases[] = {
      {{15, 0}, 44, "Left"},   {{0, 19}, 44, "Left"},  {{21, 0}, 44, "Right"}, {{25, 0}, 44, "Right"},
      {{-30, 0}, 44, "Panel"}, {{0, 30}, 44, "Panel"}, {{15, 0}, 0, "Panel"},  // the mouse: only on it
      {{5, 0}, 44, "Left"},
  };
  for (const auto& k : cases) {
    Controls c;
    PressProbe& panel = c.Button("Panel", {0, 0}, nullptr, {400, 400});
    panel.pressable = false;
    PressProbe& left = c.Button("Left", {0, 0}, &panel.object(), {20, 20});
    PressProbe& right = c.Button("Right", {40, 0}, &panel.object(), {20, 20});
    c.Start();
    c.router.PointerDown(1, k.at, k.reach);
    const std::string pressed = left.held()    ? "Left"
                                : right.held() ? "Right"
                                : panel.held() ? "Panel"
                                               : "none";
    EXPECT_EQ(pressed, k.pressed) << "at " << k.at.x << ", " << k.at.y << " reach " << k.reach;
  }
}

// A button covered by a panel is not reached through it; a finger's reach
// comes from the window's pixels (half scale: 44 pixels are 88 canvas units).
TEST(PointerRouting, AFingersReachStopsAtWhatCoversTheButton) {
  Controls c;
  PressProbe& button = c.Button("Small", {0, 0}, nullptr, {20, 20});
  c.Start();
  c.router.SetFingerReach(44);
  const Viewport half = LetterboxViewport(640, 360);
  auto finger = [&](Uint32 type, Vec2 canvas) {
    c.router.HandleEvent(Finger(type, 5, (canvas.x + 640) / 1280, (360 - canvas.y) / 720), half);
  };
  finger(SDL_FINGERDOWN, {40, 0});  // 40 canvas units off: inside the 88 of reach
  EXPECT_TRUE(button.held());
  finger(SDL_FINGERUP, {40, 0});
  PressProbe& cover = c.Button("Cover", {100, 0}, nullptr, {120, 120});
  cover.pressable = false;
  c.Start();
  finger(SDL_FINGERDOWN, {42, 0});
  EXPECT_TRUE(cover.held());
  EXPECT_EQ(button.log.size(), 2u);
}

TEST(PointerRouting, LosingFocusReleasesEverythingHeld) {
  Controls c;
  PressProbe& gas = c.Button("GasButton", {0, 0});
  PressProbe& boost = c.Button("BoostButton", {300, 0});
  c.Start();
  c.router.PointerDown(1, {0, 0});
  // Space holds the boost while a finger holds the gas, so both kinds of hold are open when the
  // focus goes.
  c.router.KeyDown(SDL_SCANCODE_SPACE);
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  c.router.HandleEvent(focus, LetterboxViewport(1280, 720));
  EXPECT_EQ(gas.log, (Log{"down 1", "up 1"}));
  EXPECT_EQ(boost.log, (Log{"down -1", "up -1"}));
  c.router.PointerUp(1, {0, 0});  // the late up finds nothing held
  c.router.KeyUp(SDL_SCANCODE_SPACE);
  // Two entries in each log: the late releases added none.
  EXPECT_EQ(gas.log.size() + boost.log.size(), 4u);
}

// A button that loads a scene (the play button, restart): the load waits
// until the event is handled, so the handlers after it, and the dispatch
// itself, still have the button they were called for.
class LoadOnUp : public Behaviour {
 public:
  static void Describe(FieldBuilder<LoadOnUp>&) {}
  void OnPointerUp(const PointerEvent&) override { world().LoadScene("Empty"); }
};
GH_COMPONENT(LoadOnUp);
// Counts the ups it gets; the count outlives the scene.
class CountUps : public Behaviour {
 public:
  static int ups;
  static void Describe(FieldBuilder<CountUps>&) {}
  void OnPointerUp(const PointerEvent&) override { ++ups; }
};
int CountUps::ups = 0;
GH_COMPONENT(CountUps);

TEST(PointerRouting, ASceneLoadedByAClickReplacesTheOldOneOnceTheClickIsHandled) {
  namespace fs = std::filesystem;
  const fs::path assets = fs::temp_directory_path() / ("gh-click-load-" + std::to_string(::getpid()));
  fs::create_directories(assets / "scenes");
  std::ofstream(assets / "scenes" / "Empty.json") << R"({"objects": []})";
  const std::string previousRoot = AssetRoot();
  SetAssetRoot(assets.string());
  for (bool byRouter : {false, true}) {
    SCOPED_TRACE(byRouter ? "a mouse click" : "a scripted click");
    Controls c;
    SceneObject& button = c.Button("PlayButton", {0, 0}).object();
    button.Add<LoadOnUp>();
    button.Add<CountUps>();
    CountUps::ups = 0;
    c.Start();
    if (byRouter) {
      const Viewport view = LetterboxViewport(1280, 720);
      for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP})
        c.router.HandleEvent(Mouse(type, 640, 360), view);
    } else {
      SendPointerUp(button, {-2, 0, 0});
    }
    EXPECT_EQ(CountUps::ups, 1) << "handled by everything on the button";
    EXPECT_EQ(c.world.sceneName(), "Empty") << "replaced once the click was handled";
    EXPECT_EQ(c.world.FindWithTag("PlayButton"), nullptr);
  }
  SetAssetRoot(previousRoot);
  fs::remove_all(assets);
}

}  // namespace
}  // namespace gh::test
