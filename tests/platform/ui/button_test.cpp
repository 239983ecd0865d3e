/*
 * Builds small scenes and drives them with pointer events to check a button's clicks, tints,
 * copies and bindings. All but the refusal test start from one menu scene read from JSON text: a
 * press and a release go through the input router with a frame after each, and the probe's counter
 * shows which bound methods ran. The counter adds up over a test, so an unchanged number means
 * that a tap did nothing. The refusal test builds a scene for each bad binding and reads the error
 * text instead.
 */
#include "platform/ui/button.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/core/scene_file.h"
#include "platform/input/input_router.h"
#include "platform/ui/image_control.h"
#include "support/parsed_json.h"
#include "ui_fixture.h"

namespace gh::test {

// The other end of a click binding.
class ClickProbe : public Behaviour {
 public:
  // One click of the menu's button leaves 6 here, 5 from Add and 1 from Bump.
  int value = 0;
  // Bindings find a method by the text given here, so changing one of these strings breaks the
  // scenes that name it.
  static void Describe(FieldBuilder<ClickProbe>& f) {
    f.Field("value", &ClickProbe::value).Method("Bump", &ClickProbe::Bump).Method("Add", &ClickProbe::Add);
  }
  void Bump() { ++value; }
  void Add(int n) { value += n; }
};

namespace {

constexpr float kFrame = 1.0f / 60;

// A canvas with a "Retry" button at the centre whose clicks add 5 then bump
// the probe on "Menu" (both inside one tree, so copies can be checked).
const char* kMenu = R"({"objects": [
  {"id": 1, "name": "Menu", "components": [{"type": "Canvas"}, {"type": "ClickProbe"}]},
  {"id": 2, "name": "Retry", "parent": 1, "tag": "RetryButton", "components": [
    {"type": "ImageControl", "size": [200, 80]},
    {"type": "Button", "onClick": [
      {"target": {"ref": 1}, "component": "ClickProbe", "method": "Add", "argument": 5},
      {"target": {"ref": 1}, "component": "ClickProbe", "method": "Bump"}]}]}
]})";

JsonDocument Parse(const char* text) { return ParsedJson(text); }

struct Menu {
  World world;
  // Built from world, so it has to be declared after it.
  InputRouter router{world};
  Menu() {
    BuildScene(world, {"menu.json", Parse(kMenu)});
    world.Frame(kFrame);
  }
  SceneObject& menu() { return *world.FindByPath("Menu"); }
  Button& button() { return *world.FindByPath("Menu/Retry")->Get<Button>(); }
  int clicks() { return menu().Get<ClickProbe>()->value; }
  // The button's half size is 100 by 40. With no reach, a release at {90, 30} is inside and
  // clicks, while {0, 55} is outside and does not.
  void Tap(Vec2 down, Vec2 up, float reach = 0) {
    router.PointerDown(1, down, reach);
    world.Frame(kFrame);
    router.PointerUp(1, up, reach);
    world.Frame(kFrame);
  }
};

TEST(Button, ClickCallsTheBoundMethodsByNameWithTheirArguments) {
  Menu m;
  int heard = 0;
  m.button().AddListener([&] { ++heard; });
  m.Tap({0, 0}, {90, 30});
  EXPECT_EQ(m.clicks(), 6);  // Add(5), then Bump()
  EXPECT_EQ(heard, 1);

  m.Tap({0, 0}, {0, 300});  // slid off before letting go
  EXPECT_EQ(m.clicks(), 6);

  // The tap that follows lands dead centre, so only this call can keep both the bindings and the
  // listener quiet.
  m.button().SetInteractable(false);
  m.Tap({0, 0}, {0, 0});
  EXPECT_EQ(m.clicks(), 6);
  EXPECT_EQ(heard, 1);
}

// The button is 200x80: a finger that reaches 120 may let go 55 above its
// centre and still click; the mouse may not, nor a finger further off.
TEST(Button, AFingerLetsGoWithinItsReach) {
  Menu m;
  m.Tap({0, 0}, {0, 55});
  EXPECT_EQ(m.clicks(), 0);
  // The top edge is 40 above the centre. Half of 120 is 60, which lies between the release at 55
  // that clicks and the one at 65 that does not.
  m.Tap({0, 0}, {0, 55}, 120);
  EXPECT_EQ(m.clicks(), 6);
  m.Tap({0, 0}, {0, 65}, 120);
  EXPECT_EQ(m.clicks(), 6);
}

