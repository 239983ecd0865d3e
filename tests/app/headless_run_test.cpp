// Headless runs of the real scenes end to end, read through their --dump:
// the sandbox settles (a falling crate comes to rest, a timed object goes),
// and the first race is driven by the autopilot and by a scripted gas press,
// with the dashboard following the car.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>

#include "binary_run.h"
#include "names/shared_names.h"

namespace gh::test {

namespace {

using nlohmann::json;
using HeadlessRun = BinaryRun;

constexpr double kRaceCountdown = 3;  // seconds before the race is in play
constexpr double kStep = 0.02;        // the fixed physics step

void ExpectContractNames(const json& dump) {
  for (const char* key : {"scene", "frame", "time", "timeScale", "store", "objects"})
    EXPECT_TRUE(dump.contains(key)) << key;
  ASSERT_TRUE(dump["objects"].is_array());
  ASSERT_FALSE(dump["objects"].empty());
  EXPECT_TRUE(dump["store"].is_object());
  for (const json& o : dump["objects"]) {
    SCOPED_TRACE(o.value("path", std::string("?")));
    for (const char* key : {"path", "name", "tag", "active", "live", "position", "rotation", "components"})
      EXPECT_TRUE(o.contains(key)) << key;
    EXPECT_TRUE(o["position"].is_array() && o["position"].size() == 3);
    EXPECT_TRUE(o["rotation"].is_number());
    EXPECT_TRUE(o["components"].is_object());
    // Labels carry their text beside their components.
    EXPECT_EQ(o.contains("text"), o["components"].contains("TextLabel"));
  }
}

TEST_F(HeadlessRun, SandboxSettlesAndItsDumpFollowsTheContract) {
  // Doomed lives 1.5 s: there just before, gone after; the crate is read
  // twice a second apart to see it has stopped.
  ASSERT_EQ(Run("--headless --scene Sandbox --seconds 1.4 --dump " + Quoted("early.json")), 0) << Stderr();
  ASSERT_EQ(Run("--headless --scene Sandbox --seconds 4 --dump " + Quoted("four.json")), 0) << Stderr();
  ASSERT_EQ(Run("--headless --scene Sandbox --seconds 5 --dump " + Quoted("five.json")), 0) << Stderr();
  const json early = ReadDump("early.json"), four = ReadDump("four.json"), five = ReadDump("five.json");

  ExpectContractNames(five);
  EXPECT_EQ(five["scene"], "Sandbox");
  EXPECT_EQ(five["frame"], 300);
  EXPECT_NEAR(five["time"].get<double>(), 5.0, 1e-4);
  EXPECT_EQ(five["timeScale"], 1.0);

  ASSERT_NE(ObjectAt(early, "Doomed"), nullptr);
  EXPECT_EQ(ObjectAt(four, "Doomed"), nullptr);
  EXPECT_EQ(ObjectAt(five, "Doomed"), nullptr);

  const json* box = ObjectAt(five, "FallingBox");
  const json* before = ObjectAt(four, "FallingBox");
  ASSERT_NE(box, nullptr);
  ASSERT_NE(before, nullptr);
  // A 1.4-unit crate resting flat on the ground at y = 0, a second after it last moved.
  const json& p = (*box)["position"];
  EXPECT_NEAR(p[1].get<double>(), 0.7, 0.05);
  double turned = std::fmod(std::fabs((*box)["rotation"].get<double>()), 90.0);
  EXPECT_LT(std::min(turned, 90 - turned), 2.0);
  const json& q = (*before)["position"];
  double moved = std::hypot(p[0].get<double>() - q[0].get<double>(), p[1].get<double>() - q[1].get<double>());
  EXPECT_LT(moved, 0.02) << "the crate still moves";
}

// What the dashboard must show for the car's state.
void ExpectDashboardFollowsTheCar(const json& dump, const json& car) {
  const double speed = car["currentSpeedIndicator"].get<double>();
  const double maxSpeed = car["maxSpeedIndicator"].get<double>();
  const double fuel = car["fuelVolume"].get<double>(), fuelMax = car["fuelMaxVolume"].get<double>();
  const double boost = car["boostVolume"].get<double>(), boostMax = car["boostMaxVolume"].get<double>();

  const json* label = ObjectAt(dump, "Canvas/Dashboard/SpeedGauge/CurrentSpeedText");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ((*label)["text"], std::to_string(static_cast<long long>(std::floor(speed))));

  struct Needle {
    const char* tag;
    double angle;
  };
  for (Needle n : {Needle{names::tag::kSpeedPointer, -226 / maxSpeed * speed + 158},
                   Needle{names::tag::kFuelPointer, -81 / fuelMax * fuel + 79},
                   Needle{names::tag::kBoostPointer, std::max(boost, 0.0) * (-81 / boostMax) + 79}}) {
    SCOPED_TRACE(n.tag);
    const json* needle = ObjectTagged(dump, n.tag);
    ASSERT_NE(needle, nullptr);
    EXPECT_NEAR((*needle)["rotation"].get<double>(), n.angle, 0.01);
  }
}

// The fuel a race starts with: fuel level 1 of an empty store.
double StartFuel(const json& car) { return car["fuelMaxVolume"].get<double>() * 0.125; }

TEST_F(HeadlessRun, AutopilotDrivesTheFirstRaceAndTheDashboardFollows) {
  const double seconds = 30;
  ASSERT_EQ(Run("--headless --scene Level_01_01 --autopilot --seconds 30 --dump " + Quoted("race.json")), 0)
      << Stderr();
  const json dump = ReadDump("race.json");
  EXPECT_EQ(dump["scene"], "Level_01_01");

  const json* gm = ObjectTagged(dump, names::tag::kRaceController);
  ASSERT_NE(gm, nullptr);
  EXPECT_EQ((*gm)["components"]["GameManager"]["state"], 1);  // PLAY

  const json* carObject = ObjectTagged(dump, names::tag::kCar);
  ASSERT_NE(carObject, nullptr);
  const json& car = (*carObject)["components"]["CarController"];
  EXPECT_GT((*carObject)["position"][0].get<double>(), 200);
  EXPECT_EQ(car["isOutOfFuel"], false);
  EXPECT_EQ(car["isEngineBroken"], false);

  // The autopilot holds the gas through the race, never in the countdown.
  const double used = StartFuel(car) - car["fuelVolume"].get<double>();
  const double perSecond = car["fuelConsumeSqrt"].get<double>();
  EXPECT_GT(perSecond, 0);
  EXPECT_LE(used, perSecond * (seconds - kRaceCountdown) + 0.05);
  EXPECT_GE(used, perSecond * (seconds - kRaceCountdown) * 0.9);

  ExpectDashboardFollowsTheCar(dump, car);
  const json* countdown = ObjectAt(dump, "Canvas/CountdownText");
  ASSERT_NE(countdown, nullptr);
  EXPECT_EQ((*countdown)["active"], false);
}

TEST_F(HeadlessRun, AScriptedGasPressMovesTheCarAndBurnsFuelForItsLength) {
  // Pressed a second into the race, held five seconds.
  const std::string gas = names::tag::kGasButton;
  WriteFile("gas.json", R"([{"at": 4, "down": ")" + gas + R"("}, {"at": 9, "up": ")" + gas + R"("}])");
  ASSERT_EQ(Run("--headless --scene Level_01_01 --seconds 10 --input " + Quoted("gas.json") + " --dump " +
                Quoted("race.json")),
            0)
      << Stderr();
  const json dump = ReadDump("race.json");
  const json* carObject = ObjectTagged(dump, names::tag::kCar);
  ASSERT_NE(carObject, nullptr);
  const json& car = (*carObject)["components"]["CarController"];

  std::ifstream sceneFile(GH_ASSETS_DIR "/scenes/Level_01_01.json");
  const json scene = json::parse(sceneFile);
  double startX = 0;
  for (const json& o : scene["objects"])
    if (o.value("tag", "") == names::tag::kCar) startX = o["transform"]["position"][0].get<double>();
  EXPECT_GT((*carObject)["position"][0].get<double>(), startX + 30);

  const double used = StartFuel(car) - car["fuelVolume"].get<double>();
  EXPECT_NEAR(used, car["fuelConsumeSqrt"].get<double>() * 5, 2 * kStep);
  ExpectDashboardFollowsTheCar(dump, car);
}

}  // namespace
}  // namespace gh::test
