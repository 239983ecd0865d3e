/*
 * Runs a Box2D world in step with the scene. FixedStep is the main path: poses and scales changed
 * by game code go into Box2D, the world steps while the contact recorder listens, moved bodies are
 * written back to their objects, and the recorded events go to behaviours. Each body has a
 * BodyLink, held in links_ and, according to its rest state, in the simulated, far or hidden list.
 * Loops over simulated_ use link->body unchecked, so a body leaving Box2D must leave that list as
 * well.
 */
#include "platform/physics/physics_world.h"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_joint.h>
#include <box2d/b2_wheel_joint.h>

#include <algorithm>
#include <cmath>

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
  for (size_t i = 0; i < components.size(); ++i) {
    if (!o.live() || o.removed()) return;
    Component& c = *components[i];
    if (c.type().isBehaviour && c.created()) send(static_cast<Behaviour&>(c));
  }
}

}  // namespace

PhysicsWorld::PhysicsWorld(World&) : box2d_(MakeBox2D(b2Vec2(0, -9.81f))) { contacts_.records.reserve(64); }

std::unique_ptr<b2World> PhysicsWorld::MakeBox2D(b2Vec2 gravity) {
  auto w = std::make_unique<b2World>(gravity);
  // Both listeners belong to this object, not to the b2World, so a replacement world reports
  // nothing until they are set on it again.
  w->SetContactListener(&contacts_);
  w->SetDestructionListener(&jointGoodbye_);
  return w;
}

PhysicsWorld::~PhysicsWorld() {
  // Components outliving this system must not reach into it either.
  for (BodyLink* link : links_) {
    for (Collider* c : link->colliders) c->physics_ = nullptr;
    if (link->rigidBody) link->rigidBody->ForgetWorld();
  }
  // Like the loop above, this must run before DropAll, which empties links_ and joints_.
  for (WheelJoint* j : joints_) j->physics_ = nullptr;
  DropAll();
}

// Components outliving the Box2D world must not reach into it.
void PhysicsWorld::DropAll() {
  for (BodyLink* link : links_) {
    for (Collider* c : link->colliders) c->fixtures_.clear();
    link->body = nullptr;
    // With its index unlisted, a link passed later to DestroyBody or BodyLiveChanged is ignored,
    // so components may be torn down after the world is gone.
    link->index = link->simulatedIndex = link->restIndex = BodyLink::kUnlisted;
    link->rest = BodyRest::None;
  }
  for (WheelJoint* j : joints_) j->joint_ = nullptr;
  links_.clear();
  simulated_.clear();
  far_.clear();
  hidden_.clear();
  toHide_.clear();
  joints_.clear();
  contacts_.records.clear();
}

void PhysicsWorld::SceneUnloading(bool keepAliveGoesToo) {
  if (!keepAliveGoesToo)
    for (BodyLink* link : links_) {
      // keepAlive is read from the topmost ancestor, so a body deep in a hierarchy follows its
      // root.
      const SceneObject* root = link->object;
      while (root->parent()) root = root->parent();
      if (root->keepAlive()) return;  // its body must live on: bodies go one by one
    }
  // Read before the old world goes, so a gravity set at run time carries over to the new one.
  b2Vec2 gravity = box2d_->GetGravity();
  DropAll();
  box2d_ = MakeBox2D(gravity);
}

Vec2 PhysicsWorld::gravity() const { return FromB2(box2d_->GetGravity()); }

void PhysicsWorld::SetGravity(Vec2 g) {
  box2d_->SetGravity(ToB2(g));
  // Box2D does not apply gravity to sleeping bodies, so they would hang where they are under the
  // new value.
  for (BodyLink* link : simulated_) link->body->SetAwake(true);
}

namespace {
bool Degenerate(Vec3 scale) { return scale.x == 0 || scale.y == 0; }

// Removes in constant time by moving the last link into the gap, so the list's order is not kept.
// Of four links, removing the one at 1 moves the one at 3 there and sets its index to 1. When the
// link is itself the last, its index is briefly rewritten to its own place, which is why marking
// it unlisted comes at the end.
template <class List>
void Unlist(List& list, BodyLink& link, size_t BodyLink::*index) {
  size_t i = link.*index;
  if (i == BodyLink::kUnlisted) return;
  BodyLink* last = list.back();
  list[i] = last;
  last->*index = i;
  list.pop_back();
  link.*index = BodyLink::kUnlisted;
}

template <class List>
void Enlist(List& list, BodyLink& link, size_t BodyLink::*index) {
  if (link.*index != BodyLink::kUnlisted) return;
  link.*index = list.size();
  list.push_back(&link);
}
}  // namespace

