// The endless road: chunks stand ahead of the view before it reaches them and
// go once wholly behind the barrier; their hazards join the race's proximity
// lists as a map's do; the race has no finish; the road's seed is the theme's
// own unless the race was started on another.
#include "race/road_streamer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "course/road_seed.h"
#include "game/support/race_fixture.h"
#include "race/endless_road.h"
#include "race/game_manager.h"
#include "vehicle/car_controller.h"

namespace gh::test {
namespace {

RoadStreamer& RoadOf(RaceFixture& race) { return *race.world.FindByPath("Road")->Get<RoadStreamer>(); }

constexpr float kChunk = static_cast<float>(sketch::kRoadChunkLength);

float ViewRight(RaceFixture& race) {
  const Camera& c = *race.world.FindByPath("Main Camera")->Get<Camera>();
  return c.transform().position().x + c.orthographicSize * c.aspect();
}

TEST(RoadStreamer, TheRoadStandsAheadOfTheViewAndGoesBehindTheBarrier) {
  FreshStoreAndSilence();
  EndlessRoadChoice::Current() = {};
  RaceFixture race("Endless_03");
  RoadStreamer& road = RoadOf(race);
  ASSERT_GE(road.chunksBuilt(), 1) << "the start's road stands before the first frame";
  EXPECT_EQ(road.roadSeed(), EndlessSeed(3));
  race.StartRace();
  race.Press("GasButton");
  const SceneObject& barrier = *race.world.FindByPath("Barrier");
  const SceneObject& car = race.carObject();
  int built = road.chunksBuilt();
  int checkedChunks = 0;
  const bool far = race.RunUntil(
      [&] {
        EXPECT_GE(road.chunksBuilt() * kChunk, ViewRight(race)) << "the view reached the road's end";
        EXPECT_LE(road.chunksHeld(), 4);
        EXPECT_FALSE(race.gm().IsGameFinished()) << "an endless race has no finish";
        // A chunk built during the race starts with its hazards switched off
        // far from the car, as a map's are at the start.
        for (; built < road.chunksBuilt(); ++built) {
          SceneObject* chunk = race.world.FindByPath("RoadChunk_" + std::to_string(built));
          if (!chunk) continue;
          for (Transform* t : chunk->transform().children())
            if (SceneObject* o = &t->object(); o->tag() == "DestroyableObject") {
              EXPECT_FALSE(o->activeSelf()) << o->Path() << " was left on far ahead";
              ++checkedChunks;
            }
        }
        return car.transform().position().x > 650;
      },
      90);
  ASSERT_TRUE(far) << "the car got to " << car.transform().position().x;
  EXPECT_GT(checkedChunks, 0);
  EXPECT_FLOAT_EQ(race.gm().DistanceDriven(), road.distanceDriven());
  EXPECT_GE(road.distanceDriven(), car.transform().position().x);
  // The chunks behind the barrier are gone, the one under the car stands with
  // its crates switched on as the car came near.
  const float behind = barrier.transform().position().x - road.behind;
  for (int i = 0; i < road.chunksBuilt(); ++i) {
    const SceneObject* chunk = race.world.FindByPath("RoadChunk_" + std::to_string(i));
    EXPECT_EQ(chunk != nullptr, (i + 1) * kChunk >= behind - 1) << "chunk " << i << ", barrier at " << behind;
  }
  SceneObject* under = race.world.FindByPath(
      "RoadChunk_" + std::to_string(static_cast<int>(car.transform().position().x / kChunk)));
  ASSERT_NE(under, nullptr);
  for (Transform* t : under->transform().children()) {
    const SceneObject& o = t->object();
    if (o.tag() == "DestroyableObject" &&
        std::fabs(o.transform().position().x - car.transform().position().x) < 200) {
      EXPECT_TRUE(o.activeSelf()) << o.Path();
    }
  }
  EXPECT_EQ(race.car().DistancePercent(), 0);
}

TEST(RoadStreamer, ARaceStartedOnAnotherRoadOfItsThemeDrivesThatSeed) {
  struct Case {
    EndlessRoadChoice choice;
    uint32_t seed;
  };
  const Case cases[] = {
      {{3, 12345, 20270104}, 12345},
      {{4, 12345, 0}, EndlessSeed(3)},  // chosen for another theme
      {{3, 0, 0}, EndlessSeed(3)},
  };
  for (const Case& c : cases) {
    FreshStoreAndSilence();
    EndlessRoadChoice::Current() = c.choice;
    RaceFixture race("Endless_03");
    EXPECT_EQ(RoadOf(race).roadSeed(), c.seed) << c.choice.level << " " << c.choice.seed;
  }
  EndlessRoadChoice::Current() = {};
}

}  // namespace
}  // namespace gh::test
