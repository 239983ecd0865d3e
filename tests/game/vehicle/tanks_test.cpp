// The tanks: held gas burns fuel by the engine's consumption, a dry tank
// stops the car with a notice and ends the race, and held boost drains its tank while the
// flame burns and the force pushes the car.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>

#include "audio/audio_manager.h"
#include "game/vehicle/car_probe.h"
#include "garage/shared_prefs.h"
#include "names/shared_names.h"

namespace gh::test {
namespace {

// The gauge is linear from 79 at an empty tank to -2 at 300 units (-81 + 79). Nothing is clamped
// here, so fuel below 0 turns the needle past 79.
float FuelNeedleFor(float fuel) { return (-81.0f / 300) * fuel + 79; }

TEST(CarFuel, HeldGasBurnsTheEnginesConsumptionPerSecondAlsoWhileTheMotorsFreeWheel) {
  struct Engine {
    int level;
    // Taken by the test as units burnt per second; no root is applied to it.
    float fuelConsumeSqrt;
  };
  // A stored 8 is past the engine's highest level and is read as 5.
  const Engine engines[] = {{1, 1}, {5, 1.2516656f}, {8, 1.2516656f}};
  constexpr int kHeldSteps = 200;  // 4 s: the engine-1 car reaches its limit after about 1.6 s
  for (const Engine& e : engines) {
    SCOPED_TRACE("engine " + std::to_string(e.level));
    FreshStoreAndSilence();
    SharedPrefs::SetOption("Level_01", 2, e.level);
    SharedPrefs::SetOption("Level_01", 5, 8);
    RaceFixture race;
    race.StartRace();
    CarController& car = race.car();
    // Half a second at 50 steps a second. The burn measured below relies on the tank still holding
    // exactly 300 when the gas goes down.
    PhysicsFrames(race, 25);  // the gas not held: nothing burns
    ASSERT_FLOAT_EQ(car.fuelVolume, 300);
    race.Press(names::tag::kGasButton);
    int released = 0;
    for (int i = 0; i < kHeldSteps; ++i) {
      PhysicsFrame(race);
      // Counts the steps in which the motor is off although the gas is held, which happens when
      // the car runs above its speed limit.
      if (!Joint(race, "Front", 1).useMotor()) ++released;
    }
    // All held steps count, also those with the motor off: engine 1 burns 200 * 0.02 * 1 = 4
    // units, engine 5 about 5.007. If fuel burnt only while the motors drive, engine 1 would fall
    // short of its 4.
    EXPECT_NEAR(300 - car.fuelVolume, kHeldSteps * kPhysicsStep * e.fuelConsumeSqrt, 5e-3f);
    EXPECT_NEAR(Needle(race, names::tag::kFuelPointer), FuelNeedleFor(car.fuelVolume), 1e-3f);
    if (e.level == 1) {
      EXPECT_GT(released, 20) << "part of the time the car ran above its limit";
    }

    race.Release(names::tag::kGasButton);
    const float left = car.fuelVolume;
    PhysicsFrames(race, 25);
    EXPECT_EQ(car.fuelVolume, left) << "released, the gas burns nothing";
  }
}

TEST(CarFuel, ARunDryTankShowsTheNoticeLetsTheMotorsGoAndEndsTheRaceWithTheGasHeld) {
  struct Start {
    const char* name;
    float fuel;
    int drivenSteps;  // steps the motors drive before the tank is below 0
  };
  // A step burns 0.02: from 0.05 the tank goes 0.03, 0.01, -0.01, so two steps drive and the third
  // runs dry. From 0 the first step already ends at -0.02. A tank at exactly 0 is not yet dry; it
  // has to fall below.
  const Start starts[] = {{"a few steps left", 0.05f, 2}, {"an empty tank", 0, 0}};
  for (const Start& s : starts) {
    SCOPED_TRACE(s.name);
    FreshStoreAndSilence();
    RaceFixture race;
    race.StartRace();
    CarController& car = race.car();
    car.fuelVolume = s.fuel;
    race.Press(names::tag::kGasButton);
    for (int i = 0; i < s.drivenSteps; ++i) {
      PhysicsFrame(race);
      EXPECT_TRUE(Joint(race, "Front", 1).useMotor()) << "step " << i;
      EXPECT_FALSE(car.outOfFuel());
    }
    // The step that takes the tank below 0. Fuel, notice, motors and sound are all checked after
    // this one step, so none of them may lag a step behind.
    PhysicsFrame(race);
    EXPECT_LT(car.fuelVolume, 0);
    EXPECT_TRUE(car.outOfFuel());
    EXPECT_TRUE(race.world.FindByPath("Canvas/OutOfFuelText")->activeSelf()) << "the notice shows";
    EXPECT_FALSE(Joint(race, "Front", 1).useMotor()) << "the motors let go in the step the tank ran dry";
    EXPECT_FALSE(Joint(race, "Back", 1).useMotor());
    EXPECT_FALSE(AudioManager::instance->IsEngine());
    EXPECT_GT(Needle(race, names::tag::kFuelPointer), 79) << "past the empty mark";

    // Held on, the gas still burns but no longer drives, nor holds the race:
    // the results come three seconds after the tank ran dry, pedal held.
    const float dry = car.fuelVolume;
    // Two of the three seconds until the results, so the countdown read below should have gone
    // from 3 to about 1.
    PhysicsFrames(race, 100);
    EXPECT_NEAR(dry - car.fuelVolume, 100 * kPhysicsStep, 1e-3f);
    EXPECT_NEAR(Needle(race, names::tag::kFuelPointer), FuelNeedleFor(car.fuelVolume), 1e-3f);
    EXPECT_FALSE(Joint(race, "Front", 1).useMotor());
    EXPECT_NEAR(CarState<float>(car, "gasNotPressedSeconds"), 1, 0.05f)
        << "a dry tank does not refill the countdown, and it runs with the gas held";
    // Starts at 100 for the steps already run since the tank ran dry, so the total should come to
    // about 150 steps, or 3 s. The cap of 500 ends the loop if the race never completes.
    int held = 100;
    while (race.gm().IsGameStarted() && held < 500) PhysicsFrame(race), ++held;
    EXPECT_EQ(race.gm().gameState(), GameManager::GameState::COMPLETED);
    EXPECT_NEAR(held * kPhysicsStep, 3, 0.05) << "completed three seconds after running dry";
    EXPECT_TRUE(race.world.FindByPath("Canvas/CompletedPanel/Card/OutOfFuelEnding")->activeSelf());
    ExpectMotor(Joint(race, "Front", 1), kLocked, "front wheel at the end");
    EXPECT_TRUE(race.world.FindByPath("Canvas/OutOfFuelText")->activeSelf());
  }
}

TEST(CarFuel, ADryCarLeftWithoutGasCompletesTheRaceWhereItStands) {
  FreshStoreAndSilence();
  RaceFixture race;
  race.StartRace();
  CarController& car = race.car();
  car.fuelVolume = 0.05f;
  race.Press(names::tag::kGasButton);
  // The tank falls below 0 in the third step; the other two run with it already dry. The countdown
  // has therefore started before the release, which is why the wait below may be slightly under
  // three seconds.
  PhysicsFrames(race, 5);
  ASSERT_TRUE(car.outOfFuel());
  race.Release(names::tag::kGasButton);
  double waited = 0;
  while (race.gm().IsGameStarted() && waited < 10) {
    race.Frame();
    waited += kFrameStep;
  }
  EXPECT_EQ(race.gm().gameState(), GameManager::GameState::COMPLETED);
  EXPECT_GE(waited, 2.9) << "three seconds without gas first";
  EXPECT_LE(waited, 3.2);
  EXPECT_EQ(SharedPrefs::GetMapIndex(), 0) << "short of the end: the map is not passed";
}

// Runs from 79 when empty to -2 at 16 units. Unlike the fuel needle it is clamped, so a tank
// slightly below 0 still reads 79.
float BoostNeedleFor(float boost) { return std::max(boost, 0.0f) * (-81.0f / 16) + 79; }

TEST(CarBoost, HeldBoostDrainsOneUnitPerSecondWithTheFlameAtTwentyUntilReleased) {
  FreshStoreAndSilence();
  SharedPrefs::SetOption("Level_01", 1, 8);
  RaceFixture race;
  race.StartRace();
  CarController& car = race.car();
  ASSERT_EQ(car.boostVolume, 16);
  EXPECT_EQ(FlameRate(race), 0);
  race.Press(names::tag::kBoostButton);
  // Fifty steps are one second, so the tank should go from 16 to 15. The flame is checked in each
  // step, since a single gap would not show in the total.
  for (int i = 1; i <= 50; ++i) {
    PhysicsFrame(race);
    ASSERT_EQ(FlameRate(race), 20) << "step " << i;
  }
  EXPECT_NEAR(car.boostVolume, 15, 1e-4f);
  EXPECT_NEAR(Needle(race, names::tag::kBoostPointer), BoostNeedleFor(car.boostVolume), 1e-3f);
  EXPECT_TRUE(AudioManager::instance->IsBoost());

  race.Release(names::tag::kBoostButton);
  const float left = car.boostVolume;
  PhysicsFrame(race);
  EXPECT_EQ(FlameRate(race), 0);
  EXPECT_FALSE(AudioManager::instance->IsBoost());
  PhysicsFrames(race, 10);
  EXPECT_EQ(car.boostVolume, left);
}

TEST(CarBoost, TheLastStepOfBoostEmptiesTheTankPutsTheFlameOutAndLeavesTheGaugeAtEmpty) {
  FreshStoreAndSilence();
  SharedPrefs::SetOption("Level_01", 1, 1);
  RaceFixture race;
  race.StartRace();
  CarController& car = race.car();
  // Drained by 0.02 a step: 0.03, 0.01, then -0.01 in the third step.
  car.boostVolume = 0.05f;
  race.Press(names::tag::kBoostButton);
  PhysicsFrames(race, 2);
  EXPECT_NEAR(car.boostVolume, 0.01f, 1e-6f);
  EXPECT_EQ(FlameRate(race), 20);
  PhysicsFrame(race);
  EXPECT_NEAR(car.boostVolume, -0.01f, 1e-6f) << "less than a step left: the tank goes below 0";
  EXPECT_EQ(FlameRate(race), 0) << "and that step already finds it empty";
  EXPECT_FALSE(AudioManager::instance->IsBoost());
  EXPECT_FLOAT_EQ(Needle(race, names::tag::kBoostPointer), 79);
  const float empty = car.boostVolume;
  // A second with the button still held. Held gas keeps lowering a dry fuel tank, but boost stops
  // draining once below 0.
  PhysicsFrames(race, 50);
  EXPECT_EQ(car.boostVolume, empty) << "below 0 it drains no further";
  EXPECT_EQ(FlameRate(race), 0);
  // The countdown starts from 5, so a second that did not count as play would leave it near 4.
  EXPECT_GT(CarState<float>(car, "_inactiveCountdown"), 4.9f)
      << "pressing an empty boost still counts as play";
}

// Where the car is after `seconds` of the race, holding the given buttons.
struct DriveResult {
  float x, vx, indicator;
};
// Each call sets up the store again and runs a new race, so two results with equal steps differ
// only by the buttons held. The values are copied out before the race is destroyed on return.
DriveResult Drive(std::initializer_list<const char*> held, int steps) {
  FreshStoreAndSilence();
  SharedPrefs::SetOption("Level_01", 1, 8);
  SharedPrefs::SetOption("Level_01", 5, 8);
  RaceFixture race;
  race.StartRace();
  for (const char* tag : held) race.Press(tag);
  PhysicsFrames(race, steps);
  return {race.carObject().transform().position().x, Chassis(race).velocity().x,
          race.car().currentSpeedIndicator_()};
}

TEST(CarBoost, TheBoostForcePushesTheCarForwardAndPastTheDriveLimit) {
  // The car without any button is the baseline, showing that it does not roll off by itself.
  // Without losses the boost would give about 2600 / 580 = 4.5 units per second after one second,
  // so the bound of 3 leaves room for them.
  const DriveResult standing = Drive({}, 50);
  const DriveResult boosted = Drive({names::tag::kBoostButton}, 50);
  EXPECT_LT(standing.indicator, 1);
  // 2600 N on a car of about 580 kg for a second, less the rolling losses.
  EXPECT_GT(boosted.vx, 3) << "pushed toward +x";
  EXPECT_GT(boosted.x, standing.x + 1);

  // Three seconds, long enough to reach the drive limit first. Boost uses about 3 of its 16 units
  // in that time, so it pushes to the end. The bounds of 36 and 40 do not overlap, which keeps the
  // two runs clearly apart.
  const DriveResult gas = Drive({names::tag::kGasButton}, 150);
  const DriveResult gasAndBoost = Drive({names::tag::kGasButton, names::tag::kBoostButton}, 150);
  EXPECT_LT(gas.indicator, 36) << "the motors hold the car near the limit of 29.96";
  EXPECT_GT(gasAndBoost.indicator, 40) << "the boost lifts it past the limit";
  EXPECT_GT(gasAndBoost.x, gas.x + 5);
}

}  // namespace
}  // namespace gh::test