// far_ and hidden_ share restIndex, so the link must leave its old list, while link.rest still
// names it, before it enters the new one. Disabled and SwitchedOff leave it in links_ alone.
void PhysicsWorld::SetRest(BodyLink& link, BodyRest rest) {
  if (link.rest == BodyRest::Far) Unlist(far_, link, &BodyLink::restIndex);
  if (link.rest == BodyRest::Hidden) Unlist(hidden_, link, &BodyLink::restIndex);
  link.rest = rest;
  if (rest == BodyRest::None)
    Enlist(simulated_, link, &BodyLink::simulatedIndex);
  else
    Unlist(simulated_, link, &BodyLink::simulatedIndex);
  if (rest == BodyRest::Far) Enlist(far_, link, &BodyLink::restIndex);
  if (rest == BodyRest::Hidden) Enlist(hidden_, link, &BodyLink::restIndex);
}

void PhysicsWorld::RemakeBody(BodyLink& link, b2BodyDef def) {
  const Transform& t = link.object->transform();
  Vec3 p = t.position();
  float rotation = t.rotation();
  def.position = ToB2(BoundedReach(p.xy()));
  def.angle = BoundedAngle(rotation * kDegToRad);
  link.body = box2d_->CreateBody(&def);
  // The object's own pose is remembered, not the bounded one given to Box2D; otherwise SyncLink
  // would take the difference for a move by game code.
  link.writtenPosition = p.xy();
  link.writtenRotation = rotation;
  link.builtScale = t.lossyScale();
  SetRest(link, def.enabled ? BodyRest::None : BodyRest::Disabled);
}

// The lists keep the link's address, so it must stay in place until DestroyBody.
void PhysicsWorld::CreateBody(BodyLink& link, b2BodyDef def) {
  link.index = links_.size();
  links_.push_back(&link);
  RemakeBody(link, def);
  // Hiding at scale 0 is for RigidBodies; a lone collider's static body stays simulated and merely
  // has no shapes.
  if (def.enabled && link.rigidBody && Degenerate(link.builtScale)) Hide(link);
}

void PhysicsWorld::DestroyBody(BodyLink& link) {
  if (link.index == BodyLink::kUnlisted) return;
  SetRest(link, BodyRest::Disabled);  // off every list but the first
  Unlist(links_, link, &BodyLink::index);
  std::erase(toHide_, &link);
  if (!link.body) return;
  // Must come before the body is destroyed, since its contact list is how the neighbours are
  // found.
  WakeTouching(*link.body);
  box2d_->DestroyBody(link.body);
  link.body = nullptr;
}

// Switches a body off or on with its object. One without joints is taken out of Box2D and made
// again later; one with joints is merely disabled, because Box2D destroys a body's joints along
// with it.
void PhysicsWorld::BodyLiveChanged(BodyLink& link, bool live) {
  if (link.index == BodyLink::kUnlisted) return;
  if (!live) {
    if (link.rest == BodyRest::SwitchedOff || link.rest == BodyRest::Disabled) return;
    // Recording the new reason takes the link off far_, so CheckReach cannot bring back a body
    // whose object is not live.
    if (!link.body) return SetRest(link, BodyRest::SwitchedOff);  // was far
    if (!link.body->GetJointList()) return TakeOut(link, BodyRest::SwitchedOff);
    WakeTouching(*link.body);
    link.body->SetEnabled(false);
    return SetRest(link, BodyRest::Disabled);
  }
  if (link.rest == BodyRest::SwitchedOff) return BringBack(link, true);
  if (link.rest != BodyRest::Disabled) return;
  link.body->SetEnabled(true);
  SetRest(link, BodyRest::None);
  // The scale may have become 0 while the body was disabled, when SyncTransforms did not look at
  // it. A changed pose needs nothing here: SyncLink finds it at the next step.
  if (link.rigidBody && Degenerate(link.object->transform().lossyScale())) Hide(link);
}