TEST(Button, TintsItsImageWhilePressedAndWhenDisabled) {
  Menu m;
  ImageControl& image = *m.button().object().Get<ImageControl>();
  EXPECT_EQ(image.tint(), m.button().normalColor);
  // No frame runs before the next check, so the tint has to change within the router's call.
  m.router.PointerDown(0, {0, 0});
  EXPECT_EQ(image.tint(), m.button().pressedColor);
  m.router.PointerUp(0, {0, 0});
  EXPECT_EQ(image.tint(), m.button().normalColor);
  // Set as a plain field, not through SetInteractable, so the tint is looked at after a frame has
  // run.
  m.button().interactable = false;
  m.world.Frame(kFrame);
  EXPECT_EQ(image.tint(), m.button().disabledColor);
}

TEST(Button, ACopyClicksItsOwnCopyOfTheTarget) {
  Menu m;
  // The binding's target lies inside the copied tree. If the copy kept pointing at the first Menu,
  // the 6 would turn up there and the copy would stay at 0.
  SceneObject& copy = m.world.Copy(m.menu(), {0, 0, 0}, 0);
  copy.Get<Canvas>()->sortingOrder = 1;  // on top of the original
  m.world.Frame(kFrame);
  m.Tap({0, 0}, {0, 0});
  EXPECT_EQ(copy.Get<ClickProbe>()->value, 6);
  EXPECT_EQ(m.clicks(), 0);
}

TEST(Button, BindingsDumpAsPathsAndReadBack) {
  Menu m;
  // The scene gave the target as a number, {"ref": 1}, but it is written as a path, and Bump gets
  // no "argument" key because its binding has none.
  json dumped = m.button().type().FindField("onClick")->Write(m.button());
  EXPECT_EQ(dumped,
            json::parse(R"([{"target": "Menu", "component": "ClickProbe", "method": "Add", "argument": 5},
                              {"target": "Menu", "component": "ClickProbe", "method": "Bump"}])"));
}

TEST(Button, BadBindingsAreRefusedNamingTheField) {
  struct Case {
    const char* binding;
    const char* error;
  };
  // Each row breaks one thing in a binding that would otherwise load. Object 2 exists but carries
  // no ClickProbe, and id 9 does not exist at all.
  const Case cases[] = {
      {R"({"target": {"ref": 1}, "component": "ClickProbe", "method": "Explode"})",
       "has no method 'Explode'"},
      {R"({"target": {"ref": 1}, "component": "Nonsense", "method": "Bump"})", "unknown component type"},
      {R"({"target": {"ref": 2}, "component": "ClickProbe", "method": "Bump"})", "has no ClickProbe"},
      {R"({"target": {"ref": 9}, "component": "ClickProbe", "method": "Bump"})", "no object with id 9"},
      {R"({"target": {"ref": 1}, "component": "ClickProbe", "method": "Bump", "when": 1})", "unknown key"},
      {R"({"component": "ClickProbe", "method": "Bump"})", "needs a \"target\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.binding);
    std::string text = R"({"objects": [{"id": 1, "name": "Menu", "components": [{"type": "ClickProbe"}]},
      {"id": 2, "name": "Retry", "components": [{"type": "Button", "onClick": [)" +
                       std::string(c.binding) + "]}]}]}";
    World world;
    try {
      BuildScene(world, {"menu.json", ParsedJson(text)});
      // Without this a bad binding that loads would pass the test unnoticed.
      ADD_FAILURE() << "accepted";
    } catch (const SceneError& e) {
      std::string what = e.what();
      EXPECT_NE(what.find(c.error), std::string::npos) << what;
      EXPECT_NE(what.find("Button.onClick"), std::string::npos) << what;
    }
  }
}

}  // namespace
}  // namespace gh::test

using gh::test::ClickProbe;
GH_COMPONENT(ClickProbe);
