/*
 * Puts a collider's shapes on a Box2D body and keeps them matched to the object through creation,
 * live changes and removal. Attach picks the body and sets link_, through which the other methods
 * reach it; Detach undoes that. BuildFixtures destroys the old fixtures, works out the frame and
 * calls CreateShapes, which passes each shape to AddFixture. Attach, Detach, Rebuild and a live
 * change on a descendant object then have the RigidBody apply its mass.
 */
#include "platform/physics/collider.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/world.h"
#include "platform/physics/body_link.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/text/log.h"

namespace gh {

Collider::Collider() = default;
Collider::~Collider() = default;

RigidBody* Collider::attachedRigidBody() const { return link_ ? link_->rigidBody : nullptr; }

SceneObject& Collider::bodyObject() const { return link_ ? *link_->object : object(); }

b2Body* Collider::body() const { return link_ ? link_->body : nullptr; }

void Collider::OnCreate() {
  physics_ = &world().System<PhysicsWorld>();
  Attach();
}

void Collider::OnLiveChanged(bool live) {
  if (!link_) return;
  if (OnBodyObject()) {
    // A RigidBody on this object enables and disables its body itself.
    if (ownLink_ && physics_) physics_->BodyLiveChanged(*ownLink_, live);
    return;
  }
  if (live)
    BuildFixtures();
  else
    DestroyFixtures();
  UpdateBodyMass();
}

void Collider::OnRemove() {
  Detach();
  // Contacts from the last step may still await delivery, so their pointers to this collider are
  // cleared.
  if (physics_) physics_->ForgetCollider(*this);
}

void Collider::Rebuild() {
  if (!link_) return;
  BuildFixtures();
  UpdateBodyMass();
}

void Collider::Attach() {
  if (!physics_) return;
  if (RigidBody* rb = object().GetInParents<RigidBody>()) {
    rb->EnsureBody();
    link_ = &rb->link_;
  } else {
    ownLink_ = std::make_unique<BodyLink>();
    ownLink_->object = &object();
    physics_->CreateBody(*ownLink_, OwnBodyDef(object().live()));
    link_ = ownLink_.get();
  }
  if (!link_->body) {
    // With link_ null, Detach, Rebuild and OnLiveChanged return at once.
    link_ = nullptr;
    return;
  }
  link_->colliders.push_back(this);
  if (!OnBodyObject()) ++link_->childColliders;
  BuildFixtures();
  UpdateBodyMass();
}

void Collider::Detach() {
  if (!link_) return;
  DestroyFixtures();
  std::erase(link_->colliders, this);
  // OnBodyObject reads link_, so this and the RigidBody lookup come before link_ is cleared.
  if (!OnBodyObject()) --link_->childColliders;
  RigidBody* rb = link_->rigidBody;
  link_ = nullptr;
  if (ownLink_) {
    // PhysicsWorld lists the BodyLink by address, so it is unlisted before being freed.
    if (physics_) physics_->DestroyBody(*ownLink_);
    ownLink_.reset();
  } else if (rb) {
    rb->ApplyMass();
  }
}

b2BodyDef Collider::OwnBodyDef(bool enabled) const {
  b2BodyDef def;
  def.type = b2_staticBody;
  def.enabled = enabled;
  def.userData.pointer = reinterpret_cast<uintptr_t>(static_cast<const Component*>(this));
  return def;
}

void Collider::RemakeOwnBody(bool enabled) {
  physics_->RemakeBody(*ownLink_, OwnBodyDef(enabled));
  BuildFixtures();
}

void Collider::ForgetBody() {
  fixtures_.clear();
  link_ = nullptr;
}

bool Collider::OnBodyObject() const { return link_ && link_->object == &object(); }

// On the body's own object, liveness is handled by switching the whole body; a collider on a
// descendant must drop its shapes itself.
bool Collider::WantsFixtures() const { return OnBodyObject() || object().live(); }

ShapeFrame Collider::CurrentFrame() const {
  return ComputeShapeFrame(object(), *link_->object, link_->object->transform().lossyScale());
}

void Collider::BuildFixtures() {
  DestroyFixtures();
  if (!link_->body) return;  // out of the Box2D world: built when it comes back
  // Kept even when no shapes follow, because CheckChildColliders compares against it and would
  // otherwise rebuild at each step.
  frame_ = CurrentFrame();
  if (!WantsFixtures() || frame_.Degenerate()) return;
  CreateShapes(frame_);
  // A new shape may no longer fit where the body slept; a body placed asleep
  // gets its first shapes where it was placed.
  if (!physics_->PlacedAsleepNow(*link_)) link_->body->SetAwake(true);
}

void Collider::DestroyFixtures() {
  if (link_ && link_->body && !fixtures_.empty()) {
    // Contacts go with the fixtures, so the neighbours are woken while the contact list still
    // names them.
    PhysicsWorld::WakeTouching(*link_->body);
    for (b2Fixture* f : fixtures_) link_->body->DestroyFixture(f);
  }
  fixtures_.clear();
}

namespace {

// Whether every part of the shape lies within reach of its body's origin, so
// that Box2D's bounding boxes and their squared sizes stay finite.
bool WithinReach(const b2Shape& shape) {
  b2Transform identity;
  identity.SetIdentity();
  for (int32 i = 0; i < shape.GetChildCount(); ++i) {
    b2AABB box;
    shape.ComputeAABB(&box, identity, i);
    // The negated comparison also rejects NaN.
    for (float v : {box.lowerBound.x, box.lowerBound.y, box.upperBound.x, box.upperBound.y})
      if (!(std::fabs(v) <= kMaxBodyReach)) return false;
  }
  return true;
}

}  // namespace

void Collider::AddFixture(const b2Shape& shape) {
  if (!WithinReach(shape)) {
    // exchange returns the old flag, so each collider warns once however often it is rebuilt.
    if (!std::exchange(warnedOutOfReach_, true))
      LogWarning(type().name + " on '" + object().Path() + "' has no shape: it reaches more than " +
                 std::to_string(static_cast<long long>(kMaxBodyReach)) + " units from its body");
    return;
  }
  b2FixtureDef def;
  def.shape = &shape;
  def.friction = Bounded(friction, 0, kMaxFriction);
  def.restitution = Bounded(bounciness, 0, 1);
  def.density = Bounded(density, 0, kMaxDensity);
  def.isSensor = isTrigger;
  // Box2D makes fixtures sharing a positive group collide whatever their layers, so 3 becomes 0,
  // while -3 stays and keeps the pair apart.
  def.filter.groupIndex = collisionGroup < 0 ? collisionGroup : 0;
  def.filter.categoryBits = collisionLayers;
  def.filter.maskBits = touchesLayers;
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  fixtures_.push_back(link_->body->CreateFixture(&def));
}

void Collider::UpdateBodyMass() const {
  if (link_ && link_->rigidBody) link_->rigidBody->ApplyMass();
}

}  // namespace gh