void PhysicsWorld::TakeOut(BodyLink& link, BodyRest why) {
  b2Body* b = link.body;
  if (!b) return SetRest(link, why);
  // The sleep state, the motion and the contact list are all read before DestroyBody, and the
  // colliders forget their fixtures because Box2D frees these with the body.
  link.awakeWhenTakenOut = b->IsAwake();
  if (link.rigidBody) link.rigidBody->KeepMotion();
  for (Collider* c : link.colliders) c->fixtures_.clear();
  // A sleeping body leaving for its distance wakes nothing that rests on it
  // (Box2D would): what sleeps beside it leaves too, or waits asleep until touched.
  sleepingNeighbours_.clear();
  if (why != BodyRest::Far || link.awakeWhenTakenOut)
    WakeTouching(*b);
  else
    for (b2ContactEdge* e = b->GetContactList(); e; e = e->next)
      if (!e->other->IsAwake()) sleepingNeighbours_.push_back(e->other);
  box2d_->DestroyBody(b);
  // Puts back to sleep just those neighbours that slept before; the list is empty unless a
  // sleeping body leaves for its distance.
  for (b2Body* neighbour : sleepingNeighbours_) neighbour->SetAwake(false);
  link.body = nullptr;
  SetRest(link, why);
}

void PhysicsWorld::BringBack(BodyLink& link, bool enabled) {
  // Put elsewhere by game code while it was out, it no longer rests where it slept.
  const Transform& t = link.object->transform();
  // Must be worked out before the body is remade, because RemakeBody overwrites the written pose
  // with the present one.
  const bool moved = !(t.position().xy() == link.writtenPosition) || t.rotation() != link.writtenRotation;
  if (link.rigidBody)
    link.rigidBody->RemakeBody(enabled);
  else if (!link.colliders.empty())
    link.colliders.front()->RemakeOwnBody(enabled);
  if (link.body && !link.awakeWhenTakenOut && !moved) link.body->SetAwake(false);
}

// Disables the body instead of destroying it, so its joints survive. The contacts end with that,
// hence the waking first.
void PhysicsWorld::Hide(BodyLink& link) {
  WakeTouching(*link.body);
  link.body->SetEnabled(false);
  SetRest(link, BodyRest::Hidden);
}

void PhysicsWorld::Reveal(BodyLink& link) {
  link.body->SetEnabled(true);
  SetRest(link, BodyRest::None);
  const Transform& t = link.object->transform();
  // The object may have moved while the body was hidden, so its present pose is applied first; a
  // wheel joint may then override it.
  link.body->SetTransform(ToB2(BoundedReach(t.position().xy())), BoundedAngle(t.rotation() * kDegToRad));
  link.builtScale = t.lossyScale();
  for (Collider* c : link.colliders) c->BuildFixtures();
  if (link.rigidBody) link.rigidBody->ApplyMass();
  PlaceAtJointAnchor(link);
  link.body->SetAwake(true);
}

// A wheel shown again hangs where its joint holds it, moving with the chassis.
void PhysicsWorld::PlaceAtJointAnchor(BodyLink& link) {
  b2Body* b = link.body;
  for (b2JointEdge* e = b->GetJointList(); e; e = e->next) {
    // The wheel is body B of its joint. A chassis shown again is body A and so keeps its own pose.
    if (e->joint->GetType() != e_wheelJoint || e->joint->GetBodyB() != b) continue;
    auto* j = static_cast<b2WheelJoint*>(e->joint);
    const b2Body* chassis = j->GetBodyA();
    b2Vec2 anchor = chassis->GetWorldPoint(j->GetLocalAnchorA());
    b2Rot q(b->GetAngle());
    // Solves for the position that puts the wheel's local anchor on the chassis anchor. With the
    // anchor at (5, 2), a local anchor of (1, 0) and an angle of 90 degrees, the turned offset is
    // (0, 1) and the body goes to (5, 1).
    b->SetTransform(anchor - b2Mul(q, j->GetLocalAnchorB()), b->GetAngle());
    b->SetLinearVelocity(chassis->GetLinearVelocityFromWorldPoint(anchor));
    b->SetAngularVelocity(chassis->GetAngularVelocity());
    break;
  }
  // Done even when no joint was found, so the written pose agrees with the body and SyncLink sees
  // no move.
  WritePose(link);
}

void PhysicsWorld::RemoveJoint(WheelJoint& joint) { std::erase(joints_, &joint); }

void PhysicsWorld::ForgetJoint(b2Joint& joint) {
  // Clears the pointer alone; the WheelJoint stays in joints_ until RemoveJoint or DropAll.
  if (auto* j = reinterpret_cast<WheelJoint*>(joint.GetUserData().pointer)) j->joint_ = nullptr;
}

// Box2D also lists contacts whose bounding boxes merely overlap, so bodies close by may wake too.
void PhysicsWorld::WakeTouching(b2Body& body) {
  body.SetAwake(true);
  for (b2ContactEdge* e = body.GetContactList(); e; e = e->next) e->other->SetAwake(true);
}

