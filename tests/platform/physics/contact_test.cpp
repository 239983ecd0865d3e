#include <gtest/gtest.h>

#include <cmath>

#include "physics_scene.h"

namespace gh::test {
namespace {

float TotalImpulse(const Contact& c) {
  float sum = 0;
  for (int i = 0; i < c.pointCount; ++i) sum += c.normalImpulses[i];
  return sum;
}

// A 5 kg crate whose only collider sits on a child object, dropped 2 m onto a
// lone static chain. It lands across a corner of the chain, touching two of
// its edges: two Box2D contacts, one contact for the game. Every object
// involved logs what it is told.
struct DropScene {
  static constexpr float kMass = 5;
  static constexpr float kDrop = 2;

  World w;
  SceneObject& ground = MakeGround(w, 0);
  ContactLog& groundLog = ground.Add<ContactLog>();
  SceneObject& crate = w.Create("Crate");
  RigidBody& body = crate.Add<RigidBody>();
  ContactLog& crateLog = crate.Add<ContactLog>();
  VelocityProbe& probe = crate.Add<VelocityProbe>();
  SceneObject& hull = w.Create("Hull", &crate);
  BoxCollider& hullBox = hull.Add<BoxCollider>();
  ContactLog& hullLog = hull.Add<ContactLog>();

