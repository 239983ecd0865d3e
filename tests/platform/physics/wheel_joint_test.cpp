#include <box2d/b2_wheel_joint.h>
#include <gtest/gtest.h>

#include "physics_scene.h"

namespace gh::test {
namespace {

constexpr float kWheelRadius = 0.5f;

// A 20 kg chassis on two 2 kg wheels, standing on flat ground.
struct Cart {
  World w;
  SceneObject& ground = MakeGround(w, 0, 500);
  RigidBody& chassis = MakeBox(w, "Chassis", {0, 1.1f}, {2.4f, 0.4f}, 20);
  RigidBody& rear = MakeBall(w, "Rear", {-1, kWheelRadius}, kWheelRadius, 2);
  RigidBody& front = MakeBall(w, "Front", {1, kWheelRadius}, kWheelRadius, 2);
  WheelJoint& rearJoint = Hang(rear, {-1, -0.6f});
  WheelJoint& frontJoint = Hang(front, {1, -0.6f});

  WheelJoint& Hang(RigidBody& wheel, Vec2 anchor) {
    wheel.object().Get<CircleCollider>()->friction = 0.9f;
    WheelJoint& j = chassis.object().Add<WheelJoint>();
    j.connectedBody = wheel.object().GetRef<RigidBody>();
    j.anchor = anchor;
    return j;
  }
  void Drive(bool useMotor, float speed) {
    for (WheelJoint* j : {&rearJoint, &frontJoint}) {
      j->SetUseMotor(useMotor);
      j->SetMotorSpeed(speed);
    }
  }
};

TEST(WheelJointMotor, NegativeSpeedRollsTheCartTowardPlusXAtTheCommandedRate) {
  Cart cart;
  cart.Drive(true, -360);  // one clockwise turn a second
  RunSeconds(cart.w, 3);

  EXPECT_NEAR(cart.rearJoint.jointSpeed(), -360, 3);
  EXPECT_NEAR(cart.rear.angularVelocity(), -360, 5);
  // Rolling without slip: one circumference a second.
  EXPECT_NEAR(cart.chassis.velocity().x, 2 * kPi * kWheelRadius, 0.1f);
  EXPECT_GT(BodyPosition(cart.chassis).x, 3);
}

TEST(WheelJointMotor, WithoutTheMotorTheWheelsRollFreelyUntilItIsSwitchedOn) {
  Cart cart;
  cart.Drive(false, -720);
  RunSeconds(cart.w, 2);
  EXPECT_NEAR(cart.chassis.velocity().x, 0, 0.01f);
  EXPECT_NEAR(cart.rearJoint.jointSpeed(), 0, 0.5f);
  ASSERT_FALSE(cart.chassis.body()->IsAwake()) << "the parked cart should sleep";

  for (WheelJoint* j : {&cart.rearJoint, &cart.frontJoint}) j->SetUseMotor(true);
  RunSeconds(cart.w, 2);
  EXPECT_GT(cart.chassis.velocity().x, 1) << "switching the motor on wakes the cart and drives it";
}

struct MotorCase {
  const char* name;
  bool useMotor;
  float speed;                   // degrees/s
  float torque;                  // N m
  float expectedAfterOneSecond;  // degrees/s
};

void PrintTo(const MotorCase& c, std::ostream* os) { *os << c.name; }

class LiftedWheel : public ::testing::TestWithParam<MotorCase> {};

// A 1 kg, 0.5 m wheel hung from a fixed frame, spun for one second. Its
// inertia is m r^2 / 2 = 0.125 kg m^2, so a torque limit of 0.5 N m reaches
// 4 rad/s (229.2 degrees/s) in that second, far short of the speed asked for.
TEST_P(LiftedWheel, SpinsUpWithinTheTorqueLimit) {
  const MotorCase& c = GetParam();
  World w;
  SceneObject& frame = w.Create("Frame");
  frame.transform().SetPosition({0, 5, 0});
  frame.Add<RigidBody>().SetBodyType(BodyType::Static);
  RigidBody& wheel = MakeBall(w, "Wheel", {0, 4}, 0.5f, 1);
  wheel.SetAngularDamping(0);
  WheelJoint& joint = frame.Add<WheelJoint>();
  joint.connectedBody = wheel.object().GetRef<RigidBody>();
  joint.anchor = {0, -1};
  RunSteps(w, 1);  // the joint exists; the settings below change it at run time
  joint.SetUseMotor(c.useMotor);
  joint.SetMotorSpeed(c.speed);
  joint.SetMaxMotorTorque(c.torque);
  RunSeconds(w, 1);

  EXPECT_NEAR(wheel.angularVelocity(), c.expectedAfterOneSecond, 0.5f);
  EXPECT_NEAR(joint.jointSpeed(), c.expectedAfterOneSecond, 0.5f);
  EXPECT_NEAR(joint.joint()->GetMotorSpeed(), c.speed * kDegToRad, 1e-5f) << "Box2D wants radians per second";
}

INSTANTIATE_TEST_SUITE_P(Motor, LiftedWheel,
                         ::testing::Values(MotorCase{"ReachesClockwiseTarget", true, -360, 1000, -360},
                                           MotorCase{"ReachesCounterClockwiseTarget", true, 180, 1000, 180},
                                           MotorCase{"TorqueLimited", true, -3600, 0.5f, -229.18f},
                                           MotorCase{"MotorOff", false, -360, 1000, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WheelJointSpring, StiffnessComesFromFrequencyAndBothMasses) {
  Cart cart;
  RunSteps(cart.w, 1);
  b2WheelJoint* j = cart.rearJoint.joint();
  ASSERT_NE(j, nullptr);
  // k = m w^2 with m the pair's reduced mass, 20 * 2 / 22 kg, at 4 Hz.
  float reduced = 20.0f * 2 / 22;
  float omega = 2 * kPi * 4;
  EXPECT_NEAR(j->GetStiffness(), reduced * omega * omega, 0.01f * reduced * omega * omega);
  EXPECT_NEAR(j->GetDamping(), 2 * reduced * 0.7f * omega, 0.01f * 2 * reduced * 0.7f * omega);

  cart.rear.SetMass(20);  // the spring is retuned to the new pair
  EXPECT_NEAR(j->GetStiffness(), 10 * omega * omega, 0.1f * omega * omega);
}

}  // namespace
}  // namespace gh::test

namespace gh::test {
namespace {

TEST(WheelJointLifetime, AWheelThatNeverWentLiveTakesItsBodyAndJointWithIt) {
  World w;
  RigidBody& chassis = MakeBox(w, "Chassis", {0, 2}, {2, 0.5f}, 10);
  RigidBody& spare = MakeBall(w, "Spare", {1, 1.5f});
  spare.object().SetActive(false);  // the joint still makes its body, disabled
  WheelJoint& joint = chassis.object().Add<WheelJoint>();
  joint.connectedBody = spare.object().GetRef<RigidBody>();
  joint.anchor = {1, -0.5f};
  RunSteps(w, 2);
  PhysicsWorld& physics = w.System<PhysicsWorld>();
  ASSERT_EQ(physics.bodyCount(), 2u);
  ASSERT_NE(joint.joint(), nullptr);
  ASSERT_FALSE(spare.body()->IsEnabled());

  w.Remove(spare.object());
  RunSteps(w, 2);
  EXPECT_EQ(physics.bodyCount(), 1u);
  EXPECT_EQ(joint.joint(), nullptr);
  EXPECT_EQ(joint.jointSpeed(), 0);
}

// A spare wheel hidden at scale 0 on the cart is out of the simulation with
// its joint; swapped in for the front wheel (as the garage and the race swap
// wheel sets), it hangs at its joint's anchor, moves with the cart, and its
// motor drives it from the first step.
TEST(WheelJointLifetime, AHiddenWheelShownAgainSitsAtItsAnchorAndDrivesAtOnce) {
  Cart cart;
  RigidBody& spare = MakeBall(cart.w, "Spare", {1, kWheelRadius}, kWheelRadius, 2);
  WheelJoint& spareJoint = cart.Hang(spare, {1, -0.6f});
  spare.transform().SetLocalScale({0, 0, 0});
  spare.SetMass(0);
  spareJoint.SetUseMotor(true);
  spareJoint.SetMotorSpeed(-360);
  cart.Drive(true, -360);
  RunSeconds(cart.w, 2);
  ASSERT_FALSE(spare.simulated());
  ASSERT_NE(spareJoint.joint(), nullptr) << "its joint stays, only out of the solver";
  ASSERT_GT(BodyPosition(cart.chassis).x, 3) << "the cart drove away from where the spare was hidden";

  cart.front.transform().SetLocalScale({0, 0, 0});
  cart.front.SetMass(0);
  spare.transform().SetLocalScale({1, 1, 1});
  spare.SetMass(2);
  RunSteps(cart.w, 1);
  ASSERT_TRUE(spare.simulated());
  EXPECT_FALSE(cart.front.simulated());
  b2Vec2 anchor = cart.chassis.body()->GetWorldPoint(b2Vec2(1, -0.6f));
  EXPECT_NEAR(BodyPosition(spare).x, anchor.x, 0.02f);
  EXPECT_NEAR(BodyPosition(spare).y, anchor.y, 0.1f) << "the ground lifts it onto its spring in that step";
  EXPECT_NEAR(spare.transform().position().x, anchor.x, 0.02f) << "its object follows";
  EXPECT_NEAR(spareJoint.jointSpeed(), -360, 20) << "its motor kept its settings and drives at once";
  EXPECT_NEAR(spare.velocity().x, cart.chassis.velocity().x, 0.3f);
  RunSeconds(cart.w, 1);
  EXPECT_NEAR(cart.chassis.velocity().x, 2 * kPi * kWheelRadius, 0.15f) << "the cart drives on";
}

}  // namespace
}  // namespace gh::test
