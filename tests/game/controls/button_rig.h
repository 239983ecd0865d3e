#pragma once
// Hold buttons built in code: a background image whose alpha shows the state
// and an icon and a ring tinted by it, wired as a scene file would wire them.
#include <gtest/gtest.h>

#include <string_view>

#include "platform/core/world.h"
#include "platform/ui/image_control.h"
#include "support/parsed_json.h"

namespace gh::test {

// Points a reference field of a component (public or not) at an object.
inline void SetRef(Component& c, std::string_view field, SceneObject& target) {
  const FieldInfo* f = c.type().FindField(field);
  ASSERT_NE(f, nullptr) << c.type().name << " has no field " << field;
  LoadContext ctx;
  ctx.resolve = [&](const JsonValue&) { return target.handle(); };
  f->Read(c, ParsedJson(R"({"ref": 0})").root(), ctx);
}

// What the scene's colours look like before the button touches them.
inline constexpr Color kBackground{0.2f, 0.6f, 0.8f, 1};
inline constexpr Color kIconBefore{1, 0, 0, 1};
inline constexpr Color kRingBefore{0, 0, 1, 0.5f};

inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kYellow{1, 235.0f / 255.0f, 4.0f / 255.0f, 1};

struct ButtonImages {
  ImageControl* background;
  ImageControl* icon;
  ImageControl* ring;
};

template <class B>
B& AddHoldButton(World& world, const char* name, ButtonImages& images) {
  SceneObject& o = world.Create(name);
  images.background = &o.Add<ImageControl>();
  images.background->color = kBackground;
  SceneObject& icon = world.Create("Icon", &o);
  images.icon = &icon.Add<ImageControl>();
  images.icon->color = kIconBefore;
  SceneObject& ring = world.Create("Ring", &o);
  images.ring = &ring.Add<ImageControl>();
  images.ring->color = kRingBefore;
  B& button = o.Add<B>();
  SetRef(button, "imageToChangeAlpha", o);
  SetRef(button, "imageToChangeColor", icon);
  SetRef(button, "circleToChangeColor", ring);
  return button;
}

inline ::testing::AssertionResult SameColor(Color actual, Color expected) {
  auto near = [](float a, float b) { return std::abs(a - b) < 1e-6f; };
  if (near(actual.r, expected.r) && near(actual.g, expected.g) && near(actual.b, expected.b) &&
      near(actual.a, expected.a))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "colour (" << actual.r << ", " << actual.g << ", " << actual.b
                                       << ", " << actual.a << ") instead of (" << expected.r << ", "
                                       << expected.g << ", " << expected.b << ", " << expected.a << ")";
}

// The off look: the background at alpha 0.1 with its own colour, icon and ring white.
inline void ExpectOffLook(const ButtonImages& i, Color background = kBackground) {
  EXPECT_TRUE(SameColor(i.background->color, {background.r, background.g, background.b, 0.1f}));
  EXPECT_TRUE(SameColor(i.icon->color, kWhite));
  EXPECT_TRUE(SameColor(i.ring->color, kWhite));
}
// The on look: the background at alpha 0.4, icon and ring yellow.
inline void ExpectOnLook(const ButtonImages& i, Color background = kBackground) {
  EXPECT_TRUE(SameColor(i.background->color, {background.r, background.g, background.b, 0.4f}));
  EXPECT_TRUE(SameColor(i.icon->color, kYellow));
  EXPECT_TRUE(SameColor(i.ring->color, kYellow));
}

}  // namespace gh::test
