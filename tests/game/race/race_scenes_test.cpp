// Every race scene as the course generator built it: what the race needs of
// it (the controller's settings against the map's recipe, the car and the
// parts and controls it binds, marked terrain under the whole course, the
// progress bar's two markers, the tiling backdrop), and a short start with
// the autopilot: the countdown runs out and the car drives off.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "controls/autopilot.h"
#include "game/support/race_fixture.h"
#include "garage/catalogue.h"
#include "platform/physics/chain_collider.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/image_control.h"
#include "race/game_manager.h"
#include "vehicle/car_controller.h"
#include "world/parallaxing.h"
#include "world/terrain_markers.h"
#include "world/tiling.h"

namespace gh::test {
namespace {

using GameState = GameManager::GameState;

int RecipeLength(const std::string& map) {
  std::ifstream file(GH_TEST_DIR "/../tools/scenegen/recipes.json");
  const nlohmann::json recipes = nlohmann::json::parse(file);
  for (const auto& recipe : recipes["maps"])
    if (recipe["name"] == map) return recipe["length"].get<int>();
  ADD_FAILURE() << "no recipe for " << map;
  return 0;
}

bool Marked(const SceneObject& o) {
  return o.Get<Ground>() || o.Get<Bridge>() || o.Get<Roof>() || o.Get<Tunnel>();
}

// The x range the ground chains cover.
std::pair<float, float> GroundSpan(World& world) {
  std::pair<float, float> span{1e9f, -1e9f};
  world.ForEachObject([&](SceneObject& o) {
    auto* chain = o.Get<ChainCollider>();
    if (!chain || !o.Get<Ground>()) return;
    for (Vec2 p : chain->points) span = {std::min(span.first, p.x), std::max(span.second, p.x)};
  });
  return span;
}

class RaceScene : public ::testing::TestWithParam<std::string> {};

TEST_P(RaceScene, KeepsItsContractAndDrivesOff) {
  const std::string map = GetParam();
  FreshStoreAndSilence();
  RaceFixture race(map);
  World& world = race.world;

  std::vector<SceneObject*> found;
  world.FindAllWithTag("GM", found);
  ASSERT_EQ(found.size(), 1u);
  GameManager& gm = race.gm();
  EXPECT_EQ(gm.mapLevel, MapLevelOf(map));
  EXPECT_EQ(gm.currentStage, map.back() - '0');
  EXPECT_EQ(gm.maxDistance, RecipeLength(map));

  SceneObject& carObject = race.carObject();
  CarController& car = race.car();
  const float startX = carObject.transform().position().x;
  EXPECT_GE(startX, 0);
  EXPECT_LT(startX, gm.maxDistance);
  for (const char* child : {"Bullet Source", "Saw Destroyable", "Iron Stick Destroyable",
                            "Saw Destroyable (1)", "Iron Stick Destroyable (1)"})
    EXPECT_NE(carObject.FindChild(child), nullptr) << child;
  for (int set = 0; set < CarController::kWheelSets; ++set)
    EXPECT_TRUE(car.frontWheel[set] && car.backWheel[set]) << "wheel set " << set + 1;
  EXPECT_TRUE(car.boostObject && car.gunObject && car.sawObject_1 && car.sawObject_2);
  // The tags the car binds at its creation, some on objects that are hidden since.
  std::set<std::string> tags;
  world.ForEachObject([&](SceneObject& o) { tags.insert(o.tag()); });
  for (const char* tag :
       {"SpeedPointer", "CurrentSpeedText", "FuelPointer", "BoostPointer", "GasButton", "BoostButton",
        "GunButton", "TurnUpButton", "TurnDownButton", "OutOfFuelText", "CurrentHealthText",
        "CurrentDefenseText", "CurrentBulletText", "EngineIsBrokenText", "WindZone", "SmokeParticleSystem",
        "MainCamera", "SmokeSource"})
    EXPECT_TRUE(tags.count(tag)) << tag;

  // Every terrain collider is marked, so the car's knocks against it count.
  world.ForEachObject([&](SceneObject& o) {
    if (o.Get<ChainCollider>()) {
      EXPECT_TRUE(Marked(o)) << o.name();
    }
  });
  auto [from, to] = GroundSpan(world);
  EXPECT_LE(from, 0);
  EXPECT_GE(to, gm.maxDistance + 40) << "no room to come to rest past the finish";

  ASSERT_TRUE(gm.positionPanel);
  EXPECT_EQ(gm.positionPanel->points.size(), 2u);
  // The progress bar shows this level's car, as the race draws it.
  const ImageControl* marker = gm.positionPanel->currentPosition.Get();
  ASSERT_NE(marker, nullptr);
  EXPECT_EQ(marker->sprite.path, carObject.Get<SpriteRenderer>()->sprite.path);
  int tiles = 0, layers = 0;
  world.ForEachObject([&](SceneObject& o) {
    tiles += o.Get<Tiling>() && o.tag() == "Background";
    if (auto* parallax = o.Get<Parallaxing>()) layers += static_cast<int>(parallax->backgrounds.size());
  });
  EXPECT_EQ(tiles, 3);
  EXPECT_EQ(layers, 3);

  EXPECT_EQ(gm.gameState(), GameState::COUNT);
  Autopilot pilot;
  auto drive = [&](double seconds, const std::function<bool()>& done) {
    for (double t = 0; t < seconds && !done(); t += kFrameStep) {
      pilot.Drive(world);
      race.Frame();
    }
  };
  drive(4.5, [&] { return gm.IsGameStarted(); });
  ASSERT_EQ(gm.gameState(), GameState::PLAY) << "the countdown never ended";
  drive(6, [] { return false; });
  EXPECT_EQ(gm.gameState(), GameState::PLAY);
  EXPECT_GT(carObject.transform().position().x, startX + 30) << "the car did not drive off";
}

INSTANTIATE_TEST_SUITE_P(EveryMap, RaceScene, ::testing::ValuesIn(MapList().begin(), MapList().end()),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace gh::test
