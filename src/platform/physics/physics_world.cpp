/*
 * Keeps Box2D bodies and scene transforms in agreement around each fixed step and turns recorded
 * contacts into calls on behaviours. A BodyLink belongs to its component and is listed here by raw
 * pointer, so DestroyBody must take it out before it is freed. SyncLink compares an object's pose
 * with the link's written pose to spot moves by game code, and WritePose refreshes that pose so
 * the simulation's own moves are not mistaken for them. Handlers run last, when Box2D is unlocked
 * and bodies can be created or destroyed.
 */
#include "platform/physics/physics_world.h"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_joint.h>

#include <algorithm>

#include "platform/physics/body_link.h"
#include "platform/physics/collider.h"
#include "platform/physics/contact.h"
#include "platform/physics/convert.h"
#include "platform/physics/physics_limits.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/wheel_joint.h"

namespace gh {

namespace {

// Hands an event to every created behaviour of the object while the object
// stays live: a handler may deactivate or remove it for the ones after.
template <class Fn>
void SendTo(SceneObject& o, Fn&& send) {
  const auto& components = o.components();
  // Goes by index and rereads the size, so a handler that adds a component does not invalidate the
  // loop.
  for (size_t i = 0; i < components.size(); ++i) {
    if (!o.live() || o.removed()) return;
    Component& c = *components[i];
    if (c.type().isBehaviour && c.created()) send(static_cast<Behaviour&>(c));
  }
}

}  // namespace

PhysicsWorld::PhysicsWorld(World&) : box2d_(b2Vec2(0, -9.81f)) {
  box2d_.SetContactListener(&contacts_);
  box2d_.SetDestructionListener(&jointGoodbye_);
  contacts_.records.reserve(64);
}

PhysicsWorld::~PhysicsWorld() {
  // Components outliving this system must not reach into the freed Box2D world.
  for (BodyLink* link : links_) {
    for (Collider* c : link->colliders) {
      c->fixtures_.clear();
      c->physics_ = nullptr;
    }
    if (link->rigidBody) link->rigidBody->ForgetWorld();
    // With body null, a later DestroyBody on this link returns at once instead of touching the
    // list.
    link->body = nullptr;
  }
  for (WheelJoint* j : joints_) {
    j->joint_ = nullptr;
    j->physics_ = nullptr;
  }
}

Vec2 PhysicsWorld::gravity() const { return FromB2(box2d_.GetGravity()); }

void PhysicsWorld::SetGravity(Vec2 g) {
  box2d_.SetGravity(ToB2(g));
  // Box2D does not integrate sleeping bodies, so they would ignore the new gravity.
  for (BodyLink* link : links_) link->body->SetAwake(true);
}

void PhysicsWorld::CreateBody(BodyLink& link, b2BodyDef def) {
  const Transform& t = link.object->transform();
  Vec3 p = t.position();
  float rotation = t.rotation();
  def.position = ToB2(BoundedReach(p.xy()));
  def.angle = BoundedAngle(rotation * kDegToRad);
  link.body = box2d_.CreateBody(&def);
  // The raw position is kept, not the bounded one. A static body whose object is at x = 2,000,000
  // sits at 1,000,000; storing that would make the object look moved on each step.
  link.writtenPosition = p.xy();
  link.writtenRotation = rotation;
  link.builtScale = t.lossyScale();
  link.index = links_.size();
  links_.push_back(&link);
}

void PhysicsWorld::DestroyBody(BodyLink& link) {
  if (!link.body) return;
  BodyLink* last = links_.back();
  // Fills the gap with the last link, so removal needs no search: taking A out of A, B, C leaves
  // C, B, with C's index set to 0. If the link is itself the last, this changes nothing before the
  // pop.
  links_[link.index] = last;
  last->index = link.index;
  links_.pop_back();
  // Has to precede the body's destruction, which also destroys its contact list.
  WakeTouching(*link.body);
  box2d_.DestroyBody(link.body);
  link.body = nullptr;
}

void PhysicsWorld::RemoveJoint(WheelJoint& joint) { std::erase(joints_, &joint); }

void PhysicsWorld::ForgetJoint(b2Joint& joint) {
  if (auto* j = reinterpret_cast<WheelJoint*>(joint.GetUserData().pointer)) j->joint_ = nullptr;
}

void PhysicsWorld::WakeTouching(b2Body& body) {
  body.SetAwake(true);
  // Box2D lists a contact once bounding boxes overlap, so a close neighbour may be woken without
  // touching.
  for (b2ContactEdge* e = body.GetContactList(); e; e = e->next) e->other->SetAwake(true);
}

void PhysicsWorld::ForgetCollider(const Collider& collider) {
  // Records are blanked, not erased, because DeliverEvents may be walking them by index when a
  // handler removes a collider.
  for (ContactRecord& r : contacts_.records)
    if (r.a == &collider || r.b == &collider) r.a = r.b = nullptr;
}

size_t PhysicsWorld::awakeBodyCount() const {
  size_t awake = 0;
  for (const b2Body* b = box2d_.GetBodyList(); b; b = b->GetNext())
    if (b->IsAwake() && b->GetType() != b2_staticBody) ++awake;
  return awake;
}

void PhysicsWorld::FixedStep(float dt) {
  SyncTransforms();
  contacts_.BeginStep();
  box2d_.Step(dt, velocityIterations, positionIterations);
  contacts_.EndStep();
  WriteBack();
  DeliverEvents();
}

void PhysicsWorld::SyncTransforms() {
  // A switched-off body is out of the simulation; it catches up with its
  // transform when it is switched on again.
  for (size_t i = 0; i < links_.size(); ++i)
    if (links_[i]->body->IsEnabled()) SyncLink(*links_[i]);
  // Rehome edits the collider lists and may add or remove links, so it waits until the loops over
  // them are done.
  for (Collider* c : rehome_) c->Rehome();
  rehome_.clear();
}

void PhysicsWorld::SyncLink(BodyLink& link) {
  const Transform& t = link.object->transform();
  Vec3 p = t.position();
  float rotation = t.rotation();
  // Exact comparison works because the written pose holds the very values last seen or set. A
  // change in z alone is no move.
  if (p.x != link.writtenPosition.x || p.y != link.writtenPosition.y || rotation != link.writtenRotation) {
    // Moved by game code: teleport, keeping the velocity.
    link.body->SetTransform(ToB2(BoundedReach(p.xy())), BoundedAngle(rotation * kDegToRad));
    // SetTransform wakes nothing, and the contact list still holds the neighbours from the old
    // place, so a box asleep on a platform that was moved away wakes and falls.
    WakeTouching(*link.body);
    link.writtenPosition = p.xy();
    link.writtenRotation = rotation;
  }
  link.awakeBeforeStep = link.body->IsAwake();
  Vec3 scale = t.lossyScale();
  if (!(scale == link.builtScale)) {
    link.builtScale = scale;
    for (Collider* c : link.colliders) c->BuildFixtures();
    // Applied once, after the last collider is rebuilt, since BuildFixtures leaves the mass to its
    // caller.
    if (link.rigidBody) link.rigidBody->ApplyMass();
  } else if (link.childColliders > 0) {
    CheckChildColliders(link);
  }
}

void PhysicsWorld::CheckChildColliders(BodyLink& link) {
  bool rebuilt = false;
  for (Collider* c : link.colliders) {
    // A collider on the body's own object moves with the body, and one that is not live has no
    // fixtures to correct.
    if (c->OnBodyObject() || !c->object().live()) continue;
    ShapeFrame frame = ComputeShapeFrame(c->object(), *link.object, link.builtScale);
    if (!frame.belowBody) {
      rehome_.push_back(c);
    } else if (!frame.SameAs(c->frame_)) {
      c->BuildFixtures();
      rebuilt = true;
    }
  }
  if (rebuilt && link.rigidBody) link.rigidBody->ApplyMass();
}

void PhysicsWorld::WriteBack() {
  nested_.clear();
  for (BodyLink* link : links_) {
    const b2Body* b = link->body;
    // A body that fell asleep in this step still moved in it.
    if (b->GetType() == b2_staticBody || !b->IsEnabled() || !(b->IsAwake() || link->awakeBeforeStep))
      continue;
    if (const SceneObject* parent = link->object->parent()) {
      int depth = 0;
      // Counts ancestors: a root's child gets 1, a grandchild 2. Roots are written straight away,
      // ahead of the nested bodies.
      for (; parent; parent = parent->parent()) ++depth;
      nested_.emplace_back(depth, link);
    } else {
      WritePose(*link);
    }
  }
  if (nested_.empty()) return;
  // Parents first, so a written child is not moved again by its parent's write.
  std::sort(nested_.begin(), nested_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& [depth, link] : nested_) WritePose(*link);
}

void PhysicsWorld::WritePose(BodyLink& link) {
  Transform& t = link.object->transform();
  const b2Vec2& p = link.body->GetPosition();
  float rotation = link.body->GetAngle() * kRadToDeg;
  if (!t.parent()) {
    // Without a parent, local and world pose are the same. Box2D has no z, so the object's own is
    // kept.
    t.SetLocalPosition({p.x, p.y, t.localPosition().z});
    t.SetLocalRotation(rotation);
    link.writtenPosition = {p.x, p.y};
    link.writtenRotation = rotation;
    return;
  }
  t.SetPose({p.x, p.y, t.position().z}, rotation);
  // Read back what the hierarchy makes of it, so rounding is not taken for a move.
  link.writtenPosition = t.position().xy();
  link.writtenRotation = t.rotation();
}

void PhysicsWorld::DeliverEvents() {
  auto& records = contacts_.records;
  for (size_t i = 0; i < records.size(); ++i) {
    if (records[i].trigger) {
      SendTrigger(i, true);
      SendTrigger(i, false);
    } else {
      SendContact(i, true);
      SendContact(i, false);
    }
  }
  records.clear();
}

// False once a handler destroyed one of the record's colliders (a scene replaced at once).
bool PhysicsWorld::StillThere(size_t index) const {
  const ContactRecord& r = contacts_.records[index];
  return r.a && r.b;
}

void PhysicsWorld::SendContact(size_t index, bool sideA) {
  const ContactRecord& r = contacts_.records[index];
  if (!r.a || !r.b) return;
  Collider* self = sideA ? r.a : r.b;
  Collider* other = sideA ? r.b : r.a;
  float sign = sideA ? 1.0f : -1.0f;
  Contact c;
  c.collider = self;
  c.otherCollider = other;
  c.otherObject = other->object().handle();
  c.otherBodyObject = other->bodyObject().handle();
  c.pointCount = r.pointCount;
  for (int i = 0; i < r.pointCount; ++i) {
    c.points[i] = FromB2(r.points[i]);
    c.normalImpulses[i] = r.normalImpulses[i];
  }
  // The record looks from a to b. With a at rest below and b falling at 3, a is told normal (0, 1)
  // and velocity (0, -3); b is told (0, -1) and (0, 3).
  c.normal = FromB2(r.normal) * sign;
  c.relativeVelocity = FromB2(r.relativeVelocity) * sign;
  SceneObject& owner = self->bodyObject();
  SceneObject& own = self->object();
  SendTo(owner, [&](Behaviour& b) { b.OnContactBegin(c); });
  // A collider on a child object is reported to the body's object first, then to its own; one on
  // the body object is reported once. The first round may have destroyed the collider and its
  // object, so own is not used until StillThere has passed.
  if (&own != &owner && StillThere(index)) SendTo(own, [&](Behaviour& b) { b.OnContactBegin(c); });
}

void PhysicsWorld::SendTrigger(size_t index, bool sideA) {
  const ContactRecord& r = contacts_.records[index];
  if (!r.a || !r.b) return;
  Collider* self = sideA ? r.a : r.b;
  Collider* other = sideA ? r.b : r.a;
  TriggerContact c;
  c.collider = self;
  c.otherCollider = other;
  c.otherObject = other->object().handle();
  c.otherBodyObject = other->bodyObject().handle();
  SceneObject& owner = self->bodyObject();
  SceneObject& own = self->object();
  SendTo(owner, [&](Behaviour& b) { b.OnTriggerBegin(c); });
  // The same two rounds as for a contact, with the same check between them.
  if (&own != &owner && StillThere(index)) SendTo(own, [&](Behaviour& b) { b.OnTriggerBegin(c); });
}

}  // namespace gh
