// The race camera follows the car at its first offset and pushes the barrier
// behind the view only ever to the right.
#include "world/camera_follow.h"

#include <gtest/gtest.h>

#include "game/world/world_rig.h"
#include "names/shared_names.h"

namespace gh::test {
namespace {

// A 16:9 camera whose half view width is 10 (orthographic size 5.625).
struct CameraRig {
  World world;
  SceneObject& camera = AddMainCamera(world, {100, 7, -10}, 5.625f);
  SceneObject& barrier = world.Create("Barrier");
  CameraFollow& follow = camera.Add<CameraFollow>();

  explicit CameraRig(Vec3 barrierAt) {
    barrier.transform().SetPosition(barrierAt);
    follow.barrier = barrier.handle();
    world.AttachPending();
    world.Frame(0);  // the camera's first frame: its physics steps follow
  }
  SceneObject& AddCar(Vec3 at) {
    SceneObject& car = AddTagged(world, names::tag::kCar, names::tag::kCar, at);
    world.AttachPending();
    return car;
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) world.Frame(kPhysicsStep);
  }
  Vec3 cam() const { return camera.transform().position(); }
  Vec3 bar() const { return barrier.transform().position(); }
};

TEST(CameraFollow, WaitsForTheCarThenKeepsTheOffsetItHadWhenTheCarAppeared) {
  CameraRig rig({50, 0, 3});
  rig.Steps(20);
  EXPECT_FLOAT_EQ(rig.cam().x, 100);
  EXPECT_FLOAT_EQ(rig.cam().y, 7);
  EXPECT_FLOAT_EQ(rig.bar().x, 50) << "without a car the barrier stays where it is";
  EXPECT_FLOAT_EQ(rig.bar().y, 0);

  SceneObject& car = rig.AddCar({94.5f, 5, 0});  // the camera is 5.5 ahead and 2 above
  rig.Steps(1);
  EXPECT_FLOAT_EQ(rig.cam().x, 100);
  EXPECT_FLOAT_EQ(rig.cam().y, 7);
  MoveBy(car, 12.25f, -3);
  rig.Steps(1);
  EXPECT_FLOAT_EQ(rig.cam().x, 112.25f);
  EXPECT_FLOAT_EQ(rig.cam().y, 4);
  EXPECT_FLOAT_EQ(rig.cam().z, -10);
}

TEST(CameraFollow, TheBarrierSitsHalfAViewBehindTheViewOrKeepsItsPlace) {
  struct Case {
    float barrierX;
    float expectedX;
  };
  // Camera at x 100, half view width 10: the candidate is 80.
  for (Case c : {Case{50, 80}, Case{79.5f, 80}, Case{85, 85}, Case{80, 80}}) {
    SCOPED_TRACE(c.barrierX);
    CameraRig rig({c.barrierX, -4, 3});
    rig.AddCar({100, 7, 0});
    rig.Steps(1);
    EXPECT_NEAR(rig.bar().x, c.expectedX, 1e-4f);
    EXPECT_FLOAT_EQ(rig.bar().y, 7) << "the barrier's y follows the camera";
    EXPECT_FLOAT_EQ(rig.bar().z, 3);
  }
}

TEST(CameraFollow, TheBarrierStaysWhenTheCarBacksUpAndRisesAndFallsWithIt) {
  CameraRig rig({0, 0, 0});
  SceneObject& car = rig.AddCar({100, 7, 0});
  rig.Steps(1);
  MoveBy(car, 30, 4);
  rig.Steps(1);
  EXPECT_NEAR(rig.bar().x, 110, 1e-4f);
  EXPECT_FLOAT_EQ(rig.bar().y, 11);
  MoveBy(car, -50, 6);
  rig.Steps(5);
  EXPECT_NEAR(rig.cam().x, 80, 1e-4f);
  EXPECT_NEAR(rig.bar().x, 110, 1e-4f) << "the barrier never moves back to the left";
  EXPECT_FLOAT_EQ(rig.bar().y, 17);
  MoveBy(car, 0, -9);
  rig.Steps(1);
  EXPECT_FLOAT_EQ(rig.bar().y, 8);
}

}  // namespace
}  // namespace gh::test