// Wakes the sleeping neighbours that a moved static body presses on or leaves, and lets those it
// slides along sleep. With a normal of (0, 1), a move of (3, 1) gives 1 against half its length,
// 1.58, and wakes nothing; a move of (1, 1) gives 1 against 0.71 and wakes the neighbour.
void PhysicsWorld::WakePushed(b2Body& body, b2Vec2 move) {
  for (b2ContactEdge* e = body.GetContactList(); e; e = e->next) {
    if (e->other->IsAwake()) continue;
    b2Contact* c = e->contact;
    const b2Fixture* fa = c->GetFixtureA();
    const b2Fixture* fb = c->GetFixtureB();
    const b2Transform& xfA = fa->GetBody()->GetTransform();
    const b2Transform& xfB = fb->GetBody()->GetTransform();
    b2Manifold m;
    // The stored manifold dates from before the move, so the shapes are compared again at their
    // present poses.
    c->Evaluate(&m, xfA, xfB);
    b2WorldManifold wm;
    if (m.pointCount > 0)
      wm.Initialize(&m, xfA, fa->GetShape()->m_radius, xfB, fb->GetShape()->m_radius);
    else if (c->IsTouching())
      c->GetWorldManifold(&wm);  // they touched before the move
    else
      continue;
    // Moving mostly across the surface they share presses into it or leaves
    // it; moving mostly along it (within 60 degrees) does neither.
    if (std::fabs(b2Dot(wm.normal, move)) > 0.5f * move.Length()) e->other->SetAwake(true);
  }
}

void PhysicsWorld::ForgetCollider(const Collider& collider) {
  // Records are blanked, not erased, because DeliverEvents may be walking them by index. Both
  // sides go, as an event needs the two colliders.
  for (ContactRecord& r : contacts_.records)
    if (r.a == &collider || r.b == &collider) r.a = r.b = nullptr;
}

size_t PhysicsWorld::awakeBodyCount() const {
  size_t awake = 0;
  for (const BodyLink* link : simulated_)
    if (link->body->IsAwake() && link->body->GetType() != b2_staticBody) ++awake;
  return awake;
}

void PhysicsWorld::FixedStep(float dt) {
  SyncTransforms();
  contacts_.BeginStep();
  box2d_->Step(dt, velocityIterations, positionIterations);
  contacts_.EndStep();
  // Comes before delivery so that handlers read the poses this step produced.
  WriteBack();
  DeliverEvents();
}

// Brings Box2D up to date with the scene before a step. Hidden links are walked backwards because
// Reveal takes them off the list: the link that fills the gap has already been looked at.
void PhysicsWorld::SyncTransforms() {
  if (++steps_ % kFocusCheckSteps == 0) CheckReach();
  // A hidden body comes back once its object has a size again.
  for (size_t i = hidden_.size(); i-- > 0;)
    if (!Degenerate(hidden_[i]->object->transform().lossyScale())) Reveal(*hidden_[i]);
  // Only simulated bodies: one out of the simulation catches up with its
  // transform when it comes back.
  for (BodyLink* link : simulated_) SyncLink(*link);
  // Hide removes links from simulated_, so it waits until the loop over that list is done.
  for (BodyLink* link : toHide_) Hide(*link);
  toHide_.clear();
  // Rehome changes a body's collider list and may create or destroy bodies, so it cannot run while
  // CheckChildColliders walks that list.
  for (Collider* c : rehome_) c->Rehome();
  rehome_.clear();
}

void PhysicsWorld::CheckReach() {
  const SceneObject* focus = focus_.Get();
  // Without a focus, no body is taken out for its distance and none that is far comes back.
  if (!focus) return;
  const Vec2 c = focus->transform().position().xy();
  // The margin keeps a body at the border from going in and out. With a reach of 100 and a margin
  // of 10, it leaves beyond 100 and returns at 90 or nearer. Depth counts downwards only: no
  // height above the focus is too far.
  auto outOfReach = [&](Vec2 p, float margin) {
    return std::fabs(p.x - c.x) > focusReach - margin || p.y < c.y - (focusDepth - margin);
  };
  for (size_t i = 0; i < simulated_.size();) {
    BodyLink& link = *simulated_[i];
    const b2Body& b = *link.body;
    // Jointed bodies stay however far they are, since taking one out would destroy its joints.
    if (b.GetType() == b2_dynamicBody && !b.GetJointList() && outOfReach(FromB2(b.GetPosition()), 0)) {
      TakeOut(link, BodyRest::Far);  // the last one now stands at i
      continue;
    }
    ++i;
  }
  // A far link has no body, so its object's transform is measured. Walking backwards suits
  // BringBack, which takes links off far_.
  for (size_t i = far_.size(); i-- > 0;)
    if (!outOfReach(far_[i]->object->transform().position().xy(), kFocusMargin)) BringBack(*far_[i], true);
}