  DropScene() {
    crate.transform().SetPosition({0, 0.5f + kDrop, 0});
    body.SetMass(kMass);
  }
  // Steps until the crate is told of a contact; returns the step count.
  int RunUntilContact() {
    for (int step = 1; step <= 200; ++step) {
      RunSteps(w, 1);
      if (!crateLog.contacts.empty() || !groundLog.contacts.empty()) return step;
    }
    return -1;
  }
};

TEST(ContactBegin, ImpulseOfTheFirstStepMatchesTheMomentumAtImpact) {
  DropScene s;
  ASSERT_GT(s.RunUntilContact(), 0);
  ASSERT_EQ(s.crateLog.contacts.size(), 1u);
  const Contact& c = s.crateLog.contacts[0];

  // With no bounciness the solver takes away all the approach speed in the
  // step the contact begins. That speed is the one at the start of the step
  // (sampled by the probe) plus at most one step of gravity, which Box2D
  // integrates before solving contacts. 2% covers iteration error.
  float before = -s.probe.velocities.back().y;
  float impulse = TotalImpulse(c);
  EXPECT_GE(impulse, 0.98f * DropScene::kMass * before);
  EXPECT_LE(impulse, 1.02f * DropScene::kMass * (before + kGravity * kStep));
  // And that speed is the free fall's sqrt(2 g h), give or take a step of it.
  EXPECT_NEAR(impulse, DropScene::kMass * std::sqrt(2 * kGravity * DropScene::kDrop),
              DropScene::kMass * 2 * kGravity * kStep);

  EXPECT_EQ(c.pointCount, 2) << "a flat box lands on two corners, one on each edge";
  EXPECT_NEAR(c.normal.x, 0, 1e-4f);
  EXPECT_NEAR(c.normal.y, -1, 1e-4f) << "from the crate towards the ground";
  EXPECT_NEAR(c.relativeVelocity.y, before, kGravity * kStep + 1e-3f) << "ground minus crate: upward";
}

TEST(ContactBegin, BothSidesHearOfItWithTheRightCollidersAndObjects) {
  DropScene s;
  ASSERT_GT(s.RunUntilContact(), 0);
  RunSeconds(s.w, 1);  // resting on the ground starts nothing new

  ASSERT_EQ(s.crateLog.contacts.size(), 1u);
  ASSERT_EQ(s.hullLog.contacts.size(), 1u) << "the collider's own object hears too";
  ASSERT_EQ(s.groundLog.contacts.size(), 1u);
  const Contact& crateSide = s.crateLog.contacts[0];
  const Contact& groundSide = s.groundLog.contacts[0];
  auto* chain = s.ground.Get<ChainCollider>();

  EXPECT_EQ(crateSide.collider, &s.hullBox);
  EXPECT_EQ(crateSide.otherCollider, chain);
  EXPECT_EQ(crateSide.otherObject, s.ground.handle());
  EXPECT_EQ(crateSide.otherBodyObject, s.ground.handle()) << "a lone collider is its own body's object";
  EXPECT_EQ(s.hullLog.contacts[0].collider, &s.hullBox);

  EXPECT_EQ(groundSide.collider, chain);
  EXPECT_EQ(groundSide.otherCollider, &s.hullBox);
  EXPECT_EQ(groundSide.otherObject, s.hull.handle());
  EXPECT_EQ(groundSide.otherBodyObject, s.crate.handle());
  EXPECT_NEAR(groundSide.normal.y, 1, 1e-4f);
  EXPECT_NEAR(groundSide.relativeVelocity.y, -crateSide.relativeVelocity.y, 1e-5f);
  EXPECT_FLOAT_EQ(TotalImpulse(groundSide), TotalImpulse(crateSide));
}

TEST(ContactBegin, AnObjectDeactivatedByAnEarlierHandlerHearsNoMore) {
  DropScene s;
  s.crateLog.deactivateOnContact = true;
  ContactLog& later = s.crate.Add<ContactLog>();
  ASSERT_GT(s.RunUntilContact(), 0);

  EXPECT_EQ(s.crateLog.contacts.size(), 1u);
  EXPECT_TRUE(later.contacts.empty());
  EXPECT_TRUE(s.hullLog.contacts.empty()) << "the child is no longer live either";
  EXPECT_EQ(s.groundLog.contacts.size(), 1u) << "the other side still hears";
  EXPECT_FALSE(s.body.simulated());
}

// Two crates made in one place on the ground: they push apart, unless their
// colliders share a negative group; the ground holds both either way.
TEST(CollisionGroup, CollidersSharingANegativeGroupPassThroughEachOther) {
  struct Case {
    int16_t group;
    bool apart;
  };
  for (Case c : {Case{0, true}, Case{3, true}, Case{-1, false}}) {
    SCOPED_TRACE(c.group);
    World w;
    MakeGround(w, 0);
    RigidBody& a = MakeBox(w, "A", {0, 0.5f});
    RigidBody& b = MakeBox(w, "B", {0.2f, 0.5f});
    a.object().Get<BoxCollider>()->collisionGroup = c.group;
    b.object().Get<BoxCollider>()->collisionGroup = c.group;
    RunSeconds(w, 1);
    const float gap = std::fabs(BodyPosition(a).x - BodyPosition(b).x);
    EXPECT_EQ(gap > 0.9f, c.apart) << gap;
    EXPECT_NEAR(BodyPosition(a).y, 0.5f, 0.05f) << "on the ground, not through it";
    EXPECT_NEAR(BodyPosition(b).y, 0.5f, 0.05f);
  }
}

// A wall that touches only one layer (the barrier behind the view touches only
// the car's) stands half inside a crate on the ground: it pushes the crate out
// only when the crate is on that layer.
TEST(CollisionLayers, AColliderTouchesOnlyTheLayersItNames) {
  struct Case {
    uint16_t crateLayers;
    uint16_t wallTouches;
    bool pushed;
  };
  for (Case c : {Case{1, 0xFFFF, true}, Case{1, 2, false}, Case{1 | 2, 2, true}}) {
    SCOPED_TRACE(testing::Message() << c.crateLayers << " / " << c.wallTouches);
    World w;
    MakeGround(w, 0);
    RigidBody& crate = MakeBox(w, "Crate", {0, 0.5f});
    crate.object().Get<BoxCollider>()->collisionLayers = c.crateLayers;
    SceneObject& wall = w.Create("Wall");
    wall.transform().SetPosition({-0.7f, 2, 0});
    BoxCollider& wallCollider = wall.Add<BoxCollider>();
    wallCollider.size = {1, 4};
    wallCollider.touchesLayers = c.wallTouches;
    RunSeconds(w, 1);
    EXPECT_EQ(BodyPosition(crate).x > 0.2f, c.pushed) << BodyPosition(crate).x;
    EXPECT_NEAR(BodyPosition(crate).y, 0.5f, 0.05f) << "the ground holds the crate whatever its layers";
  }
}

}  // namespace
}  // namespace gh::test
