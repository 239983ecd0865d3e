// The dashboard: every physics step measures the speed indicator (twice the
// distance per second, clamped to the gauge's full scale), shows its floor
// and turns the speed needle; the fuel and boost needles follow their tanks.
#include <gtest/gtest.h>

#include <cmath>

#include "game/vehicle/car_probe.h"
#include "garage/shared_prefs.h"
#include "names/shared_names.h"
#include "platform/render/wind_zone.h"

namespace gh::test {
namespace {

struct SpeedCase {
  float fullScale;  // maxSpeedIndicator
  float moved;      // indicator the step's movement is worth; negative toward -x
  float indicator;
  const char* label;  // nullptr: only the floor of the measured value is checked
  float needle;
};

TEST(SpeedGauge, TheIndicatorIsClampedToTheFullScaleAndDrivesTheReadOutAndTheNeedle) {
  const SpeedCase cases[] = {
      {200, 0, 0, "0", 158},
      {200, 29.96f, 29.96f, "29", 124.1452f},
      {200, 100, 100, nullptr, 45},  // 50 world units per second
      {200, 150.5f, 150.5f, "150", -12.065f},
      {200, -60, 60, "60", 90.2f},  // backwards counts as speed too
      {200, 250, 200, "200", -68},
      {200, 0, 0, "0", 158},
      {120, 60, 60, "60", 45},
      {120, 150, 120, "120", -68},
  };
  FreshStoreAndSilence();
  RaceFixture race;
  race.StartRace();
  CarController& car = race.car();
  WindZone* wind = Tagged(race, names::tag::kWindZone).Get<WindZone>();
  PacedCar paced(race);
  for (const SpeedCase& c : cases) {
    SCOPED_TRACE("full scale " + std::to_string(c.fullScale) + ", moved " + std::to_string(c.moved));
    car.maxSpeedIndicator = c.fullScale;
    paced.Step(c.moved);
    const float v = car.currentSpeedIndicator_();
    EXPECT_NEAR(v, c.indicator, 2e-3f);
    EXPECT_LE(v, c.fullScale);
    EXPECT_EQ(LabelText(race, names::tag::kCurrentSpeedText),
              std::to_string(static_cast<long long>(std::floor(v))));
    if (c.label) {
      EXPECT_EQ(LabelText(race, names::tag::kCurrentSpeedText), c.label);
    }
    EXPECT_NEAR(Needle(race, names::tag::kSpeedPointer), (-226.0f / c.fullScale) * v + 158, 1e-3f);
    EXPECT_NEAR(Needle(race, names::tag::kSpeedPointer), c.needle, 3e-3f);
    EXPECT_NEAR(wind->mainStrength, c.moved / 2, 2e-3f) << "the wind follows the unclamped x velocity";
  }
}

TEST(SpeedGauge, TheSpeedIsMeasuredInEveryRaceState) {
  FreshStoreAndSilence();
  RaceFixture race;
  race.Frame();
  CarController& car = race.car();
  PacedCar paced(race);
  ASSERT_TRUE(race.gm().IsGameCount());
  paced.Step(40);
  EXPECT_NEAR(car.currentSpeedIndicator_(), 40, 2e-3f) << "during the countdown";
  race.StartRace();
  race.gm().FinishGame();
  paced.Step(70);
  EXPECT_NEAR(car.currentSpeedIndicator_(), 70, 2e-3f) << "once finished";
}

TEST(TankGauges, TheFuelNeedleRunsPastEmptyWhileTheBoostNeedleStopsThere) {
  FreshStoreAndSilence();
  SharedPrefs::SetOption("Level_01", 1, 2);  // 4 of 16
  RaceFixture race;
  race.StartRace();
  CarController& car = race.car();
  EXPECT_FLOAT_EQ(Needle(race, names::tag::kBoostPointer), 58.75f);
  EXPECT_FLOAT_EQ(Needle(race, names::tag::kFuelPointer), 68.875f) << "37.5 of 300";

  car.fuelVolume = -2.98f;
  car.boostVolume = 0;
  race.Press(names::tag::kGasButton);
  race.Press(names::tag::kBoostButton);
  PhysicsFrame(race);
  EXPECT_NEAR(car.fuelVolume, -3, 1e-5f);
  EXPECT_NEAR(Needle(race, names::tag::kFuelPointer), 79.81f, 1e-4f);
  EXPECT_NEAR(car.boostVolume, -0.02f, 1e-6f);
  EXPECT_FLOAT_EQ(Needle(race, names::tag::kBoostPointer), 79);

  car.SetFuel(0);
  EXPECT_FLOAT_EQ(Needle(race, names::tag::kFuelPointer), 79);
  car.SetBoost(8);
  EXPECT_FLOAT_EQ(Needle(race, names::tag::kBoostPointer), -2);
  car.SetFuel(8);
  EXPECT_FLOAT_EQ(Needle(race, names::tag::kFuelPointer), -2);
}

}  // namespace
}  // namespace gh::test
