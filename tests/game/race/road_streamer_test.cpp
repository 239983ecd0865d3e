// The endless road: chunks stand ahead of the view before it reaches them and
// go once wholly behind the barrier; their hazards join the race's proximity
// lists as a map's do; the race has no finish; the road's seed is the theme's
// own unless the race was started on another.
#include "race/road_streamer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "course/road_seed.h"
#include "drive/autopilot.h"
#include "game/support/race_fixture.h"
#include "names/shared_names.h"
#include "platform/text/random.h"
#include "race/endless_road.h"
#include "race/game_manager.h"
#include "vehicle/car_controller.h"
#include "world/destroyable_object.h"

namespace gh::test {
namespace {

RoadStreamer& RoadOf(RaceFixture& race) { return *race.world.FindByPath("Road")->Get<RoadStreamer>(); }

constexpr float kChunk = static_cast<float>(kRoadChunkLength);

// The hazards a race switches off until the car comes near.
bool StartsOff(const SceneObject& o) {
  for (const char* tag : {names::tag::kDestroyableObject, names::tag::kDestroyableStick,
                          names::tag::kNondestroyableObject, names::tag::kZombie})
    if (o.tag() == tag) return true;
  return false;
}

template <class F>
void ForEachBelow(const SceneObject& root, F&& fn) {
  for (Transform* t : root.transform().children()) {
    fn(t->object());
    ForEachBelow(t->object(), fn);
  }
}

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
  const SceneObject& barrier = *race.world.FindByPath("Barrier");
  const SceneObject& car = race.carObject();
  Autopilot pilot;
  int built = road.chunksBuilt();
  int hazardsBuiltOff = 0;
  for (double t = 0; t < 120 && car.transform().position().x < 600; t += kFrameStep) {
    pilot.Drive(race.world);
    race.Frame();
    ASSERT_GE(road.chunksBuilt() * kChunk, ViewRight(race)) << "the view reached the road's end";
    ASSERT_LE(road.chunksHeld(), 4);
    ASSERT_FALSE(race.gm().IsGameFinished()) << "an endless race has no finish";
    // A chunk built during the race starts with its hazards switched off
    // far from the car, as a map's are at the start.
    for (; built < road.chunksBuilt(); ++built) {
      const SceneObject* chunk = race.world.FindByPath("RoadChunk_" + std::to_string(built));
      ASSERT_NE(chunk, nullptr) << built;
      ForEachBelow(*chunk, [&](const SceneObject& o) {
        if (!StartsOff(o)) return;
        EXPECT_FALSE(o.activeSelf()) << o.Path() << " was left on far ahead";
        ++hazardsBuiltOff;
      });
    }
  }
  const float x = car.transform().position().x;
  ASSERT_GE(x, 600) << "the car got no further";
  EXPECT_GT(hazardsBuiltOff, 0);
  EXPECT_FLOAT_EQ(race.gm().DistanceDriven(), road.distanceDriven());
  EXPECT_GE(road.distanceDriven(), x);
  // The chunks behind the barrier are gone; near the car the hazards of its
  // chunk have been switched on as it came.
  const float behind = barrier.transform().position().x - road.behind;
  for (int i = 0; i < road.chunksBuilt(); ++i) {
    const SceneObject* chunk = race.world.FindByPath("RoadChunk_" + std::to_string(i));
    EXPECT_EQ(chunk != nullptr, (i + 1) * kChunk >= behind - 1) << "chunk " << i << ", barrier at " << behind;
  }
  for (int i = RoadChunkAt(x); i <= RoadChunkAt(x) + 1; ++i)
    if (const SceneObject* chunk = race.world.FindByPath("RoadChunk_" + std::to_string(i)))
      ForEachBelow(*chunk, [&](const SceneObject& o) {
        if (StartsOff(o) && std::fabs(o.transform().position().x - x) < 100) {
          EXPECT_TRUE(o.activeSelf()) << o.Path();
        }
      });
  EXPECT_EQ(race.car().DistancePercent(), 0);
}

TEST(RoadStreamer, EachThemesRoadIsAnEndlessRaceOnItsOwnSeed) {
  EndlessRoadChoice::Current() = {};
  for (int level = 1; level <= kEndlessLevels; ++level) {
    FreshStoreAndSilence();
    RaceFixture race(EndlessSceneName(level));
    SCOPED_TRACE(EndlessSceneName(level));
    RoadStreamer& road = RoadOf(race);
    EXPECT_EQ(road.level, level);
    EXPECT_EQ(road.roadSeed(), EndlessSeed(level));
    EXPECT_TRUE(race.gm().IsEndless());
    EXPECT_TRUE(road.camera && road.barrier && road.race);
    EXPECT_GE(road.chunksBuilt() * kChunk, ViewRight(race));
    EXPECT_EQ(race.world.FindByPath("FinishLine"), nullptr);
  }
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

TEST(RoadStreamer, PiecesCarriedPastTheirChunkOutliveItInView) {
  // Zombies run down and crates broken fly on ahead of the car, some past
  // the end of their chunk; when the chunk goes behind the barrier they must
  // not vanish from the view with it, but go in their own time. A piece whose
  // own time may end in the very frame its chunk goes proves nothing either
  // way, so each piece's age is kept from the frame it first shows.
  FreshStoreAndSilence();
  SeedRandom(26);  // the pieces' flight draws on the game's randomness
  EndlessRoadChoice::Current() = {};
  RaceFixture race("Endless_04");
  RoadStreamer& road = RoadOf(race);
  race.StartRace();
  const SceneObject& barrier = *race.world.FindByPath("Barrier");
  Autopilot pilot;
  std::vector<ObjectHandle> ahead;
  std::map<const SceneObject*, double> shownAt;
  // Planks last the shortest of the pieces; a frame's margin either side.
  const double youngEnough = DestroyableObjectPart::kLifetime - 2 * kFrameStep;
  int kept = 0;
  for (double t = 0; t < 300 && road.distanceDriven() < 2200; t += kFrameStep) {
    race.car().fuelVolume = race.car().fuelMaxVolume;  // the first car's tank lasts about a kilometre
    race.car().currentHealth = 100;
    const int oldest = road.chunksBuilt() - road.chunksHeld();
    for (int k = oldest; k < road.chunksBuilt(); ++k)
      if (const SceneObject* chunk = race.world.FindByPath("RoadChunk_" + std::to_string(k)))
        ForEachBelow(*chunk, [&](const SceneObject& o) {
          if (o.live() && o.activeSelf()) shownAt.emplace(&o, t);
        });
    ahead.clear();
    if (const SceneObject* chunk = race.world.FindByPath("RoadChunk_" + std::to_string(oldest)))
      ForEachBelow(*chunk, [&](const SceneObject& o) {
        const auto shown = shownAt.find(&o);
        const bool young = shown == shownAt.end() || t - shown->second < youngEnough;
        if (o.live() && young && o.transform().position().x > barrier.transform().position().x + 1)
          ahead.push_back(o.handle());
      });
    pilot.Drive(race.world);
    race.Frame();
    ASSERT_FALSE(race.gm().IsGameFinished());
    if (road.chunksBuilt() - road.chunksHeld() == oldest) continue;
    for (ObjectHandle h : ahead) {
      EXPECT_NE(h.Get(), nullptr) << "a piece ahead of the barrier went with chunk " << oldest;
      ++kept;
    }
  }
  ASSERT_GE(road.distanceDriven(), 2200) << "the car got no further";
  EXPECT_GT(kept, 0) << "no piece was carried past its chunk: the drive shows nothing";
}

}  // namespace
}  // namespace gh::test
