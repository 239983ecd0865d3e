#pragma once
// Small scenes for the physics bridge tests: a ground, bodies, and behaviours
// that record what the bridge tells them.
#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

#include <vector>

#include "platform/core/world.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/chain_collider.h"
#include "platform/physics/circle_collider.h"
#include "platform/physics/contact.h"
#include "platform/physics/convert.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/polygon_collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/wheel_joint.h"

namespace gh::test {

constexpr float kStep = 0.02f;  // one world frame of this length runs exactly one physics step
constexpr float kGravity = 9.81f;

inline void RunSteps(World& w, int steps) {
  for (int i = 0; i < steps; ++i) w.Frame(kStep);
}
inline void RunSeconds(World& w, float seconds) { RunSteps(w, static_cast<int>(seconds / kStep + 0.5f)); }

// Records every contact and trigger its object is told about.
class ContactLog : public Behaviour {
 public:
  std::vector<Contact> contacts;
  std::vector<TriggerContact> triggers;
  bool deactivateOnContact = false;

  static void Describe(FieldBuilder<ContactLog>&) {}
  void OnContactBegin(const Contact& c) override {
    contacts.push_back(c);
    if (deactivateOnContact) object().SetActive(false);
  }
  void OnTriggerBegin(const TriggerContact& t) override { triggers.push_back(t); }
};

// Samples its body's velocity at every physics step, before the Box2D step.
class VelocityProbe : public Behaviour {
 public:
  std::vector<Vec2> velocities;
  static void Describe(FieldBuilder<VelocityProbe>&) {}
  void OnPhysicsStep() override { velocities.push_back(object().Get<RigidBody>()->velocity()); }
};

// A flat static chain at height y, listed right to left so it is solid from above.
inline SceneObject& MakeGround(World& w, float y = 0, float halfWidth = 50) {
  SceneObject& g = w.Create("Ground");
  g.transform().SetPosition({0, y, 0});
  g.Add<ChainCollider>().points = {{halfWidth, 0}, {0, 0}, {-halfWidth, 0}};
  return g;
}

inline RigidBody& MakeBox(World& w, const char* name, Vec2 at, Vec2 size = {1, 1}, float mass = 1) {
  SceneObject& o = w.Create(name);
  o.transform().SetPosition({at.x, at.y, 0});
  RigidBody& rb = o.Add<RigidBody>();
  rb.SetMass(mass);
  o.Add<BoxCollider>().size = size;
  return rb;
}

inline RigidBody& MakeBall(World& w, const char* name, Vec2 at, float radius = 0.5f, float mass = 1) {
  SceneObject& o = w.Create(name);
  o.transform().SetPosition({at.x, at.y, 0});
  RigidBody& rb = o.Add<RigidBody>();
  rb.SetMass(mass);
  o.Add<CircleCollider>().radius = radius;
  return rb;
}

inline Vec2 BodyPosition(const RigidBody& rb) { return FromB2(rb.body()->GetPosition()); }

}  // namespace gh::test
