// Switching level objects on near the car and removing some far behind it:
// discovery, the initial switch-off, one pass per period with strict
// comparisons, and the background list searched anew.
#include "race/level_activation.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/support/race_fixture.h"
#include "names/shared_names.h"
#include "race/game_manager.h"
#include "vehicle/car_controller.h"

namespace gh::test {
namespace {

constexpr float kStep = 0.02f;
using Kind = LevelActivation::Kind;

struct Course {
  World world;
  LevelActivation activation;
  SceneObject* car;
  Course() : car(&world.Create(names::tag::kCar)) {
    car->SetTag(names::tag::kCar);
    world.AttachPending();
  }
  SceneObject& Add(const char* tag, Vec3 at) {
    SceneObject& o = world.Create(tag);
    o.SetTag(tag);
    o.transform().SetPosition(at);
    world.AttachPending();
    return o;
  }
  void Steps(int n, bool withCar = true) {
    for (int i = 0; i < n; ++i) activation.PhysicsStep(world, withCar ? car : nullptr, kStep);
  }
  // A physics step, then the next frame's discovery, as the race controller runs them.
  void StepsAndFrames(int n) {
    for (int i = 0; i < n; ++i) {
      activation.PhysicsStep(world, car, kStep);
      activation.Discover(world, car);
    }
  }
  void MoveCar(float x) { car->transform().SetPosition({x, 0, 0}); }
};

TEST(LevelActivation, EachKindIsSwitchedOnAndRemovedByItsOwnRuleAndDistance) {
  struct Case {
    const char* tag;
    Vec3 at;             // the car starts at the origin
    bool onAtDiscovery;  // left on by the initial switch-off
    bool onAfterPass;    // after the first pass
    float carLater;      // the car's x for a pass one period later
    bool removedLater;
  };
  const Case cases[] = {
      // Zombies, obstacles and sticks: all off at first, on within their distance, never removed here.
      {names::tag::kZombie, {249, 0, 0}, false, true, 2000, false},
      {names::tag::kZombie, {250, 0, 0}, false, false, 0, false},
      {names::tag::kZombie, {251, 0, 0}, false, false, 0, false},
      {names::tag::kZombie, {200, 0, 160}, false, false, 0, false},  // depth counts: 256 away
      {names::tag::kDestroyableObject, {-249, 0, 0}, false, true, 2000, false},
      {names::tag::kDestroyableObject, {0, 251, 0}, false, false, 0, false},
      {names::tag::kDestroyableStick, {149, 0, 0}, false, true, 2000, false},
      {names::tag::kDestroyableStick, {150, 0, 0}, false, false, 0, false},
      // Fixed obstacles: on within 300, removed once more than 300 away behind the car.
      {names::tag::kNondestroyableObject, {299, 0, 0}, false, true, 599.5f, true},
      {names::tag::kNondestroyableObject, {299, 0, 0}, false, true, 599, false},   // exactly 300 behind
      {names::tag::kNondestroyableObject, {299, 0, 0}, false, true, -100, false},  // far, but ahead
      // never near: stays, switched off
      {names::tag::kNondestroyableObject, {-400, 0, 0}, false, false, 2000, false},
      // Ground waters: off beyond 600 (full distance), on and removed by the horizontal distance.
      {names::tag::kGroundWater, {100, -700, 0}, false, true, 0, false},
      {names::tag::kGroundWater, {-599, 0, 0}, true, true, 1.5f, true},
      {names::tag::kGroundWater, {-601, 0, 0}, false, false, 0, false},
      {names::tag::kGroundWater, {-300, 0, 0}, true, true, 300, false},  // exactly 600 behind
      // Backgrounds: never switched, removed more than 300 away behind the car.
      {names::tag::kBackground, {-300.5f, 0, 0}, true, false, 0, true},
      {names::tag::kBackground, {-300, 0, 0}, true, true, 0.5f, true},
      {names::tag::kBackground, {400, 0, 0}, true, true, -2000, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.tag << " at " << c.at.x << ", " << c.at.y << ", " << c.at.z);
    Course course;
    SceneObject& o = course.Add(c.tag, c.at);
    course.activation.Discover(course.world, course.car);
    EXPECT_EQ(o.activeSelf(), c.onAtDiscovery) << "at discovery";
    course.StepsAndFrames(1);
    EXPECT_EQ(o.activeSelf() && !o.removed(), c.onAfterPass) << "after the first pass";
    course.MoveCar(c.carLater);
    course.StepsAndFrames(51);  // one more pass after the 1 s period
    EXPECT_EQ(o.removed(), c.removedLater) << "with the car at " << c.carLater;
  }
}

TEST(LevelActivation, APassRunsOncePerPeriodWhateverHappensBetween) {
  Course course;
  SceneObject& zombie = course.Add(names::tag::kZombie, {300, 0, 0});
  course.activation.kinds[LevelActivation::kZombies].period = 0.5f;
  course.activation.Discover(course.world, course.car);
  course.Steps(1);  // the first pass, with the zombie out of reach
  course.MoveCar(100);
  course.Steps(24);  // 0.48 s
  EXPECT_FALSE(zombie.activeSelf());
  course.Steps(2);
  EXPECT_TRUE(zombie.activeSelf());
}

TEST(LevelActivation, AKindWithNothingLeftIsTriedEveryStepWithoutEffect) {
  Course course;
  SceneObject& gone = course.Add(names::tag::kZombie, {10, 0, 0});
  course.activation.Discover(course.world, course.car);  // an empty list of obstacles, one zombie
  course.world.Remove(gone);
  course.world.Frame(0);
  course.Steps(10);
  for (Kind k : {LevelActivation::kDestroyableObjects, LevelActivation::kZombies}) {
    EXPECT_TRUE(course.activation.kinds[k].found);
    EXPECT_NEAR(course.activation.kinds[k].countdown, -10 * kStep, 1e-5f) << "kind " << k;
  }
}

TEST(LevelActivation, WithoutACarNoPassRunsButTheBackgroundRefreshCounts) {
  Course course;
  SceneObject& far = course.Add(names::tag::kBackground, {-1000, 0, 0});
  course.activation.Discover(course.world, nullptr);
  course.Steps(101, false);  // 2.02 s: past the refresh
  EXPECT_FALSE(far.removed());
  for (const ProximityKind& k : course.activation.kinds) EXPECT_FLOAT_EQ(k.countdown, 0);
  EXPECT_FALSE(course.activation.kinds[LevelActivation::kBackgrounds].found);
  EXPECT_TRUE(course.activation.kinds[LevelActivation::kZombies].found);
}

TEST(LevelActivation, ABackgroundCopiedDuringTheRaceJoinsAtTheNextRefresh) {
  Course course;
  course.activation.Discover(course.world, course.car);
  course.StepsAndFrames(1);  // the refresh countdown starts at 0: searched again at once
  SceneObject& tile = course.Add(names::tag::kBackground, {-500, 0, 0});
  course.StepsAndFrames(95);
  EXPECT_FALSE(tile.removed()) << "not searched again before 2 seconds";
  course.StepsAndFrames(8);
  EXPECT_TRUE(tile.removed());
}

TEST(LevelActivation, TheRaceSwitchesOffTheCourseAndWakesWhatIsNearTheCar) {
  FreshStoreAndSilence();
  RaceFixture race;
  std::vector<SceneObject*> live;
  race.world.FindAllWithTag(names::tag::kZombie, live);
  const size_t inScene = live.size();
  ASSERT_GT(inScene, 10u);
  race.Frames(3);
  const json zombies = race.gm().type().FindField("zombies")->Write(race.gm());
  EXPECT_EQ(zombies.size(), inScene);
  race.world.FindAllWithTag(names::tag::kZombie, live);
  EXPECT_FALSE(live.empty()) << "the first zombie stands within reach of the start";
  EXPECT_LT(live.size(), inScene);
  for (SceneObject* z : live)
    EXPECT_LT(z->transform().position().x, race.carObject().transform().position().x + 250);
  EXPECT_FLOAT_EQ(race.gm().type().FindField("minDistanceFromZombieToCar")->Write(race.gm()).get<float>(),
                  250);
}

}  // namespace
}  // namespace gh::test
