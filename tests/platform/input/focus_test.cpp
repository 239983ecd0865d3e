// Keyboard and gamepad focus: a screen's buttons joined in a focus group are
// reached with arrows, the d-pad or the stick and pressed with Enter or A; a
// panel's group opened over it takes the keys and Escape or B presses its
// cancel button; covered buttons leave the keys to whatever lies on top.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "input_fixture.h"
#include "platform/ui/button.h"
#include "platform/ui/focus_group.h"
#include "platform/ui/image_control.h"

namespace gh::test {
namespace {

// A screen of clickable buttons that count their clicks, grouped for focus.
struct FocusScreen : Controls {
  std::map<std::string, int> clicks;

  // The method Controls::Button hides the type of that name in here, hence the gh:: in front. The
  // listener keeps the bare name pointer, so pass a string literal or something else that outlives
  // the scene.
  gh::Button& Add(const char* name, Vec2 at, SceneObject& parent) {
    SceneObject& o = world.Create(name, &parent);
    o.transform().SetLocalPosition({at.x, at.y, 0});
    o.Add<RectControl>().size = {120, 60};
    gh::Button& b = o.Add<gh::Button>();
    b.AddListener([this, name] { ++clicks[name]; });
    return b;
  }
  // The ring starts on the canvas, and the group it is given to moves it under the focused button,
  // so a test reads its parent to see where it sits.
  SceneObject& Highlight(const char* name) {
    SceneObject& h = world.Create(name, &canvas);
    h.Add<ImageControl>();
    return h;
  }
  // Set the group up before the next frame. A null highlight leaves the group without a ring, and
  // the higher priority is the one meant to win when two groups are live.
  FocusGroup& Group(SceneObject& o, SceneObject* highlight, int priority = 0) {
    FocusGroup& g = o.Add<FocusGroup>();
    g.priority = priority;
    if (highlight) g.highlight = highlight->handle();
    return g;
  }
  // As large as the whole 1280x720 canvas, so a panel made later covers everything made before it.
  SceneObject& Panel(const char* name) {
    SceneObject& o = world.Create(name, &canvas);
    o.Add<RectControl>().size = {1280, 720};
    return o;
  }
  // An empty string stands for no focus, which keeps a failed comparison readable and avoids a
  // null dereference.
  std::string Focused(const FocusGroup& g) const {
    gh::Button* b = g.focused();
    return b ? b->object().name() : "";
  }
  void Key(SDL_Scancode key) {
    router.KeyDown(key);
    router.KeyUp(key);
    Start();  // a frame, so the highlight follows
  }
};

// Two rows: A B C over D E, and a play button low on the right.
struct Grid : FocusScreen {
  SceneObject& screen = Panel("Screen");
  SceneObject& highlight = Highlight("Ring");
  FocusGroup& group = Group(screen, &highlight);
  // Members are initialised in the order they are declared, so screen must stay above the buttons
  // that take it as their parent, and above the group that is added to it.
  gh::Button &a = Add("A", {-300, 100}, screen), &b = Add("B", {0, 100}, screen),
             &c = Add("C", {300, 100}, screen), &d = Add("D", {-300, -50}, screen),
             &e = Add("E", {20, -50}, screen), &play = Add("Play", {300, -250}, screen);
  Grid() { Start(); }
};

TEST(Focus, ArrowsMoveToTheNearestButtonThatWayAndEnterPressesIt) {
  Grid g;
  EXPECT_FALSE(g.highlight.activeSelf()) << "no highlight before any focus key";
  g.Key(SDL_SCANCODE_RETURN);
  EXPECT_EQ(g.Focused(g.group), "A") << "the first key shows the focus and presses nothing";
  EXPECT_TRUE(g.clicks.empty());
  EXPECT_TRUE(g.highlight.activeSelf());
  EXPECT_EQ(g.highlight.parent(), &g.a.object()) << "the highlight sits on the focused button";

  struct Step {
    SDL_Scancode key;
    const char* focused;
  };
  // Nearest is not the plain distance. Down from C at (300, 100), E is about 318 away but 280 to
  // the side, while Play is 350 away and straight below, and Play wins. The second RIGHT on C
  // finds nothing further that way and stays put, without wrapping round to A. The last three
  // steps use the letter keys A, S and D as arrows.
  const Step walk[] = {{SDL_SCANCODE_RIGHT, "B"},   {SDL_SCANCODE_RIGHT, "C"}, {SDL_SCANCODE_RIGHT, "C"},
                       {SDL_SCANCODE_DOWN, "Play"}, {SDL_SCANCODE_LEFT, "E"},  {SDL_SCANCODE_UP, "B"},
                       {SDL_SCANCODE_A, "A"},       {SDL_SCANCODE_S, "D"},     {SDL_SCANCODE_D, "E"}};
  for (const Step& s : walk) {
    g.Key(s.key);
    EXPECT_EQ(g.Focused(g.group), s.focused) << SDL_GetScancodeName(s.key);
  }
  EXPECT_EQ(g.highlight.parent(), &g.e.object());
  g.Key(SDL_SCANCODE_RETURN);
  g.Key(SDL_SCANCODE_SPACE);
  g.router.GamepadButton(SDL_CONTROLLER_BUTTON_A, true);
  g.router.GamepadButton(SDL_CONTROLLER_BUTTON_A, false);
  // Enter, Space and the pad's A give one click each, and the Enter that only showed the focus is
  // not among them. The extra parentheses keep the comma in the map type from splitting the
  // macro's arguments.
  EXPECT_EQ(g.clicks, (std::map<std::string, int>{{"E", 3}}));
}

TEST(Focus, HiddenAndDisabledButtonsAreSkippedAndTheStickMovesOncePerPush) {
  Grid g;
  g.b.object().SetActive(false);
  g.c.SetInteractable(false);
  g.Key(SDL_SCANCODE_RIGHT);  // shows A
  // From A at (-300, 100), D is straight below and so not to the right; E is 320 across and 150
  // down, Play 600 across and 350 down.
  g.Key(SDL_SCANCODE_RIGHT);
  EXPECT_EQ(g.Focused(g.group), "E") << "B is hidden and C disabled: E is the nearest to the right";

  g.router.GamepadAxis(SDL_CONTROLLER_AXIS_LEFTX, -30000);
  g.router.GamepadAxis(SDL_CONTROLLER_AXIS_LEFTX, -32000);  // still held: no second move
  EXPECT_EQ(g.Focused(g.group), "D");
  // The stick goes back to the centre first, so that the next push is upwards only. SDL's vertical
  // axis is negative at the top.
  g.router.GamepadAxis(SDL_CONTROLLER_AXIS_LEFTX, 0);
  g.router.GamepadAxis(SDL_CONTROLLER_AXIS_LEFTY, -30000);  // up
  EXPECT_EQ(g.Focused(g.group), "A");
  g.router.GamepadButton(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
  EXPECT_EQ(g.Focused(g.group), "D");
}

TEST(Focus, APanelOpenedOverTheScreenTakesTheKeysAndCancelClosesIt) {
  Grid g;
  SceneObject& panel = g.Panel("BuyPanel");
  // Made before the panel's buttons, so it is drawn under them and does not cover them.
  g.world.Create("Dim", &panel).Add<RectControl>().size = {1280, 720};  // swallows pointers over the screen
  SceneObject& panelRing = g.Highlight("PanelRing");
  FocusGroup& buy = g.Group(panel, &panelRing, 1);
  gh::Button& ok = g.Add("Buy", {-100, 0}, panel);
  gh::Button& close = g.Add("Close", {100, 0}, panel);
  close.AddListener([&] { panel.SetActive(false); });
  // Escape has no closing logic of its own here: it clicks this button, and the listener above
  // hides the panel.
  buy.cancel = close.object().GetRef<gh::Button>();
  buy.first = ok.object().GetRef<gh::Button>();
  // Hidden before the first frame, so the screen's group has the keys to begin with.
  panel.SetActive(false);
  g.Start();

  // The first press only shows the focus on A; the second moves it to B.
  g.Key(SDL_SCANCODE_RIGHT);
  g.Key(SDL_SCANCODE_RIGHT);
  ASSERT_EQ(g.Focused(g.group), "B");
  panel.SetActive(true);
  // The panel's group takes over during a frame, so the checks below need this one after
  // SetActive.
  g.Start();
  EXPECT_EQ(g.Focused(buy), "Buy") << "shown at its first button at once, for a player on the keys";
  EXPECT_FALSE(g.highlight.activeSelf()) << "the screen's highlight waits under the panel";
  g.Key(SDL_SCANCODE_RIGHT);
  EXPECT_EQ(g.Focused(buy), "Close");
  g.Key(SDL_SCANCODE_ESCAPE);
  EXPECT_EQ(g.clicks["Close"], 1);
  EXPECT_FALSE(panel.activeSelf());
  // The screen's group kept B while the panel was up, so a single press moves on to C, with no
  // extra press to show the focus again.
  g.Key(SDL_SCANCODE_RIGHT);
  EXPECT_EQ(g.Focused(g.group), "C") << "back on the screen where it was";
  EXPECT_TRUE(g.highlight.activeSelf());
  // Reading clicks["B"] would insert a zero entry; count leaves the map as it is.
  EXPECT_EQ(g.clicks.count("B"), 0u);
}

TEST(Focus, KeysPassToTheBindingsWhenNoGroupIsLiveOrItsButtonsAreCovered) {
  for (bool covered : {false, true}) {
    SCOPED_TRACE(covered ? "covered" : "no group live");
    Grid g;
    PressProbe& tilt = g.Button("TurnUpButton", {0, 300});  // a race control, outside the group
    // Made after both the grid and the tilt control, so when shown it lies over all of them.
    SceneObject& cover = g.Panel("AdvertCard");
    cover.SetActive(covered);
    if (!covered) g.screen.SetActive(false);
    g.Start();
    g.router.KeyDown(SDL_SCANCODE_UP);
    g.router.KeyUp(SDL_SCANCODE_UP);
    g.router.KeyDown(SDL_SCANCODE_RETURN);
    g.router.KeyUp(SDL_SCANCODE_RETURN);
    EXPECT_EQ(g.group.focused(), nullptr);
    EXPECT_TRUE(g.clicks.empty());
    // Uncovered, the Up key falls through to the control tagged for it, as pointer -1. Covered,
    // the card blocks the tilt control as well, so its log stays empty.
    EXPECT_EQ(tilt.log, covered ? Log{} : (Log{"down -1", "up -1"})) << "the tilt key as in a race";
  }
}

}  // namespace
}  // namespace gh::test
