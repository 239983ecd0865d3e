// The gas, boost and tilt buttons: held from pointer down to pointer up, with
// their off and on looks.
#include <gtest/gtest.h>

#include <functional>

#include "controls/press_button.h"
#include "controls/turn_button.h"
#include "game/controls/button_rig.h"
#include "platform/input/pointer_dispatch.h"

namespace gh::test {
namespace {

// Drives PressButton and TurnButton through their base HoldButton, with pointer events sent
// straight to the button's object and frames run by hand. Two tests repeat for each entry of
// kKinds, whose factory builds the button and fills in its images; the third puts three buttons in
// one world. The images start in other colours, so a frame runs before the off look is first
// expected.
constexpr float kFrame = 1.0f / 60.0f;
constexpr PointerEvent kFinger{2, 0, 0};

struct Kind {
  const char* name;
  std::function<HoldButton&(World&, ButtonImages&)> add;
};

const Kind kKinds[] = {
    {"press",
     [](World& w, ButtonImages& i) -> HoldButton& { return AddHoldButton<PressButton>(w, "Gas", i); }},
    {"tilt up",
     [](World& w, ButtonImages& i) -> HoldButton& { return AddHoldButton<TurnButton>(w, "Up", i); }},
    {"tilt down",
     [](World& w, ButtonImages& i) -> HoldButton& {
       // These worlds hold no car, so a tilt button is tested here for its own state and look
       // alone, whichever way it tilts.
       TurnButton& b = AddHoldButton<TurnButton>(w, "Down", i);
       b.up = false;
       return b;
     }},
};

TEST(HoldButton, UntouchedItShowsTheOffLookAndPressingShowsTheOnLookAtOnce) {
  for (const Kind& kind : kKinds) {
    SCOPED_TRACE(kind.name);
    World world;
    ButtonImages images;
    HoldButton& button = kind.add(world, images);
    world.Frame(kFrame);
    ExpectOffLook(images);
    EXPECT_FALSE(button.buttonPressed);

    SendPointerDown(button.object(), kFinger);
    EXPECT_TRUE(button.buttonPressed);
    // No frame runs between the event and this check, so the look has to change while the event is
    // handled.
    ExpectOnLook(images);
    for (int i = 0; i < 5; ++i) world.Frame(kFrame);
    EXPECT_TRUE(button.buttonPressed) << "held until the pointer goes up";
    ExpectOnLook(images);

    SendPointerUp(button.object(), kFinger);
    EXPECT_FALSE(button.buttonPressed);
    ExpectOffLook(images);
  }
}

TEST(HoldButton, TheOffLookIsPutBackEveryFrameButTheOnLookIsLeftAlone) {
  for (const Kind& kind : kKinds) {
    SCOPED_TRACE(kind.name);
    World world;
    ButtonImages images;
    HoldButton& button = kind.add(world, images);
    world.Frame(kFrame);
    // The tints are spoiled by hand: a button that wrote its off look only on release could not
    // restore them.
    images.icon->color = kIconBefore;
    images.ring->color = kRingBefore;
    world.Frame(kFrame);
    ExpectOffLook(images);

    SendPointerDown(button.object(), kFinger);
    // Spoiled again, now while held. The wrong colour must last through the frame, which shows
    // that the on look is written on the press and not repeated.
    images.icon->color = kIconBefore;
    world.Frame(kFrame);
    EXPECT_TRUE(SameColor(images.icon->color, kIconBefore)) << "nothing is done while held";

    // Cleared from outside, as the car's pause does: the off look returns on the next frame.
    button.buttonPressed = false;
    world.Frame(kFrame);
    ExpectOffLook(images);
  }
}

TEST(HoldButton, SeveralButtonsAreHeldAtOnceEachWithItsOwnState) {
  World world;
  ButtonImages gasImages, boostImages, upImages;
  PressButton& gas = AddHoldButton<PressButton>(world, "Gas", gasImages);
  PressButton& boost = AddHoldButton<PressButton>(world, "Boost", boostImages);
  TurnButton& up = AddHoldButton<TurnButton>(world, "Up", upImages);
  world.Frame(kFrame);
  // Two different pointers are down together. Letting go of gas must leave up held, and boost,
  // never touched, must stay off throughout.
  SendPointerDown(gas.object(), {1, 0, 0});
  SendPointerDown(up.object(), {2, 0, 0});
  world.Frame(kFrame);
  EXPECT_TRUE(gas.buttonPressed);
  EXPECT_TRUE(up.buttonPressed);
  EXPECT_FALSE(boost.buttonPressed);
  ExpectOnLook(gasImages);
  ExpectOnLook(upImages);
  ExpectOffLook(boostImages);
  SendPointerUp(gas.object(), {1, 0, 0});
  world.Frame(kFrame);
  EXPECT_FALSE(gas.buttonPressed);
  EXPECT_TRUE(up.buttonPressed);
  ExpectOffLook(gasImages);
  ExpectOnLook(upImages);
}

}  // namespace
}  // namespace gh::test
