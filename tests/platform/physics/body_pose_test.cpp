#include <gtest/gtest.h>

#include "physics_scene.h"

namespace gh::test {
namespace {

// Box2D lets resting shapes overlap by up to about a linear slop, and chains
// and polygons carry a skin of 2 linear slops: 2 cm covers both.
constexpr float kRestTolerance = 0.02f;

TEST(BodyPose, BoxDroppedOnChainRestsOnItAndItsTransformFollows) {
  World w;
  MakeGround(w, -3);
  RigidBody& box = MakeBox(w, "Box", {0.5f, 0}, {1, 1});
  box.transform().SetPosition({0.5f, 0, 7});  // z is the game's draw depth; physics keeps it
  RunSeconds(w, 3);

  Vec2 p = BodyPosition(box);
  EXPECT_NEAR(p.y, -3 + 0.5f, kRestTolerance);
  EXPECT_NEAR(p.x, 0.5f, 1e-3f);
  EXPECT_FALSE(box.body()->IsAwake()) << "a resting box should have gone to sleep";
  Vec3 t = box.transform().position();
  EXPECT_EQ(t.x, p.x);
  EXPECT_EQ(t.y, p.y);
  EXPECT_EQ(t.z, 7);
  EXPECT_FLOAT_EQ(box.transform().rotation(), box.body()->GetAngle() * kRadToDeg);
}

TEST(BodyPose, BodyOnChildOfTransformedParentSimulatesInWorldSpace) {
  World w;
  SceneObject& rig = w.Create("Rig");
  rig.transform().SetPosition({10, 0, 0});
  rig.transform().SetRotation(90);
  rig.transform().SetLocalScale({2, 2, 1});
  SceneObject& crate = w.Create("Crate", &rig);
  crate.transform().SetLocalPosition({1, 0, 0});  // world (10, 2), turned 90 degrees
  RigidBody& rb = crate.Add<RigidBody>();
  crate.Add<BoxCollider>();
  RunSeconds(w, 0.5f);

  Vec2 p = BodyPosition(rb);
  EXPECT_NEAR(p.x, 10, 1e-4f);
  EXPECT_LT(p.y, 1.0f) << "the crate falls under gravity in world space";
  EXPECT_NEAR(rb.body()->GetAngle() * kRadToDeg, 90, 1e-3f);
  Vec3 t = crate.transform().position();
  EXPECT_NEAR(t.x, p.x, 1e-4f);
  EXPECT_NEAR(t.y, p.y, 1e-4f);
  EXPECT_NEAR(crate.transform().rotation(), 90, 1e-3f);
  // Written back through the parent's pose: world = (10, 0) + turned90(2 * local).
  EXPECT_NEAR(crate.transform().localPosition().x, p.y / 2, 1e-4f);
  EXPECT_NEAR(crate.transform().localPosition().y, (10 - p.x) / 2, 1e-4f);
  EXPECT_NEAR(crate.transform().localRotation(), 0, 1e-3f);

  // Game code moves the parent: the body is teleported with it, keeping its fall.
  float fallSpeed = rb.velocity().y;
  rig.transform().SetPosition({-5, 0, 0});
  RunSteps(w, 1);
  EXPECT_NEAR(BodyPosition(rb).x, -5, 1e-4f);
  EXPECT_NEAR(rb.velocity().y, fallSpeed - kGravity * kStep, 1e-3f);
}

TEST(BodyPose, ABodyNestedUnderAnotherBodyFollowsItsOwn) {
  // Scenes hang wheels below the car object: both move in the same step, and
  // the wheel must not be dragged by its parent's write on top of its own.
  World w;
  MakeGround(w, 0);
  RigidBody& car = MakeBox(w, "Car", {0, 1.5f}, {2, 0.5f}, 10);
  car.SetAngularVelocity(40);
  SceneObject& wheelObject = w.Create("Wheel", &car.object());
  wheelObject.transform().SetLocalPosition({1, -0.8f, 0});
  RigidBody& wheel = wheelObject.Add<RigidBody>();
  wheelObject.Add<CircleCollider>().radius = 0.3f;
  WheelJoint& joint = car.object().Add<WheelJoint>();
  joint.connectedBody = wheelObject.GetRef<RigidBody>();
  joint.anchor = {1, -0.8f};
  for (int i = 0; i < 100; ++i) {
    RunSteps(w, 1);
    Vec3 t = wheelObject.transform().position();
    ASSERT_NEAR(t.x, BodyPosition(wheel).x, 1e-4f) << "step " << i;
    ASSERT_NEAR(t.y, BodyPosition(wheel).y, 1e-4f) << "step " << i;
    ASSERT_NEAR(wheelObject.transform().rotation(), wheel.body()->GetAngle() * kRadToDeg, 1e-3f);
  }
  EXPECT_LT(joint.jointTranslation(), 0.2f) << "the wheel stayed on its axle";
}

TEST(BodyPose, TeleportingATransformMovesTheBodyAndKeepsItsVelocity) {
  World w;
  RigidBody& rb = MakeBall(w, "Ball", {0, 0});
  rb.SetGravityScale(0);
  rb.SetVelocity({3, 0});
  RunSeconds(w, 0.5f);
  EXPECT_NEAR(BodyPosition(rb).x, 1.5f, 1e-3f);

  rb.transform().SetPosition({-10, 5, 0});
  RunSteps(w, 1);
  EXPECT_NEAR(BodyPosition(rb).x, -10 + 3 * kStep, 1e-4f);
  EXPECT_NEAR(BodyPosition(rb).y, 5, 1e-4f);
  EXPECT_NEAR(rb.velocity().x, 3, 1e-4f);
}

TEST(BodyPose, MovingAStaticGroundWakesWhatRestsOnIt) {
  World w;
  SceneObject& ground = MakeGround(w, 0);
  RigidBody& box = MakeBox(w, "Box", {0, 0.6f});
  RunSeconds(w, 3);
  ASSERT_FALSE(box.body()->IsAwake());

  ground.transform().SetPosition({0, -2, 0});
  RunSeconds(w, 3);
  EXPECT_NEAR(BodyPosition(box).y, -2 + 0.5f, kRestTolerance);
}

// A wall moved along its own face (as the race's barrier rises and falls
// with the camera) leaves a box resting against it asleep; moved into the
// box, it wakes and pushes it.
TEST(BodyPose, AWallSlidingAlongItsFaceLeavesWhatRestsAgainstItAsleep) {
  World w;
  MakeGround(w, 0);
  SceneObject& wall = w.Create("Wall");
  wall.transform().SetPosition({-1, 5, 0});
  wall.Add<BoxCollider>().size = {1, 10};
  RigidBody& box = MakeBox(w, "Box", {0, 0.5f});
  RunSeconds(w, 3);
  ASSERT_FALSE(box.body()->IsAwake());
  const float restX = BodyPosition(box).x;

  for (int i = 1; i <= 30; ++i) {
    wall.transform().SetPosition({-1, 5 + 0.1f * static_cast<float>(i % 10), 0});
    RunSteps(w, 1);
  }
  EXPECT_FALSE(box.body()->IsAwake()) << "rising and falling along the box's side wakes nothing";

  wall.transform().SetPosition({-0.8f, 5, 0});
  RunSteps(w, 1);
  EXPECT_TRUE(box.body()->IsAwake()) << "advancing into it does";
  RunSeconds(w, 1);
  EXPECT_GT(BodyPosition(box).x, restX + 0.1f) << "and pushes it aside";
}

// With a focus, bodies far to its sides or fallen far below it leave the
// simulation where they are, and come back as the focus comes near.
TEST(BodyPose, BodiesFarFromTheFocusWaitOutsideTheSimulation) {
  World w;
  MakeGround(w, 0, 1000);
  SceneObject& focus = w.Create("Focus");
  RigidBody& near = MakeBox(w, "Near", {10, 0.5f});
  RigidBody& far = MakeBox(w, "Far", {400, 3});
  RigidBody& falling = MakeBall(w, "Falling", {-20, -50});
  PhysicsWorld& physics = w.System<PhysicsWorld>();
  physics.SetFocus(focus.handle());
  RunSeconds(w, 5);
  EXPECT_TRUE(near.simulated());
  EXPECT_FALSE(far.simulated());
  EXPECT_GT(far.transform().position().y, 2.5f) << "it waits in the air until the focus comes";
  EXPECT_FALSE(falling.simulated());
  const float fallenTo = falling.transform().position().y;
  EXPECT_LT(fallenTo, -physics.focusDepth);
  RunSeconds(w, 1);
  EXPECT_EQ(falling.transform().position().y, fallenTo);

  focus.transform().SetPosition({400, 0, 0});
  RunSeconds(w, 3);
  EXPECT_TRUE(far.simulated());
  EXPECT_FALSE(near.simulated());
  EXPECT_NEAR(BodyPosition(far).y, 0.5f, kRestTolerance) << "it came back and fell onto the ground";
}

}  // namespace
}  // namespace gh::test
