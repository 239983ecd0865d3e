/*
 * Checks how colliders, densities and scales turn into the mass, inertia and fixtures of a Box2D
 * body. The tests set values on a RigidBody and its colliders, call AttachPending or run steps so
 * that the Box2D body exists, then read that body directly or watch where it comes to rest.
 * HangingLoad and SpinWithLockedWheel measure mass by its effect through a wheel joint, where a
 * body that weighs too much or cannot turn shows up. The parameterised cases count the fixtures
 * made from degenerate or redundant shapes.
 */
#include <box2d/b2_wheel_joint.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "physics_scene.h"

namespace gh::test {
namespace {

// Two unit boxes at x = -1 and x = +1, the right one three times as dense:
// a 6 kg body splits 1.5 kg : 4.5 kg, so its centre is at x = +0.5 and its
// inertia about the origin is the sum of m/6 + m * 1^2 over both, 7 kg m^2.
struct TwoBoxBody {
  World w;
  SceneObject& o = w.Create("Dumbbell");
  RigidBody& rb = o.Add<RigidBody>();
  TwoBoxBody() {
    rb.SetMass(6);
    BoxCollider& left = o.Add<BoxCollider>();
    left.offset = {-1, 0};
    BoxCollider& right = o.Add<BoxCollider>();
    right.offset = {1, 0};
    right.density = 3;
    rb.SetGravityScale(0);
    // Makes the Box2D body without running a step, so the tests can read it while it is still at
    // the origin and unrotated.
    w.AttachPending();
  }
};

constexpr float kTwoBoxInertia = 1.5f / 6 + 1.5f + 4.5f / 6 + 4.5f;  // about the origin

TEST(Mass, IsSharedByDensityAndAreaAndInertiaFollowsTheShapes) {
  TwoBoxBody s;
  b2Body* b = s.rb.body();
  EXPECT_FLOAT_EQ(b->GetMass(), 6);
  EXPECT_NEAR(b->GetLocalCenter().x, 0.5f, 1e-5f);
  // Box2D reports inertia about the body's origin, not about its centre of mass, which is why the
  // offsets of the boxes count here.
  EXPECT_NEAR(b->GetInertia(), kTwoBoxInertia, 1e-4f);

  s.rb.SetMass(12);
  EXPECT_FLOAT_EQ(b->GetMass(), 12);
  // The shapes have not changed, so inertia grows in step with mass: 7 becomes 14.
  EXPECT_NEAR(b->GetInertia(), 2 * kTwoBoxInertia, 1e-4f);

  // Box2D recomputes mass from densities on these; the body's mass must hold.
  s.rb.SetFixedRotation(true);
  EXPECT_FLOAT_EQ(b->GetMass(), 12);
  s.rb.SetFixedRotation(false);
  EXPECT_NEAR(b->GetInertia(), 2 * kTwoBoxInertia, 1e-4f);
  s.o.Add<CircleCollider>().radius = 0.01f;
  EXPECT_NEAR(b->GetMass(), 12, 1e-5f);

  // A moved centre keeps the inertia about the centre.
  float aboutCentre = b->GetInertia() - 12 * b2Dot(b->GetLocalCenter(), b->GetLocalCenter());
  s.rb.SetCenterOfMass({0, -0.5f});
  EXPECT_NEAR(s.rb.centerOfMass().y, -0.5f, 1e-6f);
  // Inertia about the origin is that about the centre plus mass times distance squared. With the
  // centre at x = 0.5 the first part is about 14 - 12 * 0.25 = 11; the new centre is also 0.5
  // away, so the sum comes back to about 14.
  EXPECT_NEAR(b->GetInertia(), aboutCentre + 12 * 0.25f, 1e-3f);
  EXPECT_NEAR(s.rb.worldCenterOfMass().y, -0.5f, 1e-6f);
}

TEST(Mass, SettersBeforeTheBodyExistsApplyWhenItIsMade) {
  World w;
  SceneObject& o = w.Create("Late");
  RigidBody& rb = o.Add<RigidBody>();
  o.Add<CircleCollider>();
  rb.SetMass(3);
  rb.SetVelocity({1, 2});
  rb.SetAngularVelocity(-90);
  rb.SetGravityScale(0);
  EXPECT_EQ(rb.body(), nullptr);
  // Until the body exists the getter has to answer from the value that was set.
  EXPECT_EQ(rb.velocity(), (Vec2{1, 2}));
  w.AttachPending();
  ASSERT_NE(rb.body(), nullptr);
  EXPECT_FLOAT_EQ(rb.body()->GetMass(), 3);
  EXPECT_FLOAT_EQ(rb.velocity().y, 2);
  // The bridge works in degrees per second and Box2D in radians, so the round trip is compared
  // with a tolerance.
  EXPECT_NEAR(rb.angularVelocity(), -90, 1e-3f);
  EXPECT_EQ(rb.body()->GetGravityScale(), 0);
}

// A wheel hung from a fixed frame by a wheel joint: the joint carries the wheel's weight.
float HangingLoad(float wheelMass) {
  World w;
  SceneObject& frame = w.Create("Frame");
  frame.transform().SetPosition({0, 5, 0});
  frame.Add<RigidBody>().SetBodyType(BodyType::Static);
  RigidBody& wheel = MakeBall(w, "Wheel", {0, 4}, 0.3f, wheelMass);
  WheelJoint& joint = frame.Add<WheelJoint>();
  joint.connectedBody = wheel.object().GetRef<RigidBody>();
  // The frame is at y = 5, so this anchor falls on the wheel's centre at y = 4 and the joint
  // starts unstretched.
  joint.anchor = {0, -1};
  // The joint is a spring, so the wheel bobs at first; the load equals the weight only once that
  // has died down.
  RunSeconds(w, 2);
  // Box2D keeps the joint's impulse for one step and multiplies it by the inverse step, here 50,
  // to give a force in newtons.
  return joint.joint()->GetReactionForce(1 / kStep).Length();
}

TEST(Mass, ZeroBecomesATinyPositiveMassNotOneKilogram) {
  EXPECT_NEAR(HangingLoad(1), kGravity, 0.05f);
  // Box2D turns a dynamic body's mass of zero into 1 kg, which would load the joint with the same
  // 9.81 N as the wheel above.
  EXPECT_LT(HangingLoad(0), 0.01f);

  World w;
  RigidBody& rb = MakeBall(w, "Mote", {0, 0}, 0.5f, 0);
  w.AttachPending();
  EXPECT_GT(rb.body()->GetMass(), 0);
  EXPECT_LT(rb.body()->GetMass(), 1e-3f);
  EXPECT_GT(rb.body()->GetInertia(), 0) << "a massless disc still turns like a disc";
}

// A floating frame with a wheel hung on a locked motor: the frame's spin
// after a steady torque, with the wheel shown (28 kg) or hidden (scale 0,
// weightless). A hidden wheel must not hold the frame still.
float SpinWithLockedWheel(bool hidden) {
  World w;
  SceneObject& frame = w.Create("Frame");
  RigidBody& body = frame.Add<RigidBody>();
  body.SetMass(500);
  body.SetGravityScale(0);
  frame.Add<BoxCollider>().size = {4, 1};
  RigidBody& wheel = MakeBall(w, "Wheel", {1, -1}, 0.6f, 28);
  wheel.SetGravityScale(0);
  WheelJoint& joint = frame.Add<WheelJoint>();
  joint.connectedBody = wheel.object().GetRef<RigidBody>();
  joint.anchor = {1, -1};
  w.AttachPending();
  // The wheel is hidden only after the bodies and the joint exist, so this covers a change to a
  // live body and not just its creation.
  if (hidden) {
    wheel.transform().SetLocalScale({0, 0, 0});
    wheel.SetMass(0);
  }
  // A motor told to hold speed 0 with a high torque limit acts as a brake: the wheel has to turn
  // with the frame.
  joint.SetUseMotor(true);
  joint.SetMotorSpeed(0);
  joint.SetMaxMotorTorque(10000);
  for (int i = 0; i < 25; ++i) {
    // Box2D clears torques after a step, so a steady one is added again before each of the 25
    // steps, 0.5 s in all.
    body.AddTorque(2000);
    w.Frame(kStep);
  }
  return body.angularVelocity();
}

TEST(Mass, AWeightlessBodyWithoutShapesStillTurnsSoAJointToItHoldsNothing) {
  World w;
  RigidBody& mote = MakeBall(w, "Mote", {0, 0}, 0.5f, 0);
  mote.transform().SetLocalScale({0, 0, 0});
  w.AttachPending();
  ASSERT_EQ(mote.body()->GetFixtureList(), nullptr);
  // Box2D stores the inverse of inertia and uses 0 for a body that cannot turn. A body left with
  // zero inertia would therefore resist a locked motor as if it were infinitely heavy to turn.
  EXPECT_GT(mote.body()->GetInertia(), 0);
  EXPECT_LT(mote.body()->GetInertia(), 1e-5f);

  const float free = SpinWithLockedWheel(true);
  const float loaded = SpinWithLockedWheel(false);
  // The frame's inertia is 500 * (16 + 1) / 12, about 708, so a torque of 2000 for 0.5 s gives
  // about 1.4 radians or 81 degrees per second if nothing holds it.
  EXPECT_GT(free, 10) << "degrees per second after half a second of torque";
  EXPECT_GT(free, loaded) << "the hidden wheel weighs nothing, the shown one turns with the frame";
}

TEST(Scale, ZeroLeavesNoFixturesAndRestoringItRebuildsThem) {
  World w;
  MakeGround(w, 0);
  RigidBody& box = MakeBox(w, "Box", {0, 2});
  box.transform().SetLocalScale({0, 0, 1});
  RunSeconds(w, 1);
  EXPECT_EQ(box.body()->GetFixtureList(), nullptr);
  EXPECT_FALSE(box.simulated()) << "without a size it is out of the simulation";
  EXPECT_NEAR(BodyPosition(box).y, 2, 1e-4f) << "and waits where it was";

  // Lifted before it gets its size back, so that the 2x2 box starts clear of the ground with its
  // underside at 2.
  box.transform().SetPosition({0, 3, 0});
  box.transform().SetLocalScale({2, 2, 1});
  RunSeconds(w, 3);
  ASSERT_NE(box.body()->GetFixtureList(), nullptr);
  EXPECT_NEAR(BodyPosition(box).y, 1.0f, 0.02f) << "a 2x2 box rests with its centre 1 up";
  EXPECT_FLOAT_EQ(box.body()->GetMass(), 1);

  // The box shrinks about its centre at height 1, which leaves a gap of 0.5 below it. It comes
  // down only if the fixture is rebuilt and the resting body wakes.
  box.transform().SetLocalScale({1, 1, 1});
  RunSeconds(w, 2);
  EXPECT_NEAR(BodyPosition(box).y, 0.5f, 0.02f);
}

TEST(Scale, AChildColliderFollowsItsOwnScaleAndPlace) {
  World w;
  MakeGround(w, 0);
  SceneObject& crate = w.Create("Crate");
  crate.transform().SetPosition({0, 3, 0});
  RigidBody& rb = crate.Add<RigidBody>();
  SceneObject& foot = w.Create("Foot", &crate);
  foot.transform().SetLocalPosition({0, -1, 0});
  foot.Add<BoxCollider>();
  RunSeconds(w, 3);
  EXPECT_NEAR(BodyPosition(rb).y, 1.5f, 0.02f) << "the foot reaches 1.5 below the body";

  foot.transform().SetLocalScale({1, 3, 1});  // now reaches 2.5 below
  // The longer foot would reach into the ground from the old height; from 4 its underside starts
  // at 1.5.
  crate.transform().SetPosition({0, 4, 0});
  RunSeconds(w, 3);
  EXPECT_NEAR(BodyPosition(rb).y, 2.5f, 0.02f);
}

struct DegenerateCase {
  const char* name;
  void (*add)(SceneObject&);
  // Fixtures expected on the body; a chain counts as one however many edges it has.
  int fixtures;
};

// GoogleTest finds this by the argument's type and prints the name instead of the struct's raw
// bytes.
void PrintTo(const DegenerateCase& c, std::ostream* os) { *os << c.name; }

class DegenerateShapes : public ::testing::TestWithParam<DegenerateCase> {};

// Box2D asserts on these; the bridge leaves the body without them instead.
TEST_P(DegenerateShapes, AreLeftOutWithoutAsserting) {
  World w;
  SceneObject& o = w.Create("Body");
  o.Add<RigidBody>();
  GetParam().add(o);
  RunSteps(w, 2);
  int count = 0;
  for (b2Fixture* f = o.Get<RigidBody>()->body()->GetFixtureList(); f; f = f->GetNext()) ++count;
  EXPECT_EQ(count, GetParam().fixtures);
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Shapes, DegenerateShapes,
    ::testing::Values(
        DegenerateCase{"FlatBox",
                       [](SceneObject& o) {
                         o.Add<BoxCollider>().size = {2, 0};
                       },
                       0},
        DegenerateCase{"ZeroCircle", [](SceneObject& o) { o.Add<CircleCollider>().radius = 0; }, 0},
        DegenerateCase{"CollinearPolygon",
                       [](SceneObject& o) {
                         o.Add<PolygonCollider>().points = {{0, 0}, {1, 1}, {2, 2}};
                       },
                       0},
        DegenerateCase{"RepeatedCorners",
                       [](SceneObject& o) {
                         o.Add<PolygonCollider>().points = {{0, 0}, {0, 0}, {1, 0}, {1, 0}};
                       },
                       0},
        DegenerateCase{"NineCorners",
                       [](SceneObject& o) {
                         // Box2D polygons hold at most eight corners. Nine points 40 degrees apart
                         // on a circle are all corners of the hull, so none can be dropped.
                         auto& p = o.Add<PolygonCollider>().points;
                         for (int i = 0; i < 9; ++i) p.push_back(Rotate({1, 0}, 40.0f * i));
                       },
                       0},
        DegenerateCase{"NaNCorner",
                       [](SceneObject& o) {
                         o.Add<PolygonCollider>().points = {{0, 0}, {1, 0}, {kNaN, 1}};
                       },
                       0},
        DegenerateCase{"OnePointChain",
                       [](SceneObject& o) {
                         o.Add<ChainCollider>().points = {{0, 0}};
                       },
                       0},
        DegenerateCase{"ChainOnOneSpot",
                       [](SceneObject& o) {
                         // The last point is 0.001 from the others, within Box2D's linear slop of
                         // 0.005, so only one distinct point remains.
                         o.Add<ChainCollider>().points = {{1, 1}, {1, 1}, {1, 1.001f}};
                       },
                       0},
        DegenerateCase{"TwoPointLoop",
                       [](SceneObject& o) {
                         auto& c = o.Add<ChainCollider>();
                         c.points = {{0, 0}, {1, 0}};
                         c.loop = true;
                       },
                       0},
        DegenerateCase{"ConcaveBecomesItsHull",
                       [](SceneObject& o) {
                         // The point (1, 0.2) lies inside the square formed by the other four, so
                         // the hull drops it.
                         o.Add<PolygonCollider>().points = {{0, 0}, {2, 0}, {1, 0.2f}, {2, 2}, {0, 2}};
                       },
                       1},
        DegenerateCase{"ChainWithRepeatsKeepsTheRest",
                       [](SceneObject& o) {
                         o.Add<ChainCollider>().points = {{2, 0}, {2, 0}, {1, 0}, {0, 0}};
                       },
                       1},
        DegenerateCase{"ScaledToZero",
                       [](SceneObject& o) {
                         // With x scaled to 0, both chain points land on the origin.
                         o.transform().SetLocalScale({0, 1, 1});
                         o.Add<CircleCollider>();
                         o.Add<ChainCollider>().points = {{1, 0}, {0, 0}};
                       },
                       0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gh::test
