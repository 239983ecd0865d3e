/*
 * Drives one Box2D body from stored settings: the property setters keep the value as given and
 * bound it only where it is handed to Box2D, so the body can be dropped and made again from the
 * fields. EnsureBody makes the body or has the physics world bring it back, and ReleaseBody lets
 * it go. Changes to mass, centre, type or rotation lock end in ApplyMass, which lays the wanted
 * mass over what Box2D derives from densities. The link is shared with the physics world and the
 * colliders; its body pointer is null while no Box2D body exists, so calls on it are guarded.
 */
#include "platform/physics/rigid_body.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_joint.h>

#include <algorithm>

#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/convert.h"
#include "platform/physics/physics_limits.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/wheel_joint.h"

namespace gh {

GH_COMPONENT(RigidBody);

namespace {

// Each axis is bounded on its own, so a diagonal beyond the limit also changes direction: (2
// kMaxSpeed, kMaxSpeed) becomes (kMaxSpeed, kMaxSpeed).
Vec2 BoundedVelocity(Vec2 v) {
  return {Bounded(v.x, -kMaxSpeed, kMaxSpeed), Bounded(v.y, -kMaxSpeed, kMaxSpeed)};
}
Vec2 BoundedForce(Vec2 f) {
  return {Bounded(f.x, -kMaxForce, kMaxForce), Bounded(f.y, -kMaxForce, kMaxForce)};
}

b2BodyType ToB2Type(BodyType t) {
  switch (t) {
    case BodyType::Kinematic:
      return b2_kinematicBody;
    case BodyType::Static:
      return b2_staticBody;
    default:
      return b2_dynamicBody;
  }
}

}  // namespace

RigidBody::RigidBody() = default;

// A joint may have made the body of an object that never became live; such a
// component gets no removal hook, so its body goes here.
RigidBody::~RigidBody() { ReleaseBody(); }

void RigidBody::Describe(FieldBuilder<RigidBody>& b) {
  b.Field("bodyType", &RigidBody::bodyType_)
      .Field("mass", &RigidBody::mass_)
      .Within(0, kMaxMass)
      .Field("gravityScale", &RigidBody::gravityScale_)
      .Within(-kMaxGravityScale, kMaxGravityScale)
      .Field("linearDamping", &RigidBody::linearDamping_)
      .Within(0, kMaxDamping)
      .Field("angularDamping", &RigidBody::angularDamping_)
      .Within(0, kMaxDamping)
      .Field("fixedRotation", &RigidBody::fixedRotation_)
      .Field("bullet", &RigidBody::bullet_)
      .Field("startAsleep", &RigidBody::startAsleep_);
}

void RigidBody::OnCreate() {
  EnsureBody();
  if (!link_.body) return;
  physics_->BodyLiveChanged(link_, true);
  // Colliders made before this body (a lone static one, or one on an
  // ancestor's body) now belong here.
  AdoptColliders(object());
}

void RigidBody::OnLiveChanged(bool live) {
  if (physics_) physics_->BodyLiveChanged(link_, live);
}

void RigidBody::OnRemove() { ReleaseBody(); }

// Reached from both OnRemove and the destructor, so it can run twice for one component; the second
// time the collider list is already empty.
void RigidBody::ReleaseBody() {
  // Colliders on this object and below go with it; they must not touch the body after.
  for (Collider* c : link_.colliders) c->ForgetBody();
  link_.colliders.clear();
  link_.childColliders = 0;
  if (physics_) physics_->DestroyBody(link_);
}

// Drops the pointers without calling into the world, so a later ReleaseBody finds physics_ null
// and skips DestroyBody.
void RigidBody::ForgetWorld() {
  link_.body = nullptr;
  physics_ = nullptr;
}

void RigidBody::EnsureBody() {
  if (link_.body) return;
  if (!physics_) physics_ = &world().System<PhysicsWorld>();
  // A link that is listed but has no body was taken out of the Box2D world; it is brought back
  // instead of being created and indexed a second time.
  if (link_.index != BodyLink::kUnlisted) return physics_->BringBack(link_, object().live());
  link_.object = &object();
  link_.rigidBody = this;
  b2BodyDef def = BodyDef();
  def.awake = !startAsleep_;
  if (startAsleep_) physics_->PlaceAsleep(link_);
  physics_->CreateBody(link_, def);
  ApplyMass();
}

// Must run while the body still exists, because the getters read Box2D only then; BodyDef later
// hands the stored values to the new body.
void RigidBody::KeepMotion() {
  startVelocity_ = velocity();
  startAngularVelocity_ = angularVelocity();
}

void RigidBody::RemakeBody(bool enabled) {
  b2BodyDef def = BodyDef();
  def.enabled = enabled;
  physics_->RemakeBody(link_, def);
  // Fixtures need the new body, and ApplyMass needs the finished fixtures to find their centre and
  // inertia, so this order matters.
  for (Collider* c : link_.colliders) c->BuildFixtures();
  ApplyMass();
}

b2BodyDef RigidBody::BodyDef() const {
  b2BodyDef def;
  def.type = ToB2Type(bodyType_);
  def.linearVelocity = ToB2(BoundedVelocity(startVelocity_));
  def.angularVelocity = Bounded(startAngularVelocity_, -kMaxAngularSpeed, kMaxAngularSpeed) * kDegToRad;
  def.linearDamping = Bounded(linearDamping_, 0, kMaxDamping);
  def.angularDamping = Bounded(angularDamping_, 0, kMaxDamping);
  def.fixedRotation = fixedRotation_;
  def.bullet = bullet_;
  def.gravityScale = Bounded(gravityScale_, -kMaxGravityScale, kMaxGravityScale);
  def.enabled = object().live();
  // The pointer is stored as a Component, so code reading it back must cast to Component first and
  // only then to RigidBody.
  def.userData.pointer = reinterpret_cast<uintptr_t>(static_cast<const Component*>(this));
  return def;
}

// The walk stops at children with a RigidBody of their own, since the colliders from there down
// belong to that body. The object passed in is not tested, as it starts with this body's own.
void RigidBody::AdoptColliders(SceneObject& o) {
  for (size_t i = 0; i < o.components().size(); ++i) {
    auto* c = dynamic_cast<Collider*>(o.components()[i].get());
    if (c && c->created() && c->link_ != &link_) c->Rehome();
  }
  for (Transform* child : o.transform().children())
    if (!child->object().Get<RigidBody>()) AdoptColliders(child->object());
}

void RigidBody::ApplyMass() {
  b2Body* b = link_.body;
  if (!b || b->GetType() != b2_dynamicBody) return;
  // The shapes' own mass, centre and inertia (about the body origin) by density.
  float shapeMass = 0, shapeInertia = 0;
  b2Vec2 moment(0, 0);
  for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
    if (f->GetDensity() <= 0) continue;
    b2MassData m;
    f->GetMassData(&m);
    shapeMass += m.mass;
    moment += m.mass * m.center;
    shapeInertia += m.I;
  }
  // Two 1 kg shapes centred at x = 1 and x = 3, each with inertia 0.5 about its own centre, give
  // moment (4, 0), centre (2, 0) and inertia 11 about the origin, so 11 - 2 * 4 = 3 about the
  // centre.
  b2Vec2 shapeCenter = shapeMass > 0 ? (1.0f / shapeMass) * moment : b2Vec2(0, 0);
  float inertiaAboutCenter = shapeInertia - shapeMass * b2Dot(shapeCenter, shapeCenter);

