// Key caps on buttons follow the last input: a touch hides them, a key, a
// pad button or the mouse shows them again.
#include "platform/ui/key_hint.h"

#include <gtest/gtest.h>

#include "platform/core/input_kind.h"
#include "platform/input/input_router.h"
#include "platform/ui/text_label.h"
#include "ui_fixture.h"

namespace gh::test {
namespace {

// Zeroed first, so fields not set here read as 0. Finger positions run from 0 to 1, which puts
// 0.01 near the top left corner, well away from the cap in the centre.
SDL_Event Event(Uint32 type) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEBUTTONDOWN) e.button.button = SDL_BUTTON_LEFT;
  if (type == SDL_FINGERDOWN) e.tfinger.x = e.tfinger.y = 0.01f;
  return e;
}

TEST(KeyHint, TheCapHidesAfterATouchAndShowsForKeysPadsAndTheMouse) {
  // The last input kind is not part of the world, so it outlives this test. It is set here for a
  // known start and again at the end for the tests that follow.
  LastInput::Set(InputKind::Keys);
  World world;
  SceneObject& canvas = AddCanvas(world);
  ImageControl& cap = AddControl<ImageControl>(world, "Key O", &canvas, {0, 0}, {48, 34});
  // Not 1, so a hint that came back fully opaque instead of at its own alpha would be caught.
  cap.color.a = 0.8f;
  KeyHint& hint = cap.object().Add<KeyHint>();
  SceneObject& text = AddControl<TextLabel>(world, "Text", &cap.object(), {0, 0}, {48, 30}).object();
  InputRouter router(world);
  const Viewport view = LetterboxViewport(1280, 720);
  world.Frame(1.0f / 60);
  ASSERT_TRUE(hint.shown());

  const struct {
    Uint32 event;
    bool shown;
  } steps[] = {{SDL_FINGERDOWN, false}, {SDL_FINGERUP, false}, {SDL_KEYDOWN, true},
               {SDL_FINGERDOWN, false}, {SDL_FINGERUP, false}, {SDL_CONTROLLERBUTTONDOWN, true},
               {SDL_FINGERDOWN, false}, {SDL_FINGERUP, false}, {SDL_MOUSEBUTTONDOWN, true}};
  for (const auto& s : steps) {
    router.HandleEvent(Event(s.event), view);
    world.Frame(1.0f / 60);
    EXPECT_EQ(hint.shown(), s.shown) << "after event " << s.event;
    EXPECT_EQ(cap.color.a, s.shown ? 0.8f : 0.0f);
    EXPECT_EQ(text.activeSelf(), s.shown);
  }
  LastInput::Set(InputKind::Keys);
}

}  // namespace
}  // namespace gh::test
