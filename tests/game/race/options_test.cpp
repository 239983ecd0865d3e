// The race applies the levels bought for its level key on its first frame,
// after the car has set itself up.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>

#include "game/race/race_probe.h"
#include "game/support/race_fixture.h"
#include "garage/shared_prefs.h"
#include "vehicle/car_controller.h"

namespace gh::test {
namespace {

constexpr int kNotBought = -1;

struct Loadout {
  const char* name;
  const char* savedUnder;     // level key the levels are saved under
  std::array<int, 6> levels;  // boost, engine, wheel, gun, fuel, defense
  float boostVolume;          // boostMaxVolume 16
  float speed;                // speedMin 1500, speedMax 3200
  int wheelType;
  int bullets;
  float fuelVolume;  // fuelMaxVolume 300
  float defense;
};

TEST(RaceOptions, TheLevelsSavedForTheRacesLevelKeyDressTheCarOnTheFirstFrame) {
  const Loadout cases[] = {
      {"nothing bought",
       "Level_01",
       {kNotBought, kNotBought, kNotBought, kNotBought, kNotBought, kNotBought},
       0,
       1500,
       1,
       0,
       37.5f,
       0},
      {"mid levels", "Level_01", {2, 5, 3, 3, 8, 7}, 4, 2350, 3, 12, 300, 87.5f},
      {"everything", "Level_01", {8, 5, 5, 3, 8, 7}, 16, 2350, 5, 12, 300, 87.5f},
      // A damaged store: each level is read as the nearest of 0 and the option's highest.
      {"past the top", "Level_01", {9, 8, 6, 8, 100, 8}, 16, 2350, 5, 12, 300, 87.5f},
      {"below zero", "Level_01", {-1, -8, 1, -2, -3, -4}, 0, 1287.5f, 1, 0, 0, 0},
      // Four times this gun level, and this engine level minus one, once overflowed.
      {"at the 32-bit limits",
       "Level_01",
       {INT32_MAX, INT32_MIN, INT32_MAX, 536870912, INT32_MAX, INT32_MIN},
       16,
       1287.5f,
       5,
       12,
       300,
       0},
      {"saved zeros", "Level_01", {0, 1, 1, 0, 1, 0}, 0, 1500, 1, 0, 37.5f, 0},
      {"another level's purchases", "Level_02", {8, 8, 5, 8, 8, 8}, 0, 1500, 1, 0, 37.5f, 0},
  };
  for (const Loadout& c : cases) {
    SCOPED_TRACE(c.name);
    FreshStoreAndSilence();
    for (int id = 1; id <= 6; ++id)
      if (c.levels[id - 1] != kNotBought) SharedPrefs::SetOption(c.savedUnder, id, c.levels[id - 1]);
    RaceFixture race;
    race.Frame();
    CarController& car = race.car();
    EXPECT_FLOAT_EQ(car.boostVolume, c.boostVolume);
    EXPECT_FLOAT_EQ(car.speed, c.speed);
    EXPECT_FLOAT_EQ(car.fuelConsumeSqrt_(), std::sqrt(c.speed / 1500.0f));
    EXPECT_EQ(car.wheelType_(), c.wheelType);
    EXPECT_EQ(car.currentBullet, c.bullets);
    EXPECT_FLOAT_EQ(car.fuelVolume, c.fuelVolume);
    EXPECT_FLOAT_EQ(car.currentDefense, c.defense);
  }
}

TEST(RaceOptions, EngineLevelFiveBurnsFuelByTheSquareRootOfItsSpeedGain) {
  FreshStoreAndSilence();
  SharedPrefs::SetOption("Level_01", 2, 5);
  RaceFixture race;
  race.Frame();
  EXPECT_NEAR(race.car().fuelConsumeSqrt_(), 1.2517f, 1e-4f);
}

TEST(RaceOptions, TheBoughtWheelSetReplacesTheOneTheCarShowedBeforeItsFirstFrame) {
  FreshStoreAndSilence();
  SharedPrefs::SetOption("Level_01", 3, 4);
  SharedPrefs::SetOption("Level_01", 5, 8);
  RaceFixture race;
  CarController& car = race.car();
  const float sceneFuel = car.fuelVolume;
  ASSERT_NE(sceneFuel, 300) << "the scene's own value must differ from the bought one";
  race.Frame();
  EXPECT_EQ(car.wheelType_(), 4) << "applied after the car's own start, which shows wheel set 1";
  EXPECT_FLOAT_EQ(car.fuelVolume, 300);
  SceneObject& car0 = race.carObject();
  EXPECT_EQ(car0.FindChild("FrontWheel_1")->transform().localScale().x, 0);
  EXPECT_GT(car0.FindChild("FrontWheel_4")->transform().localScale().x, 0);
  EXPECT_FLOAT_EQ(car0.FindChild("FrontWheel_4")->transform().localScale().x, car.wheelScale(4));

  // Read once: a later purchase does not reach a running race.
  SharedPrefs::SetOption("Level_01", 3, 2);
  race.Frames(10);
  EXPECT_EQ(car.wheelType_(), 4);
}

}  // namespace
}  // namespace gh::test
