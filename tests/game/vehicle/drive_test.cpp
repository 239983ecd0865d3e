// The drive: with the gas held the selected wheel set's motors drive up to
// the speed limit and free-wheel above it; the wheels are locked through the
// countdown; the car's pause lets go of every button.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "audio/audio_manager.h"
#include "controls/press_button.h"
#include "controls/turn_button.h"
#include "game/vehicle/car_probe.h"
#include "garage/shared_prefs.h"
#include "names/shared_names.h"

namespace gh::test {
namespace {

// A motor state no operation of the car sets, to see what a step leaves alone.
constexpr Motor kUntouched{true, 123, 456};

// Writes all three motor values, so a later ExpectMotor can tell which of them a physics step
// changed.
void SetMotor(WheelJoint& j, Motor m) {
  j.SetUseMotor(m.use);
  j.SetMotorSpeed(m.speed);
  j.SetMaxMotorTorque(m.torque);
}

// One speed to hold the car at, and whether the motors must drive there with the gas held.
struct Band {
  float indicator;
  bool driven;
};

// Each band takes two steps at the same speed: one with the gas released, one with it pressed. The
// joints are marked in between, so the outcome never rests on what the band before left in them.
TEST(CarDrive, HeldGasDrivesTheSelectedSetBelowTheLimitAndFreeWheelsAroundAndAboveIt) {
  struct Engine {
    int level;
    float speed;
    std::vector<Band> bands;  // limit (s - 2) x 2 / 100, band up to (s + 2) x 2 / 100, target s x 2 / 100
  };
  // For engine 1 the limit is (1500 - 2) x 2 / 100 = 29.96 and the band ends at 30.04: 29.9
  // drives, 29.98 to 30.03 lie inside the band and 30.1 above it. For engine 5 the same sums give
  // 46.96 and 47.04, so 29.98, too fast for engine 1, still drives.
  const Engine engines[] = {
      {1,
       1500,
       {{0, true},
        {12, true},
        {29.9f, true},
        {29.98f, false},
        {30, false},
        {30.03f, false},
        {30.1f, false},
        {100, false}}},
      {5, 2350, {{29.98f, true}, {46.9f, true}, {46.98f, false}, {47, false}, {47.2f, false}, {180, false}}},
  };
  for (const Engine& e : engines) {
    FreshStoreAndSilence();
    // Options are written after the fresh store is installed; written earlier they would go to the
    // store it replaces.
    SharedPrefs::SetOption("Level_01", 2, e.level);
    SharedPrefs::SetOption("Level_01", 3, 3);  // wheel set 3
    SharedPrefs::SetOption("Level_01", 5, 8);  // a full tank
    RaceFixture race;
    race.StartRace();
    CarController& car = race.car();
    // Made after the countdown, because from here on the chassis is static and moves only by the
    // distance each Step gives it.
    PacedCar paced(race);
    WheelJoint* driven[] = {&Joint(race, "Front", 3), &Joint(race, "Back", 3)};
    WheelJoint* idle[] = {&Joint(race, "Front", 2), &Joint(race, "Back", 2)};
    for (const Band& b : e.bands) {
      SCOPED_TRACE("engine " + std::to_string(e.level) + " at " + std::to_string(b.indicator));
      race.Release(names::tag::kGasButton);
      paced.Step(b.indicator);
      for (WheelJoint* j : driven) EXPECT_FALSE(j->useMotor()) << "the gas let go: released";
      EXPECT_FALSE(AudioManager::instance->IsEngine());

      // Marked only after the release step, which has just switched the driven motors off. The
      // idle set gets the same marks, to show that the gas does not reach it.
      for (WheelJoint* j : driven) SetMotor(*j, kUntouched);
      for (WheelJoint* j : idle) SetMotor(*j, kUntouched);
      // Read right before the pressed step, so the difference below is the burn of one step: 0.02
      // x 1 = 0.02 for engine 1, about 0.025 for engine 5.
      const float fuel = car.fuelVolume;
      race.Press(names::tag::kGasButton);
      paced.Step(b.indicator);
      ASSERT_NEAR(car.currentSpeedIndicator_(), b.indicator, 2e-3f);
      // Driving writes all three values, with a negative speed for forward. Free-wheeling only
      // switches the motor off, so the marked 123 and 456 must still be there.
      for (WheelJoint* j : driven)
        ExpectMotor(*j, b.driven ? Motor{true, -e.speed, 10000} : Motor{false, 123, 456}, "selected set");
      for (WheelJoint* j : idle) ExpectMotor(*j, kUntouched, "a set not selected");
      EXPECT_NEAR(fuel - car.fuelVolume, kPhysicsStep * car.fuelConsumeSqrt_(), 1e-4f)
          << "fuel burns whether or not the motors drive";
      EXPECT_FLOAT_EQ(CarState<float>(car, "gasNotPressedSeconds"), 3);
      EXPECT_TRUE(AudioManager::instance->IsEngine()) << "the engine runs while the gas is held";
    }
  }
}

// Here the car moves under its own motors, unlike the paced test, so the limit is seen as
// switching between drive and release rather than as one exact speed.
TEST(CarDrive, OnTheRoadTheSpeedSettlesAtTheLimitOfTheEngine) {
  FreshStoreAndSilence();
  SharedPrefs::SetOption("Level_01", 5, 8);
  RaceFixture race;
  race.StartRace();
  CarController& car = race.car();
  race.Press(names::tag::kGasButton);
  PhysicsFrames(race, 150);  // 3 s from a standing start on the flat
  // Counts the motor state over one more second (50 x 0.02 s). A car stuck on either side of the
  // limit would leave one counter at 0.
  int driven = 0, released = 0;
  float fastest = 0;
  for (int i = 0; i < 50; ++i) {
    PhysicsFrame(race);
    (Joint(race, "Front", 1).useMotor() ? driven : released)++;
    fastest = std::max(fastest, car.currentSpeedIndicator_());
  }
  EXPECT_GT(driven, 0) << "the motors take hold below the limit";
  EXPECT_GT(released, 0) << "and let go above it";
  // No engine is bought, so level 1 applies and 29.96 is the speed where its motors first let go.
  EXPECT_GT(fastest, 29.96f);
  EXPECT_LT(fastest, 40) << "on the flat the free-wheeling car does not run away";
  EXPECT_GT(race.carObject().transform().position().x, 40) << "it drove toward +x";
}

TEST(CarDrive, TheWheelsStayLockedThroughTheCountdownAndHeldGasDoesNothing) {
  FreshStoreAndSilence();
  RaceFixture race;
  race.Frame();
  CarController& car = race.car();
  const float startX = race.carObject().transform().position().x;
  const float fuel = car.fuelVolume;
  race.Press(names::tag::kGasButton);
  WheelJoint& front = Joint(race, "Front", 1);
  WheelJoint& back = Joint(race, "Back", 1);
  int frames = 0;
  // The lock is checked at the top of the loop, while the countdown still runs, so the frame that
  // ends it is not expected to be locked.
  while (race.gm().IsGameCount()) {
    ExpectMotor(front, kLocked, "front, countdown frame " + std::to_string(frames));
    ExpectMotor(back, kLocked, "back, countdown frame " + std::to_string(frames));
    // Both joints are disturbed in different ways, one by its switch and one by its speed, and the
    // check at the top of the next pass must find both restored.
    if (frames == 60) {
      front.SetUseMotor(false);  // let go by hand: the next frame locks it again
      back.SetMotorSpeed(-900);
    }
    race.Frame();
    // The cap of 400 frames, about 6.7 s, turns a countdown that never ends into a failure instead
    // of an endless loop.
    ASSERT_LT(++frames, 400) << "the countdown never ended";
  }
  EXPECT_GT(frames, 150) << "three seconds of countdown";
  EXPECT_EQ(car.fuelVolume, fuel) << "no fuel burnt before the start";
  // Settling nose down on its springs, the body's origin (high over the centre
  // of mass) leans forward a little; rolling would take it much further.
  EXPECT_NEAR(race.carObject().transform().position().x, startX, 0.2f) << "the car stood at the start";

  // The gas has been held since the countdown, so it must be let go first or the motors would
  // drive in the race instead of rolling free.
  race.Release(names::tag::kGasButton);
  PhysicsFrame(race);
  EXPECT_FALSE(front.useMotor()) << "in the race, no gas lets the wheels roll";
  EXPECT_FALSE(back.useMotor());
}

TEST(CarDrive, PausingTheCarLetsGoOfGasBoostAndTiltUntilTheyArePressedAgain) {
  FreshStoreAndSilence();
  // A boost has to be bought, since without one its button is inactive and there is no tank to
  // watch.
  SharedPrefs::SetOption("Level_01", 1, 8);
  SharedPrefs::SetOption("Level_01", 5, 8);
  RaceFixture race;
  race.StartRace();
  CarController& car = race.car();
  const char* buttons[] = {names::tag::kGasButton, names::tag::kBoostButton, names::tag::kTurnUpButton,
                           names::tag::kTurnDownButton};
  for (const char* tag : buttons) race.Press(tag);
  PhysicsFrames(race, 5);
  ASSERT_TRUE(car.turningUp());
  ASSERT_TRUE(car.turningDown());
  ASSERT_TRUE(Joint(race, "Front", 1).useMotor());

  // No pointer-up is sent: the pause itself has to clear the buttons. The race goes on, which is
  // why the steps below can show that nothing burns.
  car.PauseCar();
  for (const char* tag : buttons)
    EXPECT_FALSE(Tagged(race, tag).Get<HoldButton>()->buttonPressed) << tag << " let go";
  EXPECT_FALSE(car.turningUp());
  EXPECT_FALSE(car.turningDown());

  // Taken after the pause and compared exactly, so even a single step of burning over the next
  // three would show.
  const float fuel = car.fuelVolume;
  const float boost = car.boostVolume;
  PhysicsFrames(race, 3);
  EXPECT_EQ(car.fuelVolume, fuel) << "no gas";
  EXPECT_EQ(car.boostVolume, boost) << "no boost";
  EXPECT_FALSE(Joint(race, "Front", 1).useMotor()) << "the motors let go";
  EXPECT_EQ(FlameRate(race), 0);

  // The finger was never lifted, so this also shows that a second press works without a release in
  // between.
  race.Press(names::tag::kGasButton);
  PhysicsFrame(race);
  EXPECT_LT(car.fuelVolume, fuel) << "pressed again, the gas works";
}

}  // namespace
}  // namespace gh::test
