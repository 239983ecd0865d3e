/*
 * Builds scenes from inline JSON and checks that the written values reach the live Box2D objects.
 * The first test passes one scene through ParsedJson and BuildScene, finds objects by path and
 * reads the bodies, fixtures and joint behind their components. No step is run in between, so it
 * sees the state as built. The second gives a field a value that must be refused and reads the
 * error's text.
 */
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_wheel_joint.h>
#include <gtest/gtest.h>

#include "physics_scene.h"
#include "platform/core/scene_file.h"
#include "support/parsed_json.h"

namespace gh::test {
namespace {

// A chassis and a wheel as a scene file writes them, every field by its documented name.
TEST(SceneFields, ADocumentedSceneBuildsItsBodiesShapesAndJoint) {
  JsonDocument doc = ParsedJson(R"({"objects": [
    {"id": 1, "name": "Chassis", "transform": {"position": [0, 2, 0]}, "components": [
      {"type": "RigidBody", "bodyType": 0, "mass": 900, "gravityScale": 0.5, "linearDamping": 0.1,
       "angularDamping": 0.2, "fixedRotation": false, "bullet": true},
      {"type": "BoxCollider", "size": [4, 1], "angle": 0, "offset": [0, 0.5], "friction": 0.7,
       "bounciness": 0.1, "isTrigger": false, "density": 2},
      {"type": "PolygonCollider", "points": [[0, 1], [1, 1], [0.5, 2]]},
      {"type": "WheelJoint", "connectedBody": {"ref": 2}, "anchor": [1.5, -0.5],
       "connectedAnchor": [0, 0], "axis": [0, 1], "useMotor": true, "motorSpeed": -1500,
       "maxMotorTorque": 5000, "frequency": 3, "dampingRatio": 0.6, "collideConnected": false}]},
    {"id": 2, "name": "Wheel", "transform": {"position": [1.5, 1.5, 0]}, "components": [
      {"type": "RigidBody", "mass": 30},
      {"type": "CircleCollider", "radius": 0.55}]},
    {"id": 3, "name": "Ground", "components": [
      {"type": "ChainCollider", "points": [[50, 0], [-50, 0]], "loop": false}]},
    {"id": 4, "name": "Crate", "transform": {"position": [10, 0.5, 0]}, "components": [
      {"type": "RigidBody", "startAsleep": true}, {"type": "BoxCollider", "size": [1, 1]}]}]})");
  World w;
  BuildScene(w, SceneData{"car.json", std::move(doc)});

  SceneObject* chassis = w.FindByPath("Chassis");
  ASSERT_NE(chassis, nullptr);
  RigidBody& rb = *chassis->Get<RigidBody>();
  b2Body* body = rb.body();
  ASSERT_NE(body, nullptr) << "scene objects get their bodies when built";
  // By its density of 2 the 4 by 1 box would weigh 8, so 900 shows that the RigidBody's mass
  // decides. A static body would report 0, so bodyType 0 is not static.
  EXPECT_FLOAT_EQ(body->GetMass(), 900);
  EXPECT_FLOAT_EQ(body->GetGravityScale(), 0.5f);
  EXPECT_FLOAT_EQ(body->GetLinearDamping(), 0.1f);
  EXPECT_FLOAT_EQ(body->GetAngularDamping(), 0.2f);
  EXPECT_TRUE(body->IsBullet());
  const b2Fixture* box = chassis->Get<BoxCollider>()->fixtures().at(0);
  EXPECT_FLOAT_EQ(box->GetFriction(), 0.7f);
  EXPECT_FLOAT_EQ(box->GetRestitution(), 0.1f);
  EXPECT_EQ(chassis->Get<PolygonCollider>()->fixtures().size(), 1u);

  const WheelJoint& joint = *chassis->Get<WheelJoint>();
  ASSERT_NE(joint.joint(), nullptr);
  // The file gives degrees per second and Box2D holds radians: -1500 becomes about -26.18.
  EXPECT_NEAR(joint.joint()->GetMotorSpeed(), -1500 * kDegToRad, 1e-4f);
  EXPECT_FLOAT_EQ(joint.joint()->GetMaxMotorTorque(), 5000);
  EXPECT_TRUE(joint.joint()->IsMotorEnabled());
  // The ref is the wheel's id, and the wheel stands after the chassis in the file, so references
  // must resolve whatever the order.
  EXPECT_EQ(joint.joint()->GetBodyB(), w.FindByPath("Wheel")->Get<RigidBody>()->body());

  EXPECT_FALSE(w.FindByPath("Crate")->Get<RigidBody>()->awake()) << "placed at rest, it starts asleep";
  EXPECT_TRUE(rb.awake());

  auto* wheelShape = static_cast<const b2CircleShape*>(
      w.FindByPath("Wheel")->Get<CircleCollider>()->fixtures().at(0)->GetShape());
  EXPECT_FLOAT_EQ(wheelShape->m_radius, 0.55f);
  // Ground has no RigidBody component, yet its collider still gets a fixture; two points of an
  // open chain make one.
  EXPECT_EQ(w.FindByPath("Ground")->Get<ChainCollider>()->fixtures().size(), 1u);
}

TEST(SceneFields, AnUnknownBodyTypeIsRefusedNamingTheField) {
  JsonDocument doc = ParsedJson(R"({"objects": [
    {"id": 1, "name": "Crate", "components": [{"type": "RigidBody", "bodyType": 3}]}]})");
  World w;
  try {
    BuildScene(w, SceneData{"crate.json", std::move(doc)});
    // FAIL returns from the test, so reaching this line cannot pass for a refusal.
    FAIL() << "bodyType 3 was accepted";
  } catch (const SceneError& e) {
    std::string message = e.what();
    // Both the field and the file must be named, so that a scene's writer can find the bad value.
    EXPECT_NE(message.find("bodyType"), std::string::npos) << message;
    EXPECT_NE(message.find("crate.json"), std::string::npos) << message;
  }
}

}  // namespace
}  // namespace gh::test
