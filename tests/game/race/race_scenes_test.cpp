// Every race scene as the course generator built it: what the race needs of
// it (the controller's settings against the map's recipe, the car and the
// parts and controls it binds, marked terrain under the whole course, the
// progress bar's two markers, the tiling backdrop), and a short start with
// the autopilot: the countdown runs out and the car drives off.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>

#include "drive/autopilot.h"
#include "game/support/race_fixture.h"
#include "garage/catalogue.h"
#include "names/shared_names.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/chain_collider.h"
#include "platform/physics/polygon_collider.h"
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
  world.FindAllWithTag(names::tag::kRaceController, found);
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
  for (const char* child : {names::child::kBulletSource, names::child::kSawDrop, names::child::kIronStickDrop,
                            names::child::kSecondSawDrop, names::child::kSecondIronStickDrop})
    EXPECT_NE(carObject.FindChild(child), nullptr) << child;
  for (int set = 0; set < CarController::kWheelSets; ++set)
    EXPECT_TRUE(car.frontWheel[set] && car.backWheel[set]) << "wheel set " << set + 1;
  EXPECT_TRUE(car.boostObject && car.gunObject && car.sawObject_1 && car.sawObject_2);
  // The tags the car binds at its creation, some on objects that are hidden since.
  std::set<std::string> tags;
  world.ForEachObject([&](SceneObject& o) { tags.insert(o.tag()); });
  for (const char* tag :
       {names::tag::kSpeedPointer, names::tag::kCurrentSpeedText, names::tag::kFuelPointer,
        names::tag::kBoostPointer, names::tag::kGasButton, names::tag::kBoostButton, names::tag::kGunButton,
        names::tag::kTurnUpButton, names::tag::kTurnDownButton, names::tag::kOutOfFuelText,
        names::tag::kCurrentHealthText, names::tag::kCurrentDefenseText, names::tag::kCurrentBulletText,
        names::tag::kEngineIsBrokenText, names::tag::kWindZone, names::tag::kSmokeParticleSystem,
        "MainCamera", names::tag::kSmokeSource})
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
    tiles += o.Get<Tiling>() && o.tag() == names::tag::kBackground;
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

// The ground under the course: the height of the Ground chains at x.
class GroundLine {
 public:
  explicit GroundLine(World& world) {
    world.ForEachObject([&](SceneObject& o) {
      auto* chain = o.Get<ChainCollider>();
      if (!chain || !o.Get<Ground>()) return;
      const Vec3 at = o.transform().position();
      for (Vec2 p : chain->points) points_.push_back({p.x + at.x, p.y + at.y});
    });
    std::sort(points_.begin(), points_.end(), [](Vec2 a, Vec2 b) { return a.x < b.x; });
  }
  float At(float x) const {
    auto after = std::lower_bound(points_.begin(), points_.end(), x, [](Vec2 p, float v) { return p.x < v; });
    if (after == points_.begin() || after == points_.end()) return NAN;
    const Vec2 a = *(after - 1), b = *after;
    return b.x == a.x ? b.y : a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
  }

 private:
  std::vector<Vec2> points_;
};

// A point of an object's own frame in the world.
Vec2 WorldPoint(const SceneObject& o, Vec2 local) {
  const float a = o.transform().rotation() * 3.14159265f / 180;
  const Vec3 at = o.transform().position();
  return {at.x + local.x * std::cos(a) - local.y * std::sin(a),
          at.y + local.x * std::sin(a) + local.y * std::cos(a)};
}

// How far a point of the object stands over the ground (negative: in it).
float OverGround(const GroundLine& ground, const SceneObject& o, Vec2 local) {
  const Vec2 p = WorldPoint(o, local);
  return p.y - ground.At(p.x);
}

