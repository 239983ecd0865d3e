#pragma once
// The physics service of a World: owns the Box2D world and, each fixed step,
//   1. moves bodies whose objects game code moved (and rebuilds the shapes of
//      those whose scale changed),
//   2. steps Box2D,
//   3. writes each awake body's pose to its object's transform,
//   4. delivers the contact-begin and trigger-begin events of the step.
// Created with the first physics component; game code reaches it through
// world.System<PhysicsWorld>().
//
// Only bodies that can move cost a step. A switched-off body without joints
// leaves the Box2D world until it is switched on (one with joints is only
// disabled); a body whose object has scale 0 is disabled with its joints and
// comes back at its wheel joint's anchor; and with a focus set, a body far
// to either side of it, or fallen far below it, leaves the Box2D world until
// the focus comes near again. A sleeping body on a scene root costs a few
// comparisons a step while nobody moves it; one leaving for its distance
// wakes nothing resting on it, and comes back asleep.
#include <box2d/b2_world.h>

#include <memory>
#include <utility>
#include <vector>

#include "platform/core/world.h"
#include "platform/physics/body_link.h"
#include "platform/physics/contact_recorder.h"

namespace gh {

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
  b2World& box2d() { return *box2d_; }
  size_t bodyCount() const { return links_.size(); }
  // Bodies taking part in the simulation (asleep or not).
  size_t simulatedBodyCount() const { return simulated_.size(); }
  // Bodies Box2D is simulating now (not asleep), counted on each call.
  size_t awakeBodyCount() const;

  // The object whose surroundings are simulated (the race camera), and how
  // far: horizontally to either side, and below it.
  void SetFocus(ObjectHandle focus) { focus_ = focus; }
  float focusReach = 150;
  float focusDepth = 100;
  static constexpr int kFocusCheckSteps = 10;  // how often bodies are sorted by reach
  static constexpr float kFocusMargin = 10;    // brought back this much nearer than left

  void FixedStep(float dt) override;
  // Scene objects about to go: with no body on a keep-alive object, the
  // Box2D world is dropped in one go instead of body by body.
  void SceneUnloading(bool keepAliveGoesToo) override;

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
  // A moved static body wakes the sleeping bodies it touches only when it
  // moves across their shared surface: a wall sliding along its length (the
  // race's barrier rising and falling with the camera) wakes nothing.
  static void WakePushed(b2Body& body, b2Vec2 move);
  std::unique_ptr<b2World> MakeBox2D(b2Vec2 gravity);
  // A body made asleep keeps sleeping while its shapes are first built, until the next step.
  void PlaceAsleep(BodyLink& link) const { link.placedAsleepAtStep = steps_; }
  bool PlacedAsleepNow(const BodyLink& link) const { return link.placedAsleepAtStep == steps_; }

  // Makes the body at its object's current world pose and indexes it.
  void CreateBody(BodyLink& link, b2BodyDef def);
  void DestroyBody(BodyLink& link);
  // Makes again the Box2D body of a link that is out of the Box2D world.
  void RemakeBody(BodyLink& link, b2BodyDef def);
  // The link's object went live or not (or its body was first enabled).
  void BodyLiveChanged(BodyLink& link, bool live);
  // Takes the body out of the Box2D world, keeping its motion for its return.
  void TakeOut(BodyLink& link, BodyRest why);
  void BringBack(BodyLink& link, bool enabled);
  void Hide(BodyLink& link);
  void Reveal(BodyLink& link);
  void PlaceAtJointAnchor(BodyLink& link);
  void CheckReach();
  void SetRest(BodyLink& link, BodyRest rest);
  void DropAll();
  void AddJoint(WheelJoint& joint) { joints_.push_back(&joint); }
  void RemoveJoint(WheelJoint& joint);
  void ForgetCollider(const Collider& collider);  // drops its undelivered events

  void SyncTransforms();
  static bool RestsUntouched(const BodyLink& link);
  void SyncLink(BodyLink& link);
  void CheckChildColliders(BodyLink& link);
  void WriteBack();
  void WritePose(BodyLink& link);
  void DeliverEvents();
  void SendContact(size_t record, bool sideA);
  void SendTrigger(size_t record, bool sideA);
  bool StillThere(size_t record) const;

  ContactRecorder contacts_;
  JointGoodbye jointGoodbye_;
  std::unique_ptr<b2World> box2d_;
  std::vector<BodyLink*> links_;      // every body, in or out of the Box2D world
  std::vector<BodyLink*> simulated_;  // enabled bodies in the Box2D world
  std::vector<BodyLink*> far_;        // out of it for their distance to the focus
  std::vector<BodyLink*> hidden_;     // disabled for their scale 0
  std::vector<BodyLink*> toHide_;     // noticed at scale 0 in this step's sync
  ObjectHandle focus_;
  long long steps_ = 0;
  std::vector<std::pair<int, BodyLink*>> nested_;  // bodies below other objects, by depth
  std::vector<Collider*> rehome_;                  // colliders whose object left their body's tree
  std::vector<WheelJoint*> joints_;
  std::vector<b2Body*> sleepingNeighbours_;  // of a sleeping body leaving for its distance
};

}  // namespace gh