  b2MassData md;
  md.mass = mass();
  md.center = hasCenterOfMass_ ? ToB2(BoundedReach(centerOfMass_)) : shapeCenter;
  float scaled = shapeMass > 0 ? std::max(inertiaAboutCenter, 0.0f) * (md.mass / shapeMass) : 0;
  // Box2D wants the inertia about the body origin and subtracts the centre's share itself. With
  // the shapes above and a mass of 4, scaled is 3 * 4 / 2 = 6 and md.I is 6 + 4 * 4 = 22. A centre
  // set by hand changes only the second term, so the body turns as readily about it.
  md.I = scaled + md.mass * b2Dot(md.center, md.center);
  // Box2D asserts that the inertia left about the centre is positive; it
  // computes it exactly like this, so refuse a value that rounds away.
  auto leftAboutCenter = [&] { return md.I - md.mass * b2Dot(md.center, md.center); };
  // A scaled inertia of 0.0001 with 1000 kg centred 10 m out is lost in the float sum 100000,
  // leaving 0. The negated tests also catch NaN.
  if (!(scaled > 0) || !(leftAboutCenter() > 0)) md.I = 0;
  // Box2D reads an inertia of 0 as one that nothing can turn. A weightless
  // body without shapes (a hidden wheel) turns like its mass spread
  // kMinGyration from its centre instead, so a joint to it cannot hold its
  // partner's rotation.
  if (md.I == 0 && md.mass <= kMinMass) {
    // With the centre at the origin this is 1e-4 * 0.01 = 1e-6; a centre far enough out can still
    // round it away, and then 0 stands.
    md.I = md.mass * (kMinGyration * kMinGyration + b2Dot(md.center, md.center));
    if (!(leftAboutCenter() > 0)) md.I = 0;
  }
  b->SetMassData(&md);

  // Suspension springs are tuned to the masses they carry.
  for (b2JointEdge* e = b->GetJointList(); e; e = e->next)
    if (e->joint->GetType() == e_wheelJoint)
      if (auto* joint = reinterpret_cast<WheelJoint*>(e->joint->GetUserData().pointer)) joint->UpdateSpring();
}

void RigidBody::SetBodyType(BodyType type) {
  bodyType_ = type;
  if (!link_.body) return;
  link_.body->SetType(ToB2Type(type));
  // Box2D recomputes the mass from densities on a type change, so the set mass is put back; for a
  // static or kinematic body this returns at once.
  ApplyMass();
}