// A sleeping body on a scene root with its shapes on its own object, whose
// transform nobody touched: what it rested on may have moved or gone, but
// then that body woke it. The cheap test keeps resting bodies near free.
bool PhysicsWorld::RestsUntouched(const BodyLink& link) {
  const Transform& t = link.object->transform();
  if (link.body->IsAwake() || t.parent() || link.childColliders > 0) return false;
  // Without a parent the local pose is the world pose, and WritePose stored the very numbers it
  // set, so exact comparison holds.
  const Vec3 p = t.localPosition();
  return p.x == link.writtenPosition.x && p.y == link.writtenPosition.y &&
         t.localRotation() == link.writtenRotation && t.localScale() == link.builtScale;
}

void PhysicsWorld::SyncLink(BodyLink& link) {
  if (RestsUntouched(link)) {
    link.awakeBeforeStep = false;
    return;
  }
  const Transform& t = link.object->transform();
  Vec3 p = t.position();
  float rotation = t.rotation();
  if (p.x != link.writtenPosition.x || p.y != link.writtenPosition.y || rotation != link.writtenRotation) {
    // Moved by game code: teleport, keeping the velocity.
    b2Vec2 move = ToB2(p.xy() - link.writtenPosition);
    link.body->SetTransform(ToB2(BoundedReach(p.xy())), BoundedAngle(rotation * kDegToRad));
    // A static body that is moved a little at each step would otherwise keep everything resting on
    // it awake.
    if (link.body->GetType() == b2_staticBody)
      WakePushed(*link.body, move);
    else
      WakeTouching(*link.body);
    link.writtenPosition = p.xy();
    link.writtenRotation = rotation;
  }
  // Read after the teleport, which may have woken the body. WriteBack needs it for bodies that
  // fall asleep during the step.
  link.awakeBeforeStep = link.body->IsAwake();
  Vec3 scale = t.lossyScale();
  if (!(scale == link.builtScale)) {
    link.builtScale = scale;
    for (Collider* c : link.colliders) c->BuildFixtures();
    if (link.rigidBody) link.rigidBody->ApplyMass();
    if (link.rigidBody && Degenerate(scale)) toHide_.push_back(&link);
  } else if (link.childColliders > 0) {
    CheckChildColliders(link);
  }
}

void PhysicsWorld::CheckChildColliders(BodyLink& link) {
  bool rebuilt = false;
  for (Collider* c : link.colliders) {
    // A shape on the body's own object cannot shift relative to it, and a collider that is not
    // live has no shapes to refresh.
    if (c->OnBodyObject() || !c->object().live()) continue;
    ShapeFrame frame = ComputeShapeFrame(c->object(), *link.object, link.builtScale);
    // The collider's object is no longer under the body's object, so it has to look for a body
    // again.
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
  for (BodyLink* link : simulated_) {
    const b2Body* b = link->body;
    // A body that fell asleep in this step still moved in it.
    if (b->GetType() == b2_staticBody || !(b->IsAwake() || link->awakeBeforeStep)) continue;
    if (const SceneObject* parent = link->object->parent()) {
      int depth = 0;
      // Counts ancestors: an object directly under a root has depth 1, its child 2. Objects of
      // equal depth cannot contain one another, so their order does not matter.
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
    // Box2D knows no z, so the object keeps its own.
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
  // Side a hears of each event before side b. Both calls check the record again, since a handler
  // may have removed a collider in between.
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
  // The record is seen from a, so b gets both vectors reversed: a normal of (0, 1) reaches b as
  // (0, -1).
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
  c.normal = FromB2(r.normal) * sign;
  c.relativeVelocity = FromB2(r.relativeVelocity) * sign;
  // The body's object hears first, then the collider's own object if it is a different one; when
  // they are the same, it hears once.
  SceneObject& owner = self->bodyObject();
  SceneObject& own = self->object();
  SendTo(owner, [&](Behaviour& b) { b.OnContactBegin(c); });
  if (&own != &owner && StillThere(index)) SendTo(own, [&](Behaviour& b) { b.OnContactBegin(c); });
}

// Works like SendContact but carries no points or impulses, because Box2D computes none for
// sensors.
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
  if (&own != &owner && StillThere(index)) SendTo(own, [&](Behaviour& b) { b.OnTriggerBegin(c); });
}

}  // namespace gh
