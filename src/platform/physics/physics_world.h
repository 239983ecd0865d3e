#pragma once
// The physics service of a World: owns the Box2D world and, each fixed step,
//   1. moves bodies whose objects game code moved (and rebuilds the shapes of
//      those whose scale changed),
//   2. steps Box2D,
//   3. writes each awake body's pose to its object's transform,
//   4. delivers the contact-begin and trigger-begin events of the step.
// Created with the first physics component; game code reaches it through
// world.System<PhysicsWorld>().
#include <box2d/b2_world.h>

#include <utility>
#include <vector>

#include "platform/core/world.h"
#include "platform/physics/contact_recorder.h"

namespace gh {

struct BodyLink;
class Collider;
class RigidBody;
class WheelJoint;
struct Contact;
struct TriggerContact;

class PhysicsWorld : public WorldSystem {
 public:
  explicit PhysicsWorld(World& world);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  Vec2 gravity() const;
  void SetGravity(Vec2 gravity);  // wakes every body
  int velocityIterations = 8;
  int positionIterations = 3;

  // For queries (ray casts, AABB tests); fixtures' user data is their Collider,
  // bodies' is their RigidBody or, for a lone collider's static body, that Collider.
  b2World& box2d() { return box2d_; }
  size_t bodyCount() const { return links_.size(); }
  // Bodies Box2D is simulating now (not asleep), counted on each call.
  size_t awakeBodyCount() const;

  void FixedStep(float dt) override;

 private:
  friend class Collider;
  friend class RigidBody;
  friend class WheelJoint;

  // Box2D destroys the joints of a body it destroys; their components must let go.
  class JointGoodbye final : public b2DestructionListener {
    void SayGoodbye(b2Joint* joint) override { ForgetJoint(*joint); }
    void SayGoodbye(b2Fixture*) override {}
  };
  static void ForgetJoint(b2Joint& joint);
  // Box2D leaves sleeping bodies hanging when what they rest on moves or goes.
  static void WakeTouching(b2Body& body);

  // Makes the body at its object's current world pose and indexes it.
  void CreateBody(BodyLink& link, b2BodyDef def);
  void DestroyBody(BodyLink& link);
  void AddJoint(WheelJoint& joint) { joints_.push_back(&joint); }
  void RemoveJoint(WheelJoint& joint);
  void ForgetCollider(const Collider& collider);  // drops its undelivered events

  void SyncTransforms();
  void SyncLink(BodyLink& link);
  void CheckChildColliders(BodyLink& link);
  void WriteBack();
  void WritePose(BodyLink& link);
  void DeliverEvents();
  void SendContact(size_t record, bool sideA);
  void SendTrigger(size_t record, bool sideA);
  bool StillThere(size_t record) const;

  b2World box2d_;
  ContactRecorder contacts_;
  JointGoodbye jointGoodbye_;
  std::vector<BodyLink*> links_;
  std::vector<std::pair<int, BodyLink*>> nested_;  // bodies below other objects, by depth
  std::vector<Collider*> rehome_;                  // colliders whose object left their body's tree
  std::vector<WheelJoint*> joints_;
};

}  // namespace gh
