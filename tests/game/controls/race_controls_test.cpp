// The race's buttons on the car: tilt buttons switch the car's tilt flags,
// and the car's pause lets go of every held button.
#include <gtest/gtest.h>

#include "controls/press_button.h"
#include "controls/turn_button.h"
#include "drive/autopilot.h"
#include "game/controls/button_rig.h"
#include "game/support/race_fixture.h"
#include "garage/shared_prefs.h"
#include "names/shared_names.h"
#include "race/game_manager.h"
#include "vehicle/car_controller.h"

namespace gh::test {
namespace {

// The scene's colour of the four hold buttons' backgrounds, #fff3a0.
constexpr Color kSceneBackground{1, 243.0f / 255.0f, 160.0f / 255.0f, 1};
// The boost button is shown only with a boost tank, so a test that presses the whole list has to
// set that option before the race is built.
constexpr const char* kHoldButtons[] = {names::tag::kGasButton, names::tag::kBoostButton,
                                        names::tag::kTurnUpButton, names::tag::kTurnDownButton};

// Looks the button up afresh on each call, so after a scene load it gives the new scene's button.
// The tag must be present in the scene, since the result is dereferenced directly.
HoldButton& ButtonOf(RaceFixture& race, const char* tag) {
  return *race.world.FindWithTag(tag)->Get<HoldButton>();
}

// The scene wires each button's own image as its background, and its
// children "Icon" and "Ring" as the tinted images.
ButtonImages ImagesOf(RaceFixture& race, const char* tag) {
  SceneObject* o = race.world.FindWithTag(tag);
  return {o->Get<ImageControl>(), o->FindChild("Icon")->Get<ImageControl>(),
          o->FindChild("Ring")->Get<ImageControl>()};
}

TEST(TurnButton, HoldingATiltButtonSetsTheCarsFlagUntilItIsReleased) {
  FreshStoreAndSilence();
  RaceFixture race;
  // One frame lets the buttons find the car; a press before that would change only the button
  // itself.
  race.Frame();
  CarController& car = race.car();
  race.Press(names::tag::kTurnUpButton);
  EXPECT_TRUE(car.turningUp());
  EXPECT_FALSE(car.turningDown());
  race.Press(names::tag::kTurnDownButton);
  EXPECT_TRUE(car.turningUp());
  EXPECT_TRUE(car.turningDown()) << "both held: both flags";
  race.Frames(3);
  race.Release(names::tag::kTurnUpButton);
  EXPECT_FALSE(car.turningUp());
  EXPECT_TRUE(car.turningDown());
  race.Release(names::tag::kTurnDownButton);
  EXPECT_FALSE(car.turningDown());
}

TEST(TurnButton, PressedBeforeThereIsACarItChangesOnlyItsOwnStateAndFindsTheCarLater) {
  FreshStoreAndSilence();
  RaceFixture race;
  SceneObject& carObject = race.carObject();
  CarController& car = race.car();
  // The car is switched off before the first frame, so the buttons look for it and find none.
  carObject.SetActive(false);
  race.Frames(2);
  // The lookup returns the base type. The cast is unchecked and relies on this tag belonging to a
  // tilt button.
  TurnButton& up = static_cast<TurnButton&>(ButtonOf(race, names::tag::kTurnUpButton));
  race.Press(names::tag::kTurnUpButton);
  EXPECT_TRUE(up.buttonPressed);
  ExpectOnLook(ImagesOf(race, names::tag::kTurnUpButton), kSceneBackground);
  EXPECT_FALSE(car.turningUp());
  // Let go here so that the press further down is a new one, made once the car can be found.
  race.Release(names::tag::kTurnUpButton);

  carObject.SetActive(true);
  race.Frame();
  race.Press(names::tag::kTurnUpButton);
  EXPECT_TRUE(car.turningUp()) << "the button found the car on its next frame";
}

TEST(TurnButton, AfterTheCarsPauseEveryButtonLooksOffAndALatePointerUpChangesNothing) {
  FreshStoreAndSilence();
  SharedPrefs::SetOption("Level_01", 1, 2);  // a boost tank, so the boost button is shown
  RaceFixture race;
  race.StartRace();
  for (const char* tag : kHoldButtons) race.Press(tag);
  race.Frame();
  // Proves all four are really held; otherwise the checks after the pause could pass on buttons
  // that were never down.
  for (const char* tag : kHoldButtons) ASSERT_TRUE(ButtonOf(race, tag).buttonPressed) << tag;

  race.car().PauseCar();
  // State and tilt flags are checked before another frame runs, so the pause itself must clear
  // them. The images are compared only after the frame that follows.
  for (const char* tag : kHoldButtons) EXPECT_FALSE(ButtonOf(race, tag).buttonPressed) << tag;
  EXPECT_FALSE(race.car().turningUp());
  EXPECT_FALSE(race.car().turningDown());
  race.Frame();
  for (const char* tag : kHoldButtons) {
    SCOPED_TRACE(tag);
    ExpectOffLook(ImagesOf(race, tag), kSceneBackground);
  }

  // The player's fingers lift after the pause has already released the buttons, so this second
  // release must leave both state and look as they are.
  for (const char* tag : kHoldButtons) race.Release(tag);
  for (const char* tag : kHoldButtons) {
    SCOPED_TRACE(tag);
    EXPECT_FALSE(ButtonOf(race, tag).buttonPressed);
    ExpectOffLook(ImagesOf(race, tag), kSceneBackground);
  }
  EXPECT_FALSE(race.car().turningUp());
  EXPECT_FALSE(race.car().turningDown());
}

TEST(Autopilot, HoldsNothingInTheCountdownThenTheGasAndPressesAgainAfterTheCarsPause) {
  FreshStoreAndSilence();
  RaceFixture race;
  Autopilot pilot;
  HoldButton& gas = ButtonOf(race, names::tag::kGasButton);
  for (int i = 0; i < 60; ++i) {
    // The autopilot acts before each frame, so that frame already runs with its choice of buttons.
    pilot.Drive(race.world);
    race.Frame();
    ASSERT_FALSE(gas.buttonPressed) << "frame " << i;
  }
  race.StartRace();
  pilot.Drive(race.world);
  EXPECT_TRUE(gas.buttonPressed);
  race.Frame();

  race.car().PauseCar();  // lets go of the buttons behind the autopilot's back
  // The pilot pressed the gas earlier and did not release it itself. It has to go by the button's
  // present state, as a remembered press would leave the gas up.
  pilot.Drive(race.world);
  EXPECT_TRUE(gas.buttonPressed);

  // Unlike the car's pause above, pausing the game must make the pilot let go.
  race.gm().PauseGame();
  pilot.Drive(race.world);
  race.Frame();
  EXPECT_FALSE(gas.buttonPressed);
}

TEST(Autopilot, LetsTheGasGoOnItsRoofAndTheRaceEndsThere) {
  FreshStoreAndSilence();
  RaceFixture race;
  Transform& t = race.carObject().transform();
  // Raised by 1.5 before being turned over, so the car drops onto its roof.
  t.SetPosition({t.position().x, t.position().y + 1.5f, 0});
  t.SetRotation(180);
  Autopilot pilot;
  race.StartRace();
  HoldButton& gas = ButtonOf(race, names::tag::kGasButton);
  // Stops early if the race ends, so the gas is checked only while it runs, for at most 60 frames.
  for (int i = 0; i < 60 && race.gm().IsGameStarted(); ++i) {
    pilot.Drive(race.world);
    race.Frame();
    ASSERT_FALSE(gas.buttonPressed) << "frame " << i;
  }
  // The limit of 600 frames keeps a race that never ends from hanging the test; the state check
  // below then fails instead.
  for (int i = 0; i < 600 && race.gm().IsGameStarted(); ++i) {
    pilot.Drive(race.world);
    race.Frame();
  }
  EXPECT_TRUE(race.car().upsideDown());
  EXPECT_EQ(race.gm().gameState(), GameManager::GameState::COMPLETED);
}

// A restart builds a new car and new buttons under the same tags: the same
// autopilot drives them, not the ones it met in the first race.
TEST(Autopilot, DrivesTheRestartedRacesNewCarAndButtons) {
  FreshStoreAndSilence();
  RaceFixture race;
  Autopilot pilot;
  race.StartRace();
  pilot.Drive(race.world);
  race.Frame();
  ASSERT_TRUE(ButtonOf(race, names::tag::kGasButton).buttonPressed);

  race.world.LoadSceneNow("Level_01_01");
  race.StartRace();
  // Fetched after the load, because the first race's button went with its scene.
  HoldButton& gas = ButtonOf(race, names::tag::kGasButton);
  // The new button starts up, so finding it down at the end shows that the pilot pressed this one.
  ASSERT_FALSE(gas.buttonPressed);
  const float startX = race.carObject().transform().position().x;
  for (int i = 0; i < 120; ++i) {
    pilot.Drive(race.world);
    race.Frame();
  }
  EXPECT_TRUE(gas.buttonPressed);
  // Moving more than 5 units in 120 frames shows that the press also reaches the new car.
  EXPECT_GT(race.carObject().transform().position().x, startX + 5);
}

}  // namespace
}  // namespace gh::test
