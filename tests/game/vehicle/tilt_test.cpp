// Tilting: the tilt buttons turn the chassis nose up or down with the torque
// of rotationSpeed per fixed step; both held cancel out; a car that can no
// longer drive does not tilt either.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <vector>

#include "game/vehicle/car_probe.h"
#include "garage/shared_prefs.h"
#include "names/shared_names.h"
#include "platform/core/scene_file.h"

namespace gh::test {
namespace {

struct Tilt {
  const char* name;
  std::vector<const char*> held;
  bool dryTank;
};

// The chassis's turn rate after 10 steps of the race with the buttons held;
// the scene is deterministic, so runs that apply the same forces agree exactly.
float TurnRateAfter(const Tilt& t, float* inactiveCountdown = nullptr) {
  FreshStoreAndSilence();
  RaceFixture race;
  race.StartRace();
  if (t.dryTank) {
    race.car().fuelVolume = -1;  // dry without having driven
    race.Press(names::tag::kGasButton);
    PhysicsFrame(race);
    race.Release(names::tag::kGasButton);
    EXPECT_TRUE(race.car().outOfFuel());
  } else {
    PhysicsFrame(race);
  }
  for (const char* tag : t.held) race.Press(tag);
  PhysicsFrames(race, 10);
  if (inactiveCountdown) *inactiveCountdown = CarState<float>(race.car(), "_inactiveCountdown");
  return Chassis(race).angularVelocity();
}

TEST(CarTilt, TiltButtonsTurnTheChassisBothCancelAndADryCarDoesNotTilt) {
  const float still = TurnRateAfter({"no tilt", {}, false});
  const float stillDry = TurnRateAfter({"dry, no tilt", {}, true});
  float countdown = 0;
  const float up = TurnRateAfter({"up", {names::tag::kTurnUpButton}, false}, &countdown);
  EXPECT_GT(up, still + 10) << "counter-clockwise, nose up";
  EXPECT_GT(countdown, 4.9f) << "tilting counts as play";
  const float down = TurnRateAfter({"down", {names::tag::kTurnDownButton}, false}, &countdown);
  EXPECT_LT(down, still - 10) << "clockwise, nose down";
  EXPECT_GT(countdown, 4.9f);
  EXPECT_NEAR(up - still, still - down, 0.2f * (up - still)) << "the same torque either way";

  const float both =
      TurnRateAfter({"both", {names::tag::kTurnUpButton, names::tag::kTurnDownButton}, false}, &countdown);
  EXPECT_NEAR(both, still, 1e-3f) << "opposite torques cancel";
  EXPECT_GT(countdown, 4.9f) << "and still count as play";

  EXPECT_NEAR(TurnRateAfter({"dry, up", {names::tag::kTurnUpButton}, true}), stillDry, 1e-3f);
  EXPECT_NEAR(TurnRateAfter({"dry, down", {names::tag::kTurnDownButton}, true}), stillDry, 1e-3f);
}

TEST(CarTilt, DoublingTheTiltFactorDoublesTheTurnGainedInAStep) {
  // Twice the tilt factor: twice the turn gained in the first step, before the
  // ground has time to push back much.
  float gained[2];
  for (int i = 0; i < 2; ++i) {
    FreshStoreAndSilence();
    RaceFixture race;
    race.StartRace();
    race.car().rotationSpeed = 160000.0f * static_cast<float>(i + 1);
    PhysicsFrame(race);
    const float before = Chassis(race).angularVelocity();
    race.Press(names::tag::kTurnUpButton);
    PhysicsFrame(race);
    gained[i] = Chassis(race).angularVelocity() - before;
  }
  EXPECT_GT(gained[0], 0);
  EXPECT_NEAR(gained[1], 2 * gained[0], 0.25f * gained[0]) << gained[0] << " then " << gained[1];
}

// The first race with the car's object moved before the race controller's:
// the car then locks wheel set 1 on its first frame, before the race switches
// it to the bought set.
SceneData CarBeforeRaceController() {
  const std::string path = ScenePath("Level_01_01");
  std::ifstream file(path);
  nlohmann::json scene = nlohmann::json::parse(file);
  nlohmann::json& objects = scene["objects"];
  auto named = [&](const char* name) {
    for (size_t i = 0; i < objects.size(); ++i)
      if (objects[i]["name"] == name && !objects[i].contains("parent")) return i;
    throw std::runtime_error(std::string("no root object ") + name);
  };
  nlohmann::json car = objects[named("Car")];
  objects.erase(objects.begin() + static_cast<long>(named("Car")));
  objects.insert(objects.begin() + static_cast<long>(named("GameManager")), car);
  return ReadSceneText(scene.dump(), path);
}

TEST(CarTilt, AWheelSetLeftBehindDoesNotHoldTheChassisWhateverTheSceneOrder) {
  float turn[2];
  for (int order = 0; order < 2; ++order) {
    SCOPED_TRACE(order == 0 ? "race controller first" : "car first");
    FreshStoreAndSilence();
    SharedPrefs::SetOption("Level_01", 3, 3);  // the race swaps set 1 for set 3
    std::optional<RaceFixture> fixture;
    if (order == 0)
      fixture.emplace();
    else
      fixture.emplace(CarBeforeRaceController());
    RaceFixture& race = *fixture;
    race.StartRace();
    ASSERT_EQ(race.car().wheelType_(), 3);
    for (int set : {1, 2, 4, 5}) EXPECT_FALSE(Joint(race, "Front", set).useMotor()) << "set " << set;
    PhysicsFrame(race);
    const float before = Chassis(race).angularVelocity();
    race.Press(names::tag::kTurnUpButton);
    PhysicsFrames(race, 10);
    turn[order] = Chassis(race).angularVelocity() - before;
    EXPECT_GT(turn[order], 10) << "degrees per second gained by tilting";
  }
  EXPECT_NEAR(turn[1], turn[0], 0.2f * turn[0]);
}

}  // namespace
}  // namespace gh::test
