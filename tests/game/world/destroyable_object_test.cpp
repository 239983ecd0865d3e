// Breakable obstacles: the car's body always breaks them, its wheels only
// where the obstacle asks; they split into exactly their numbered parts and
// leave far behind the car, never ahead of it.
#include "world/destroyable_object.h"

#include <gtest/gtest.h>

#include "game/world/hazard_rig.h"
#include "names/shared_names.h"
#include "vehicle/car_controller.h"
#include "vehicle/car_markers.h"

namespace gh::test {
namespace {

// A frame of 1/32 s is a power of two, so sums and multiples of it carry no rounding error in a
// float. The tests can therefore name the exact frame of a split; with 1/60 s a countdown could
// miss zero by a rounding error and shift the split by a frame.
constexpr float kExactFrame = 1.0f / 32.0f;

TEST(DestroyableObject, TheCarsBodyAlwaysBreaksItAndItsWheelsOnlyWhereItAsks) {
  struct Case {
    const char* marker;
    bool wheelCollide;
    bool hit;
  };
  // The two "Wheel" rows differ only in wheelCollide, which alone decides for a wheel. The last
  // row adds no marker, so the flag widens the hit to wheels but not to whatever else touches the
  // obstacle.
  const Case cases[] = {
      {"CarHit", false, true}, {"CarPart", false, true}, {"CarController", false, true},
      {"Wheel", false, false}, {"Wheel", true, true},    {"none", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.marker << (c.wheelCollide ? " with" : " without")
                                    << " wheelCollide");
    World world;
    DestroyableObject& box = AddObstacle(world, {0, 0, 0}, 1, 1);
    box.wheelCollide = c.wheelCollide;
    SceneObject& other = world.Create("Other");
    std::string m = c.marker;
    if (m == "CarHit") other.Add<CarHit>();
    if (m == "CarPart") other.Add<CarPart>();
    if (m == "CarController") other.Add<CarController>();
    if (m == "Wheel") other.Add<Wheel>();
    world.Frame(kExactFrame);
    box.OnContactBegin(ContactWith(other));
    EXPECT_EQ(box.hit(), c.hit);
  }
}

TEST(DestroyableObject, SplitsIntoExactlyItsNumberedPartsInOrderOnceAfterTheDelay) {
  World world;
  SceneObject& group = world.Create("Hazards");
  // Four children exist but partCount is 3, so part_4 must not be released.
  DestroyableObject& box = AddObstacle(world, {10, 2, 0}, 4, 3, &group);
  // The delay of 2/32 s runs to 1/32, 0 and then -1/32, so the split comes in the third frame
  // after the hit. If the blast after the first frame restarted it, the third frame would only
  // reach 0 and the obstacle would still stand.
  box.collisionSplitTime = 2 * kExactFrame;
  SceneObject& car = world.Create(names::tag::kCar);
  car.Add<CarHit>();
  SceneObject& blast = world.Create("Blast");
  blast.SetTag(names::tag::kExplosion);
  world.Frame(kExactFrame);
  ObjectHandle h = box.object().handle();
  ObjectHandle fourth = box.object().FindChild("part_4")->handle();

  box.OnContactBegin(ContactWith(car));
  world.Frame(kExactFrame);
  box.OnTriggerBegin(TriggerWith(blast));  // does not restart the delay
  world.Frame(kExactFrame);
  ASSERT_TRUE(h);
  world.Frame(kExactFrame);
  EXPECT_FALSE(h);
  EXPECT_FALSE(fourth) << "the unlisted part goes with the obstacle";
  std::vector<std::string> shown;
  // The group held just the obstacle, so its children after the split are the released parts.
  // Comparing the whole list also catches a wrong order or a duplicate.
  for (Transform* t : group.transform().children()) shown.push_back(t->object().name());
  EXPECT_EQ(shown, (std::vector<std::string>{"part_1", "part_2", "part_3"}));
  for (Transform* t : group.transform().children()) EXPECT_TRUE(t->object().live());

  ObjectHandle first = group.transform().children()[0]->object().handle();
  // 128 frames make 4 s and 34 more bring it to 5.0625 s, just past the parts' lifetime.
  for (int i = 0; i < 4 * 32; ++i) world.Frame(kExactFrame);
  EXPECT_TRUE(first);
  for (int i = 0; i < 32 + 2; ++i) world.Frame(kExactFrame);
  EXPECT_FALSE(first) << "a part leaves 5 seconds after it appeared";
}

TEST(DestroyableObject, WithNoPartsItIsStillRemovedAtTheSplit) {
  World world;
  // One child exists but partCount is 0. Had it been released it would be found at the root as
  // "part_1", since the obstacle has no parent.
  DestroyableObject& box = AddObstacle(world, {0, 0, 0}, 1, 0);
  box.collisionSplitTime = 0;
  SceneObject& blast = world.Create("Blast");
  blast.SetTag(names::tag::kExplosion);
  world.Frame(kExactFrame);
  ObjectHandle h = box.object().handle();
  box.OnTriggerBegin(TriggerWith(blast));
  world.Frame(kExactFrame);
  EXPECT_FALSE(h);
  EXPECT_EQ(world.FindByPath("part_1"), nullptr);
}

TEST(DestroyableObject, AtTimeScaleZeroAPendingSplitWaitsAndNoRemovalCheckIsMade) {
  World world;
  DestroyableObject& box = AddObstacle(world, {0, 0, 0}, 1, 1);
  box.collisionSplitTime = 0;
  SceneObject& car = AddTagged(world, names::tag::kCar, names::tag::kCar, {20, 0, 0});
  car.Add<CarHit>();
  world.Frame(kPhysicsStep);
  ObjectHandle h = box.object().handle();
  world.SetTimeScale(0);
  box.OnContactBegin(ContactWith(car));
  // At x 500 the car is far enough past the obstacle for removal, so the obstacle has two reasons
  // to go, the pending split and the distance, and only the stopped time holds both back.
  car.transform().SetPosition({500, 0, 0});
  for (int i = 0; i < 200; ++i) world.Frame(kPhysicsStep);
  EXPECT_TRUE(h);
  EXPECT_FALSE(world.FindByPath("Crate/part_1")->activeSelf());
}

TEST(DestroyableObject, LeavesOnlyWhenTheCarIsFartherThanDistancePlusOffsetAndHasPassedIt) {
  struct Case {
    Vec3 car;
    bool removed;
  };
  // The limit here is 100 and must be exceeded. The car at (80, 61) is about 100.6 away, so height
  // counts as well as x, while the one at x -400 is far off but has not reached the obstacle yet.
  const Case cases[] = {
      {{100.5f, 0, 0}, true}, {{100, 0, 0}, false}, {{-400, 0, 0}, false}, {{80, 61, 0}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "car at " << c.car.x << ", " << c.car.y);
    World world;
    DestroyableObject& box = AddObstacle(world, {0, 0, 0}, 1, 1);
    ObjectHandle h = box.object().handle();
    AddTagged(world, names::tag::kCar, names::tag::kCar, c.car);
    for (int i = 0; i < 55; ++i) world.Frame(kPhysicsStep);
    EXPECT_EQ(!h, c.removed);
    if (!c.removed) {
      EXPECT_FALSE(world.FindByPath("Crate/part_1")->activeSelf()) << "left whole";
    }
  }
}

}  // namespace
}  // namespace gh::test