// Zero, negative and NaN masses all fail the comparison and give kMinMass.
float RigidBody::mass() const { return mass_ > kMinMass ? std::min(mass_, kMaxMass) : kMinMass; }

void RigidBody::SetMass(float kg) {
  mass_ = kg;
  ApplyMass();
}

void RigidBody::SetGravityScale(float scale) {
  gravityScale_ = scale;
  if (!link_.body) return;
  link_.body->SetGravityScale(Bounded(scale, -kMaxGravityScale, kMaxGravityScale));
  // A sleeping body is not integrated, so without this it would hang on under its old gravity.
  link_.body->SetAwake(true);
}

void RigidBody::SetLinearDamping(float damping) {
  linearDamping_ = damping;
  if (link_.body) link_.body->SetLinearDamping(Bounded(damping, 0, kMaxDamping));
}

void RigidBody::SetAngularDamping(float damping) {
  angularDamping_ = damping;
  if (link_.body) link_.body->SetAngularDamping(Bounded(damping, 0, kMaxDamping));
}

void RigidBody::SetFixedRotation(bool fixed) {
  fixedRotation_ = fixed;
  if (!link_.body) return;
  link_.body->SetFixedRotation(fixed);  // resets the mass from densities
  ApplyMass();
}

void RigidBody::SetBullet(bool bullet) {
  bullet_ = bullet;
  if (link_.body) link_.body->SetBullet(bullet);
}

Vec2 RigidBody::velocity() const {
  return link_.body ? FromB2(link_.body->GetLinearVelocity()) : startVelocity_;
}

void RigidBody::SetVelocity(Vec2 v) {
  startVelocity_ = v;
  // Box2D wakes the body for a velocity other than zero; setting zero leaves a sleeping one
  // asleep.
  if (link_.body) link_.body->SetLinearVelocity(ToB2(BoundedVelocity(v)));
}

float RigidBody::angularVelocity() const {
  return link_.body ? link_.body->GetAngularVelocity() * kRadToDeg : startAngularVelocity_;
}

void RigidBody::SetAngularVelocity(float degreesPerSecond) {
  startAngularVelocity_ = degreesPerSecond;
  if (link_.body)
    link_.body->SetAngularVelocity(Bounded(degreesPerSecond, -kMaxAngularSpeed, kMaxAngularSpeed) *
                                   kDegToRad);
}

Vec2 RigidBody::PointVelocity(Vec2 worldPoint) const {
  // Without a body the start spin is left out, so every point gets the same velocity.
  if (!link_.body) return startVelocity_;
  return FromB2(link_.body->GetLinearVelocityFromWorldPoint(ToB2(worldPoint)));
}

void RigidBody::AddForce(Vec2 force) {
  if (link_.body) link_.body->ApplyForceToCenter(ToB2(BoundedForce(force)), true);
}

void RigidBody::AddForceAtPosition(Vec2 force, Vec2 worldPoint) {
  if (link_.body) link_.body->ApplyForce(ToB2(BoundedForce(force)), ToB2(BoundedReach(worldPoint)), true);
}

void RigidBody::AddTorque(float torque) {
  if (link_.body) link_.body->ApplyTorque(Bounded(torque, -kMaxForce, kMaxForce), true);
}

void RigidBody::AddImpulse(Vec2 impulse) {
  // Impulses share the bound of forces, so kMaxForce counts N s here.
  if (link_.body) link_.body->ApplyLinearImpulseToCenter(ToB2(BoundedForce(impulse)), true);
}

void RigidBody::AddImpulseAtPosition(Vec2 impulse, Vec2 worldPoint) {
  if (link_.body)
    link_.body->ApplyLinearImpulse(ToB2(BoundedForce(impulse)), ToB2(BoundedReach(worldPoint)), true);
}

Vec2 RigidBody::centerOfMass() const {
  if (link_.body) return FromB2(link_.body->GetLocalCenter());
  // The shapes' own centre is known only through the body, so until then it reads as the origin
  // unless one was set.
  return hasCenterOfMass_ ? centerOfMass_ : Vec2{};
}

void RigidBody::SetCenterOfMass(Vec2 local) {
  hasCenterOfMass_ = true;
  centerOfMass_ = local;
  ApplyMass();
}

void RigidBody::ResetCenterOfMass() {
  hasCenterOfMass_ = false;
  ApplyMass();
}

Vec2 RigidBody::worldCenterOfMass() const {
  if (link_.body) return FromB2(link_.body->GetWorldCenter());
  const Transform& t = transform();
  return t.position().xy() + Rotate(centerOfMass(), t.rotation());
}

bool RigidBody::awake() const { return link_.body && link_.body->IsAwake(); }

void RigidBody::WakeUp() {
  if (link_.body) link_.body->SetAwake(true);
}

}  // namespace gh
