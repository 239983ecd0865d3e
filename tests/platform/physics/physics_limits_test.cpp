/*
 * Checks that numbers too large, negative or not finite do not reach Box2D, by either of two ways
 * in. Values in a scene file must make BuildScene throw a SceneError that names the file, the
 * object and the field. Values set on live bodies and joints raise no error: the world must go on
 * stepping and keep the positions finite.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "physics_scene.h"
#include "platform/core/scene_file.h"
#include "support/parsed_json.h"

namespace gh::test {
namespace {

// Each of these once reached one of Box2D's assertions and aborted the game.
TEST(PhysicsLimits, ScenesWithValuesBox2DCannotTakeAreRefusedNamingTheField) {
  struct Case {
    const char* component;
    const char* field;
  } cases[] = {
      {R"({"type": "RigidBody", "angularDamping": -1})", "RigidBody.angularDamping"},
      {R"({"type": "RigidBody", "linearDamping": -0.5})", "RigidBody.linearDamping"},
      {R"({"type": "RigidBody", "mass": -3})", "RigidBody.mass"},
      {R"({"type": "CircleCollider", "radius": 1e20})", "CircleCollider.radius"},
      {R"({"type": "ChainCollider", "points": [[0, 0], [1e38, 1e38]]})", "ChainCollider.points"},
      {R"({"type": "BoxCollider", "size": [1e30, 1]})", "BoxCollider.size"},
      {R"({"type": "PolygonCollider", "points": [[0, 0], [1, 0], [0, -1e9]]})", "PolygonCollider.points"},
      {R"({"type": "BoxCollider", "friction": -1})", "BoxCollider.friction"},
      {R"({"type": "BoxCollider", "density": -2})", "BoxCollider.density"},
      {R"({"type": "BoxCollider", "offset": [0, 3e5]})", "BoxCollider.offset"},
      {R"({"type": "WheelJoint", "maxMotorTorque": -10})", "WheelJoint.maxMotorTorque"},
      {R"({"type": "WheelJoint", "motorSpeed": 1e30})", "WheelJoint.motorSpeed"},
      {R"({"type": "WheelJoint", "frequency": -1})", "WheelJoint.frequency"},
      {R"({"type": "WheelJoint", "anchor": [1e12, 0]})", "WheelJoint.anchor"},
  };
  for (const Case& c : cases) {
    JsonDocument doc = ParsedJson(std::string(R"({"objects": [{"id": 1, "name": "Thing", "components": [)") +
                                  c.component + "]}]}");
    // Each case gets its own world, so nothing built before a refusal carries over to the next.
    World w;
    try {
      BuildScene(w, SceneData{"level.json", std::move(doc)});
      // Records the failure without leaving the loop, so the remaining cases still run. An
      // exception of another type is not caught below and fails the test.
      ADD_FAILURE() << c.component << " was accepted";
    } catch (const SceneError& e) {
      std::string message = e.what();
      for (const char* part : {"level.json", "'Thing'", c.field, "expected a number from"})
        EXPECT_NE(message.find(part), std::string::npos) << message << "\nlacks " << part;
    }
  }
}

// Values that arrive at run time (game code, or shapes grown by their parents'
// scale) are held to what Box2D takes: the world keeps stepping, every pose finite.
TEST(PhysicsLimits, RunTimeValuesBeyondWhatBox2DTakesAreHeldBack) {
  World w;
  MakeGround(w);
  RigidBody& box = MakeBox(w, "Box", {0, 1});
  RigidBody& ball = MakeBall(w, "Ball", {3, 1});
  // Each scale is within a scene's bounds; together they make a shape far too big.
  SceneObject& giant = w.Create("Giant");
  // Scales multiply down the hierarchy: 1000 * 1000 * 5000 would give the circle a radius of 5e9.
  giant.transform().SetLocalScale({1000, 1000, 1});
  SceneObject& inner = w.Create("Inner", &giant);
  inner.transform().SetLocalScale({1000, 1000, 1});
  inner.Add<CircleCollider>().radius = 5000;
  SceneObject& wheelOwner = w.Create("Wheel");
  wheelOwner.transform().SetPosition({-3, 1, 0});
  RigidBody& wheel = wheelOwner.Add<RigidBody>();
  wheelOwner.Add<CircleCollider>();
  WheelJoint& joint = box.object().Add<WheelJoint>();
  joint.connectedBody = wheelOwner.GetRef<RigidBody>();
  // The bodies and the joint must exist first, so that the setters below act on live Box2D objects
  // and not on values kept for later.
  w.AttachPending();
  EXPECT_TRUE(inner.Get<CircleCollider>()->fixtures().empty());

  const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
  box.SetLinearDamping(-1);
  box.SetAngularDamping(nan);
  ball.SetGravityScale(inf);
  ball.SetVelocity({nan, inf});
  wheel.SetAngularVelocity(-inf);
  joint.SetUseMotor(true);
  joint.SetMotorSpeed(1e30f);
  joint.SetMaxMotorTorque(inf);
  joint.SetFrequency(nan);
  for (int i = 0; i < 60; ++i) {
    box.AddForce({inf, 0});
    box.AddTorque(-inf);
    // These numbers are finite on their own, but 1e38 times a lever arm of that size overflows a
    // float, so checking the inputs for infinity alone would not be enough.
    ball.AddImpulseAtPosition({1e38f, nan}, {1e38f, 0});
    RunSteps(w, 1);
  }
  for (RigidBody* rb : {&box, &ball, &wheel}) {
    // Read from Box2D itself, where one NaN would spread to other bodies through contacts and
    // joints.
    b2Vec2 p = rb->body()->GetPosition();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << rb->object().name();
  }
  EXPECT_GE(box.body()->GetLinearDamping(), 0);
}

}  // namespace
}  // namespace gh::test
