// The loadout: the six option levels the race applies turn into the car's
// tanks, engine speed, wheel set, bullets and defense, and into what the car
// and its dashboard show.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "game/vehicle/car_probe.h"
#include "garage/shared_prefs.h"
#include "names/shared_names.h"

namespace gh::test {
namespace {

constexpr const char* kBoostButton = "Canvas/Controls/BoostButton";
constexpr const char* kGunButton = "Canvas/Controls/GunButton";

bool OwnFlag(RaceFixture& race, const char* path) {
  SceneObject* o = race.world.FindByPath(path);
  if (!o) throw std::runtime_error(std::string("no object ") + path);
  return o->activeSelf();
}

// One level of every option at once, as the race calls them.
struct OptionLevel {
  int level;
  float boostVolume;  // boost tank of 16
  float fuelVolume;   // fuel tank of 300
  int bullets;
  float defense;
  const char* defenseLabel;
  bool secondSaw;
};

TEST(CarLoadout, EachOptionLevelFillsItsTankOrStoreAndDressesTheCar) {
  // From the top down: an empty boost tank or gun takes its button away for
  // the rest of the race, so level 0 comes last, and the race starts with a
  // tank and a gun bought.
  const OptionLevel levels[] = {
      {8, 16, 300, 32, 100, "100", true},
      {7, 14, 262.5f, 28, 87.5f, "88", true},
      {5, 10, 187.5f, 20, 62.5f, "63", true},
      {4, 8, 150, 16, 50, "50", false},
      {3, 6, 112.5f, 12, 37.5f, "38", false},
      {1, 2, 37.5f, 4, 12.5f, "13", false},
      {0, 0, 0, 0, 0, "0", false},
  };
  FreshStoreAndSilence();
  SharedPrefs::SetOption("Level_01", 1, 1);
  SharedPrefs::SetOption("Level_01", 4, 1);
  RaceFixture race;
  race.Frame();
  CarController& car = race.car();
  for (const OptionLevel& c : levels) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    car.SetBoost(c.level);
    car.SetCurrentBullet(4 * c.level);
    car.SetFuel(c.level);
    car.SetCurrentDefense(static_cast<float>(c.level) * 0.125f * 100.0f);

    EXPECT_FLOAT_EQ(car.boostVolume, c.boostVolume);
    EXPECT_FLOAT_EQ(Needle(race, names::tag::kBoostPointer), c.boostVolume * (-81.0f / 16) + 79);
    EXPECT_EQ(OwnFlag(race, "Car/Boost"), c.level >= 1) << "boost attachment";
    EXPECT_EQ(OwnFlag(race, kBoostButton), c.level >= 1) << "boost button";

    EXPECT_EQ(car.currentBullet, c.bullets);
    EXPECT_EQ(LabelText(race, names::tag::kCurrentBulletText), std::to_string(c.bullets));
    EXPECT_EQ(OwnFlag(race, "Car/Gun"), c.level >= 1) << "gun";
    EXPECT_EQ(OwnFlag(race, kGunButton), c.level >= 1) << "fire button";

    EXPECT_FLOAT_EQ(car.fuelVolume, c.fuelVolume);
    EXPECT_FLOAT_EQ(Needle(race, names::tag::kFuelPointer), (-81.0f / 300) * c.fuelVolume + 79);
    EXPECT_FALSE(car.outOfFuel()) << "a tank of 0 is empty, not yet run dry";

    EXPECT_FLOAT_EQ(car.currentDefense, c.defense);
    EXPECT_EQ(LabelText(race, names::tag::kCurrentDefenseText), c.defenseLabel)
        << "the ceiling of the defense";
    EXPECT_EQ(OwnFlag(race, "Car/Saw"), c.level >= 1) << "first saw";
    EXPECT_EQ(OwnFlag(race, "Car/Saw (1)"), c.secondSaw) << "second saw, above 50 defense";
  }
}

TEST(CarLoadout, EachEngineLevelAddsAnEighthOfTheEngineRangeAndBurnsFuelByTheSquareRootOfTheGain) {
  struct Engine {
    int level;
    float speed;
    float fuelConsumeSqrt;
  };
  const Engine engines[] = {
      {1, 1500, 1},          {2, 1712.5f, 1.068488f},  {3, 1925, 1.132843f},  {4, 2137.5f, 1.1937336f},
      {5, 2350, 1.2516656f}, {6, 2562.5f, 1.3070323f}, {7, 2775, 1.3601471f}, {8, 2987.5f, 1.4112642f},
  };
  FreshStoreAndSilence();
  RaceFixture race;
  race.Frame();
  CarController& car = race.car();
  for (const Engine& e : engines) {
    SCOPED_TRACE("engine " + std::to_string(e.level));
    car.SetEngine(e.level);
    EXPECT_FLOAT_EQ(car.speed, e.speed);
    EXPECT_NEAR(car.fuelConsumeSqrt_(), e.fuelConsumeSqrt, 1e-6f);
  }
  car.SetEngine(1);
  EXPECT_EQ(car.speed, 1500) << "level 1 is the bottom of the range exactly";
  EXPECT_EQ(car.fuelConsumeSqrt_(), 1.0f);
  // The lowest level there is once wrapped round to the highest when one was
  // taken off it (undefined behaviour, and a car at full speed).
  car.SetEngine(INT32_MIN);
  EXPECT_FLOAT_EQ(car.speed, 1500 + 212.5f * -2147483649.0f);
  car.SetEngine(INT32_MAX);
  EXPECT_FLOAT_EQ(car.speed, 1500 + 212.5f * 2147483646.0f);
}

// Wheel sets of the level-1 car: scale of each set's wheels, and every wheel
// weighs what set 1's did before the first frame.
constexpr float kWheelScales[] = {1.0f, 1.0f, 1.05f, 1.05f, 1.3f};
constexpr float kWheelMass = 28;

void ExpectOnlySetShown(RaceFixture& race, int selected) {
  for (int set = 1; set <= CarController::kWheelSets; ++set) {
    for (const char* side : {"Front", "Back"}) {
      SceneObject& wheel = WheelObject(race, side, set);
      Vec3 scale = wheel.transform().localScale();
      RigidBody* body = wheel.Get<RigidBody>();
      std::string what = std::string(side) + " wheel of set " + std::to_string(set);
      if (set == selected) {
        const float s = kWheelScales[set - 1];
        EXPECT_FLOAT_EQ(scale.x, s) << what;
        EXPECT_FLOAT_EQ(scale.y, s) << what;
        EXPECT_FLOAT_EQ(scale.z, 1) << what;
        EXPECT_FLOAT_EQ(body->mass(), kWheelMass) << what;
      } else {
        EXPECT_EQ(scale.x, 0) << what;
        EXPECT_EQ(scale.y, 0) << what;
        EXPECT_EQ(scale.z, 0) << what;
        EXPECT_LE(body->mass(), RigidBody::kMinMass) << what << " weighs nothing";
      }
    }
  }
}

TEST(CarLoadout, SelectingAWheelSetShowsAndWeighsOnlyThatSet) {
  FreshStoreAndSilence();
  RaceFixture race;
  race.Frame();
  CarController& car = race.car();
  for (int set = 1; set <= CarController::kWheelSets; ++set)
    EXPECT_FLOAT_EQ(car.wheelScale(set), kWheelScales[set - 1])
        << "scale of set " << set << " before the first frame";

  // Swapping back and forth keeps the recorded scales and masses.
  for (int16_t type : {4, 3, 5, 1, 2, 3}) {
    SCOPED_TRACE("wheel set " + std::to_string(type));
    car.SetWheelType(type);
    EXPECT_EQ(car.wheelType_(), type);
    ExpectOnlySetShown(race, type);
  }
  for (int16_t type : {0, 6, -1}) {
    SCOPED_TRACE("wheel type " + std::to_string(type));
    car.SetWheelType(type);
    ExpectOnlySetShown(race, 0);
  }
}

TEST(CarLoadout, WithNothingBoughtTheCarStartsBareOnSetOneWithAnEighthOfATank) {
  FreshStoreAndSilence();
  RaceFixture race;
  race.Frame();
  CarController& car = race.car();
  EXPECT_EQ(car.boostVolume, 0);
  EXPECT_FALSE(OwnFlag(race, "Car/Boost"));
  EXPECT_FALSE(OwnFlag(race, kBoostButton));
  EXPECT_FLOAT_EQ(Needle(race, names::tag::kBoostPointer), 79);
  EXPECT_EQ(car.speed, 1500);
  EXPECT_EQ(car.fuelConsumeSqrt_(), 1);
  EXPECT_EQ(car.wheelType_(), 1);
  ExpectOnlySetShown(race, 1);
  EXPECT_EQ(car.currentBullet, 0);
  EXPECT_EQ(LabelText(race, names::tag::kCurrentBulletText), "0");
  EXPECT_FALSE(OwnFlag(race, "Car/Gun"));
  EXPECT_FALSE(OwnFlag(race, kGunButton));
  EXPECT_FLOAT_EQ(car.fuelVolume, 37.5f);
  EXPECT_FLOAT_EQ(Needle(race, names::tag::kFuelPointer), 68.875f);
  EXPECT_EQ(car.currentDefense, 0);
  EXPECT_EQ(LabelText(race, names::tag::kCurrentDefenseText), "0");
  EXPECT_FALSE(OwnFlag(race, "Car/Saw"));
  EXPECT_FALSE(OwnFlag(race, "Car/Saw (1)"));
  EXPECT_EQ(LabelText(race, names::tag::kCurrentHealthText), "100");
  EXPECT_FALSE(OwnFlag(race, "Canvas/OutOfFuelText"));
  EXPECT_FALSE(OwnFlag(race, "Canvas/EngineIsBrokenText"));
}

}  // namespace
}  // namespace gh::test