// Each thing that lies on the ground does so along it: the two ends of its
// foot are where they belong against the terrain under them, on slopes too.
TEST_P(RaceScene, LaysEveryGroundObjectAlongTheGround) {
  FreshStoreAndSilence();
  RaceFixture race(GetParam());
  const GroundLine ground(race.world);
  constexpr float kSlack = 0.08f;
  int measured = 0;
  race.world.ForEachObject([&](SceneObject& o) {
    const std::string& tag = o.tag();
    // The foot's two ends in the object's frame and how far over the ground they belong.
    std::array<Vec2, 2> ends;
    float over = 0;
    if (tag == names::tag::kGroundWater) {  // a puddle: its middle line a little into the ground
      const float w = o.Get<SpriteRenderer>()->size.x;
      ends = {Vec2{-w / 2, 0}, Vec2{w / 2, 0}}, over = -0.1f;
    } else if (tag == names::tag::kNondestroyableObject) {  // a bump: where its flanks meet the ground
      float w = 0;
      for (Vec2 p : o.Get<PolygonCollider>()->points)
        if (p.y == 0) w = std::max(w, std::fabs(p.x));
      ends = {Vec2{-w, 0}, Vec2{w, 0}}, over = -0.05f;
    } else if (tag == names::tag::kDestroyableObject || tag == names::tag::kDestroyableStick ||
               tag == names::tag::kZombie) {
      const BoxCollider* box = o.Get<BoxCollider>();
      if (!box) return;
      ends = {Vec2{-box->size.x / 2, -box->size.y / 2}, Vec2{box->size.x / 2, -box->size.y / 2}};
      over = tag == names::tag::kDestroyableStick ? 0.02f : 0;
      // Upright (turned about to walk left) on a slope: no foot in the ground, the lower one on it.
      if (tag == names::tag::kZombie) {
        const Vec3 at = o.transform().position();
        const float feet = at.y - box->size.y / 2;
        const float a = feet - ground.At(at.x - box->size.x / 2),
                    b = feet - ground.At(at.x + box->size.x / 2);
        EXPECT_GE(std::min(a, b), -0.05f) << "a zombie in the ground at x " << o.transform().position().x;
        EXPECT_LE(std::min(a, b), kSlack) << "a zombie in the air at x " << o.transform().position().x;
        ++measured;
        return;
      }
    } else {
      return;
    }
    ++measured;
    for (Vec2 end : ends)
      EXPECT_NEAR(OverGround(ground, o, end), over, kSlack)
          << o.name() << " at x " << o.transform().position().x << ", its end at " << end.x;
  });
  EXPECT_GT(measured, 0);
}

// Every kind of hazard the map's recipe asks for stands on it.
TEST_P(RaceScene, HoldsEveryKindOfHazardItsRecipeAsksFor) {
  const std::string map = GetParam();
  std::ifstream file(GH_TEST_DIR "/../tools/scenegen/recipes.json");
  const nlohmann::json recipes = nlohmann::json::parse(file);
  nlohmann::json wanted;
  for (const auto& recipe : recipes["maps"])
    if (recipe["name"] == map) wanted = recipe.value("hazards", nlohmann::json::object());
  FreshStoreAndSilence();
  RaceFixture race(map);
  // A kind and how its objects are known in the scene.
  const std::pair<const char*, std::function<bool(const SceneObject&)>> kinds[] = {
      {"zombies", [](const SceneObject& o) { return o.tag() == names::tag::kZombie; }},
      {"crates",
       [](const SceneObject& o) { return o.tag() == names::tag::kDestroyableObject && o.name() == "Crate"; }},
      {"sticks", [](const SceneObject& o) { return o.tag() == names::tag::kDestroyableStick; }},
      {"obstacles", [](const SceneObject& o) { return o.tag() == names::tag::kNondestroyableObject; }},
      {"waters", [](const SceneObject& o) { return o.tag() == names::tag::kGroundWater; }},
      {"backgrounds",
       [](const SceneObject& o) { return o.tag() == names::tag::kBackground && o.name() == "Prop"; }},
  };
  for (const auto& [kind, is] : kinds) {
    if (wanted.value(kind, 1.0) <= 0) continue;
    int found = 0;
    race.world.ForEachObject([&](SceneObject& o) { found += is(o); });
    EXPECT_GT(found, 0) << map << " asks for " << kind;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryMap, RaceScene, ::testing::ValuesIn(MapList().begin(), MapList().end()),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace gh::test
