// Zombies: what counts as a hit, the delay before they fall apart, the
// count of zombies hit, walking toward the car and leaving far behind it.
#include "world/zombie.h"

#include <gtest/gtest.h>

#include "game/world/hazard_rig.h"
#include "names/shared_names.h"
#include "platform/input/haptics.h"
#include "race/game_manager.h"
#include "vehicle/car_controller.h"
#include "vehicle/car_markers.h"

namespace gh::test {
namespace {

// Frames of 1/32 s: split times below add up exactly.
constexpr float kExactFrame = 1.0f / 32.0f;

// A world with one zombie that has already run its first frame. The hit count is static and
// outlives each world, so it is reset here; otherwise a count left by an earlier test would leak
// in. Once gone() is true the zombie pointer must not be used, because the object it points to has
// been removed.
struct ZombieScene {
  World world;
  Zombie* zombie = nullptr;
  ObjectHandle handle;
  explicit ZombieScene(Vec3 at = {0, 0, 0}, float rotation = 0) {
    GameManager::zombiesHitCount = 0;
    zombie = &AddZombie(world, at, rotation);
    handle = zombie->object().handle();
    world.Frame(kExactFrame);
  }
  bool gone() const { return !handle; }
};

TEST(Zombie, OnlyTheCarsCollidersAndExplosionTriggersCountAsAHit) {
  struct Case {
    const char* what;
    void (*mark)(SceneObject&);
    const char* tag;
    bool trigger;
    bool hit;
  };
  // A wheel counts here without any setting, unlike with the breakable obstacles. The three
  // explosion rows show that tag and kind of contact must both fit: the right tag in a plain
  // contact is no hit, nor is a trigger with a tag that merely resembles it.
  const Case cases[] = {
      {"car body", [](SceneObject& o) { o.Add<CarHit>(); }, "", false, true},
      {"car part", [](SceneObject& o) { o.Add<CarPart>(); }, "", false, true},
      {"wheel", [](SceneObject& o) { o.Add<Wheel>(); }, "", false, true},
      {"terrain", [](SceneObject&) {}, "", false, false},
      {"explosion trigger", [](SceneObject&) {}, names::tag::kExplosion, true, true},
      {"explosion touched, not a trigger", [](SceneObject&) {}, names::tag::kExplosion, false, false},
      {"trigger of another tag", [](SceneObject&) {}, "explosion", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ZombieScene s;
    SceneObject& other = s.world.Create("Other");
    other.SetTag(c.tag);
    c.mark(other);
    // Attaches the marker without running a frame, so no time passes for the zombie between the
    // setup and the hit.
    s.world.AttachPending();
    if (c.trigger)
      s.zombie->OnTriggerBegin(TriggerWith(other));
    else
      s.zombie->OnContactBegin(ContactWith(other));
    EXPECT_EQ(s.zombie->hit(), c.hit);
  }
}

// This car has neither CarHit nor CarPart, so the controller alone has to be recognised.
TEST(Zombie, TheCarControllersOwnColliderCountsAsAHit) {
  ZombieScene s;
  SceneObject& car = s.world.Create(names::tag::kCar);
  car.Add<CarController>();
  s.world.AttachPending();
  s.zombie->OnContactBegin(ContactWith(car));
  EXPECT_TRUE(s.zombie->hit());
}

TEST(Zombie, FallsApartOnceAfterTheDelayHoweverOftenItIsHitAndCountsOne) {
  ZombieScene s;
  // The countdown goes 2/32, 1/32, 0, -1/32 and the zombie falls apart below zero, in the third
  // frame. A restart by either later hit would leave it at 0 or above in that frame, and the
  // zombie would still be there.
  s.zombie->collisionSplitTime = 2 * kExactFrame;
  SceneObject& car = s.world.Create(names::tag::kCar);
  car.Add<CarHit>();
  SceneObject& blast = s.world.Create("Blast");
  blast.SetTag(names::tag::kExplosion);
  s.world.AttachPending();

  s.zombie->OnContactBegin(ContactWith(car));
  s.world.Frame(kExactFrame);
  s.zombie->OnContactBegin(ContactWith(car));  // neither restarts the delay
  s.zombie->OnTriggerBegin(TriggerWith(blast));
  s.world.Frame(kExactFrame);  // exactly at the delay: not yet
  ASSERT_FALSE(s.gone());
  EXPECT_EQ(GameManager::zombiesHitCount, 0);

  // The pulse belongs to the falling apart and not to the touch, so none has been sent although
  // three hits have been reported.
  EXPECT_EQ(s.world.System<Haptics>().sent(HapticKind::Hit), 0);
  s.world.Frame(kExactFrame);
  EXPECT_TRUE(s.gone());
  EXPECT_EQ(GameManager::zombiesHitCount, 1);
  EXPECT_EQ(s.world.System<Haptics>().sent(HapticKind::Hit), 1) << "the player feels it fall apart";
  // The zombie has no parent, so its parts become root objects and are found by their bare names.
  for (const char* name : kZombieParts) {
    SceneObject* part = s.world.FindByPath(name);
    ASSERT_NE(part, nullptr) << name << " is not a free object of the scene";
    EXPECT_TRUE(part->live()) << name;
  }
  for (int i = 0; i < 10; ++i) s.world.Frame(kExactFrame);
  EXPECT_EQ(GameManager::zombiesHitCount, 1);
}

TEST(Zombie, ItsPartsGoToItsOwnParentAndLeaveTenSecondsLater) {
  World world;
  SceneObject& group = world.Create("Hazards");
  // The group is off the origin so that local and world positions differ: the zombie is at (3, 1)
  // within the group but at (103, 6) in the world. The head must still be at x 103 after it
  // changes parent.
  group.transform().SetPosition({100, 5, 0});
  Zombie& z = AddZombie(world, {103, 6, 0}, 180, &group);
  z.collisionSplitTime = 0;
  world.Frame(kExactFrame);
  SceneObject& car = world.Create(names::tag::kCar);
  car.Add<CarPart>();
  world.AttachPending();
  z.OnContactBegin(ContactWith(car));
  world.Frame(kExactFrame);  // 0 - a frame < 0: apart in the first frame after the hit
  SceneObject* head = world.FindByPath(std::string("Hazards/") + names::child::kZombieHead);
  ASSERT_NE(head, nullptr);
  EXPECT_FLOAT_EQ(head->transform().position().x, 103);
  EXPECT_FLOAT_EQ(head->transform().rotation(), 180);
  ObjectHandle h = head->handle();
  // 288 frames make 9 s, when the part must still exist; 34 more bring it to 10.0625 s, just past
  // its lifetime.
  for (int i = 0; i < 9 * 32; ++i) world.Frame(kExactFrame);
  EXPECT_TRUE(h);
  for (int i = 0; i < 32 + 2; ++i) world.Frame(kExactFrame);
  EXPECT_FALSE(h);
}

TEST(Zombie, AMissingPartIsSkippedAndTheRestStillAppear) {
  ZombieScene s;
  s.zombie->collisionSplitTime = 0;
  // The frame after this lets the removal take effect before the hit, so the zombie really falls
  // apart with one part absent. It must still count as one zombie.
  s.world.Remove(*s.zombie->object().FindChild(names::child::kZombieHead));
  s.world.Frame(kExactFrame);
  SceneObject& blast = s.world.Create("Blast");
  blast.SetTag(names::tag::kExplosion);
  s.world.AttachPending();
  s.zombie->OnTriggerBegin(TriggerWith(blast));
  s.world.Frame(kExactFrame);
  EXPECT_TRUE(s.gone());
  EXPECT_EQ(s.world.FindByPath(names::child::kZombieHead), nullptr);
  EXPECT_NE(s.world.FindByPath(names::child::kZombieBody), nullptr);
  EXPECT_EQ(GameManager::zombiesHitCount, 1);
}

TEST(Zombie, AtTimeScaleZeroAPendingBreakWaitsAndItNeitherWalksNorLeaves) {
  ZombieScene s;
  s.zombie->collisionSplitTime = 0;
  SceneObject& car = AddTagged(s.world, names::tag::kCar, names::tag::kCar, {20, 0, 0});
  car.Add<CarHit>();
  // The zombie finds the car in this frame, but after the frame's physics steps, so it has not
  // walked yet and x is still 0 when time stops. A second frame here would let it walk and break
  // the check on x below.
  s.world.Frame(kExactFrame);
  s.world.SetTimeScale(0);
  s.zombie->OnContactBegin(ContactWith(car));
  car.transform().SetPosition({500, 0, 0});
  for (int i = 0; i < 200; ++i) s.world.Frame(kExactFrame);
  ASSERT_FALSE(s.gone());
  EXPECT_FLOAT_EQ(s.zombie->transform().position().x, 0);
  EXPECT_EQ(GameManager::zombiesHitCount, 0);
  s.world.SetTimeScale(1);
  // The hit made while time stood still is kept, and with a delay of 0 the first running frame
  // completes it.
  s.world.Frame(kExactFrame);
  EXPECT_EQ(GameManager::zombiesHitCount, 1);
}

// Physics steps of 0.02 s, one per frame.
TEST(Zombie, WalksAlongItsOwnAxisOnlyWhileTheCarIsCloserThanItsDistance) {
  struct Case {
    float carX;
    float rotation;
    float expectedStep;  // x moved per physics step
  };
  // The 5 is the speed the zombie has when a test does not set it, so one step is 5 x 0.02 = 0.1.
  const float step = 5 * kPhysicsStep;
  // The limit of 70 is exclusive: at 69.9 the zombie walks, at exactly 70 it stands. It applies on
  // both sides, and a rotation of 180 turns the zombie's own axis so that the step is -0.1.
  for (Case c :
       {Case{69.9f, 0, step}, Case{-50, 180, -step}, Case{70, 0, 0}, Case{-70, 180, 0}, Case{90, 0, 0}}) {
    SCOPED_TRACE(testing::Message() << "car at " << c.carX << ", zombie turned " << c.rotation);
    World world;
    Zombie& z = AddZombie(world, {0, 0, 0}, c.rotation);
    SceneObject& car = AddTagged(world, names::tag::kCar, names::tag::kCar, {c.carX, 0, 0});
    world.Frame(kPhysicsStep);  // finds the car
    // Measured only after the car is found, so the difference covers exactly one step.
    float before = z.transform().position().x;
    world.Frame(kPhysicsStep);
    EXPECT_NEAR(z.transform().position().x - before, c.expectedStep, 1e-5f);
    EXPECT_NEAR(z.transform().position().y, 0, 1e-5f);
    (void)car;
  }
}

TEST(Zombie, LeavesOnlyWhenTheCarIsFartherThanDistancePlusOffsetAndHasPassedIt) {
  struct Case {
    Vec3 car;
    bool removed;
  };
  // Distance 70 + offset 30 = 100; the zombie stands at the origin and never walks (speed 0).
  const Case cases[] = {
      {{100.5f, 0, 0}, true}, {{100, 0, 0}, false},  {{60, 80, 0}, false},  // exactly 100 away
      {{50, 90, 0}, true},    {{-300, 0, 0}, false},                        // far ahead of the car
      {{0, -150, 0}, false},                                                // level with it, not past
  };
  // Distance uses both axes: a car at (50, 90) is about 102.96 away and past the zombie, so the
  // zombie leaves. A car at (0, -150) is farther still, but its x is not greater than the
  // zombie's.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "car at " << c.car.x << ", " << c.car.y);
    World world;
    Zombie& z = AddZombie(world, {0, 0, 0});
    z.speed = 0;
    ObjectHandle h = z.object().handle();
    AddTagged(world, names::tag::kCar, names::tag::kCar, c.car);
    for (int i = 0; i < 55; ++i) world.Frame(kPhysicsStep);  // more than one 1 s check
    EXPECT_EQ(!h, c.removed);
  }
}

// The check's countdown keeps running while there is no car. After 80 steps, or 1.6 s, the 1 s
// interval is long over, so the check is due as soon as a car is known. If finding the car started
// a new interval, the zombie would still be there at the end.
TEST(Zombie, ALateCarIsCheckedAtTheFirstStepAfterItIsFound) {
  World world;
  Zombie& z = AddZombie(world, {0, 0, 0});
  ObjectHandle h = z.object().handle();
  for (int i = 0; i < 80; ++i) world.Frame(kPhysicsStep);  // the countdown runs below 0 meanwhile
  AddTagged(world, names::tag::kCar, names::tag::kCar, {150, 0, 0});
  world.Frame(kPhysicsStep);  // found in the frame, after this frame's step
  EXPECT_TRUE(h);
  world.Frame(kPhysicsStep);
  EXPECT_FALSE(h);
}

}  // namespace
}  // namespace gh::test
