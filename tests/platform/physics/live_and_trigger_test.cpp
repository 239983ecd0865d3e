/*
 * Checks that a trigger reports an entry once to each side without stopping the body, and that
 * switching an object off takes its colliders or its body out of the simulation until it is
 * switched on again. The tests run whole steps through RunSeconds, then read the ContactLog on
 * both objects, the body's position or the Box2D body itself.
 */
#include <gtest/gtest.h>

#include "physics_scene.h"

namespace gh::test {
namespace {

// A ball falling through a static trigger strip, with nothing below to stop it.
struct TriggerScene {
  // Members are initialised in order of declaration, so the world must come first: the references
  // below are made from it.
  World w;
  SceneObject& gate = w.Create("Gate");
  ContactLog& gateLog = gate.Add<ContactLog>();
  // The ball's underside starts at 2.5 and the strip's top is at 0.5, so they meet after a 2 m
  // fall, about 0.64 s into a run of 2 s.
  RigidBody& ball = MakeBall(w, "Ball", {0, 3});
  ContactLog& ballLog = ball.object().Add<ContactLog>();

  TriggerScene() {
    BoxCollider& strip = gate.Add<BoxCollider>();
    strip.size = {4, 1};
    strip.isTrigger = true;
  }
};

TEST(Trigger, FiresOnceOnEnteringToBothSides) {
  TriggerScene s;
  RunSeconds(s.w, 2);
  EXPECT_LT(BodyPosition(s.ball).y, -3) << "a trigger stops nothing";

  ASSERT_EQ(s.ballLog.triggers.size(), 1u);
  ASSERT_EQ(s.gateLog.triggers.size(), 1u);
  EXPECT_TRUE(s.ballLog.contacts.empty());
  EXPECT_EQ(s.ballLog.triggers[0].otherObject, s.gate.handle());
  EXPECT_EQ(s.ballLog.triggers[0].otherCollider, s.gate.Get<BoxCollider>());
  EXPECT_EQ(s.gateLog.triggers[0].otherObject, s.ball.object().handle());
  EXPECT_EQ(s.gateLog.triggers[0].otherBodyObject, s.ball.object().handle());
  EXPECT_EQ(s.gateLog.triggers[0].collider, s.gate.Get<BoxCollider>());
}

TEST(Trigger, ADeactivatedTriggerFiresNothing) {
  TriggerScene s;
  s.gate.SetActive(false);
  RunSeconds(s.w, 2);
  EXPECT_TRUE(s.ballLog.triggers.empty());
  EXPECT_TRUE(s.gateLog.triggers.empty());
}

TEST(LiveState, ADeactivatedGroundLetsThingsThrough) {
  World w;
  SceneObject& ground = MakeGround(w, 0);
  RigidBody& ball = MakeBall(w, "Ball", {0, 1});
  RunSeconds(w, 3);
  // The ball must be asleep here, since an awake one would fall anyway and prove nothing about
  // waking.
  ASSERT_FALSE(ball.body()->IsAwake()) << "resting, asleep";
  ground.SetActive(false);
  RunSeconds(w, 1);
  EXPECT_LT(BodyPosition(ball).y, -1) << "the sleeping ball must notice its ground is gone";

  ground.SetActive(true);
  // The ball has dropped below the chain by now, so it is put back above it, at rest, before the
  // ground is tried again.
  ball.transform().SetPosition({0, 1, 0});
  ball.SetVelocity({0, 0});
  RunSeconds(w, 2);
  EXPECT_NEAR(BodyPosition(ball).y, 0.5f, 0.02f);
}

TEST(LiveState, ADeactivatedChildColliderLeavesItsBodyUntilReactivated) {
  World w;
  MakeGround(w, 0);
  SceneObject& crate = w.Create("Crate");
  crate.transform().SetPosition({0, 2, 0});
  RigidBody& rb = crate.Add<RigidBody>();
  rb.SetMass(5);
  SceneObject& hull = w.Create("Hull", &crate);
  hull.Add<BoxCollider>();
  w.AttachPending();
  ASSERT_NE(rb.body()->GetFixtureList(), nullptr);

  hull.SetActive(false);
  // No step runs in between, so the fixture has to go during SetActive itself.
  EXPECT_EQ(rb.body()->GetFixtureList(), nullptr);
  EXPECT_FLOAT_EQ(rb.body()->GetMass(), 5);
  hull.SetActive(true);
  ASSERT_NE(rb.body()->GetFixtureList(), nullptr);
  EXPECT_GT(rb.body()->GetInertia(), 0);
  RunSeconds(w, 2);
  EXPECT_NEAR(BodyPosition(rb).y, 0.5f, 0.02f);
}

TEST(LiveState, ADeactivatedBodyStopsAndItsTransformIsLeftAlone) {
  World w;
  RigidBody& ball = MakeBall(w, "Ball", {0, 10});
  RunSeconds(w, 0.5f);
  ball.object().SetActive(false);
  Vec3 parked = ball.transform().position();
  RunSeconds(w, 1);
  EXPECT_EQ(ball.transform().position(), parked);
  EXPECT_FALSE(ball.simulated());
  EXPECT_EQ(ball.body(), nullptr) << "without joints it leaves the Box2D world";

  ball.object().SetActive(true);
  RunSeconds(w, 0.2f);
  EXPECT_LT(ball.transform().position().y, parked.y) << "it carries on falling";
}

}  // namespace
}  // namespace gh::test
