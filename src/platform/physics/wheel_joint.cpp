/*
 * Ties a wheel body to a chassis body with a Box2D wheel joint, made on creation or on going live
 * and destroyed on going out of use or on removal. The fields hold the wanted settings and outlast
 * the joint: a setter stores its value first, then passes it on if a joint exists, so a joint made
 * later starts from the latest values. Settings are bounded on their way into Box2D, not when a
 * setter stores them.
 */
#include "platform/physics/wheel_joint.h"

#include <box2d/b2_body.h>
#include <box2d/b2_wheel_joint.h>

#include "platform/core/world.h"
#include "platform/physics/convert.h"
#include "platform/physics/physics_limits.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/text/log.h"

namespace gh {

GH_COMPONENT(WheelJoint);

namespace {
// The limit is in degrees, so it applies before the conversion; within it, 180 degrees per second
// becomes about 3.14 radians per second.
float MotorSpeedInRadians(float degreesPerSecond) {
  return Bounded(degreesPerSecond, -kMaxMotorSpeed, kMaxMotorSpeed) * kDegToRad;
}
}  // namespace

WheelJoint::WheelJoint() = default;
WheelJoint::~WheelJoint() = default;

void WheelJoint::Describe(FieldBuilder<WheelJoint>& b) {
  b.Field("connectedBody", &WheelJoint::connectedBody)
      .Field("anchor", &WheelJoint::anchor)
      .Within(-kMaxCoordinate, kMaxCoordinate)
      .Field("connectedAnchor", &WheelJoint::connectedAnchor)
      .Within(-kMaxCoordinate, kMaxCoordinate)
      .Field("axis", &WheelJoint::axis)
      .Within(-kMaxExtent, kMaxExtent)
      .Field("useMotor", &WheelJoint::useMotor_)
      .Field("motorSpeed", &WheelJoint::motorSpeed_)
      .Within(-kMaxMotorSpeed, kMaxMotorSpeed)
      .Field("maxMotorTorque", &WheelJoint::maxMotorTorque_)
      .Within(0, kMaxMotorTorque)
      .Field("frequency", &WheelJoint::frequency_)
      .Within(0, kMaxSpringFrequency)
      .Field("dampingRatio", &WheelJoint::dampingRatio_)
      .Within(0, kMaxSpringDampingRatio)
      .Field("collideConnected", &WheelJoint::collideConnected);
}

RigidBody* WheelJoint::chassisBody() const { return object().GetInParents<RigidBody>(); }

void WheelJoint::OnCreate() {
  physics_ = &world().System<PhysicsWorld>();
  physics_->AddJoint(*this);
  CreateJoint();
}

void WheelJoint::OnLiveChanged(bool live) {
  if (live)
    CreateJoint();
  else
    DestroyJoint();
}

void WheelJoint::OnRemove() {
  DestroyJoint();
  if (physics_) physics_->RemoveJoint(*this);
}

void WheelJoint::CreateJoint() {
  // OnCreate and OnLiveChanged may both ask for the joint; once one exists, a second is never
  // added. Before OnCreate there is no physics world to make it in.
  if (joint_ || !physics_) return;
  RigidBody* chassis = chassisBody();
  RigidBody* wheel = connectedBody.Get();
  if (!chassis || !wheel || chassis == wheel) {
    LogWarning("WheelJoint on '" + object().Path() +
               "' needs a RigidBody on its object or above and another as connectedBody");
    return;
  }
  // The joint definition needs both Box2D bodies, so they are asked for first. If either is still
  // missing, no joint is made, and a later OnLiveChanged(true) tries again.
  chassis->EnsureBody();
  wheel->EnsureBody();
  if (!chassis->body() || !wheel->body()) return;

  b2WheelJointDef def;
  def.bodyA = chassis->body();
  def.bodyB = wheel->body();
  def.localAnchorA = ToB2(BoundedReach(anchor));
  def.localAnchorB = ToB2(BoundedReach(connectedAnchor));
  b2Vec2 a = ToB2({Bounded(axis.x, -kMaxExtent, kMaxExtent), Bounded(axis.y, -kMaxExtent, kMaxExtent)});
  // Normalize scales in place and returns the old length: (3, 4) becomes (0.6, 0.8), while (0, 0)
  // returns 0 and falls back to straight up.
  def.localAxisA = a.Normalize() > 0 ? a : b2Vec2(0, 1);
  def.collideConnected = collideConnected;
  def.enableMotor = useMotor_;
  def.motorSpeed = MotorSpeedInRadians(motorSpeed_);
  def.maxMotorTorque = Bounded(maxMotorTorque_, 0, kMaxMotorTorque);
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  joint_ = static_cast<b2WheelJoint*>(physics_->box2d().CreateJoint(&def));
  // The spring is worked out from the joint's two bodies, so this has to follow the joint's
  // creation.
  UpdateSpring();
}

void WheelJoint::DestroyJoint() {
  // Clearing the pointer afterwards makes a second call harmless, as when OnRemove follows
  // OnLiveChanged(false), and lets CreateJoint build a new joint.
  if (joint_ && physics_) physics_->box2d().DestroyJoint(joint_);
  joint_ = nullptr;
}

void WheelJoint::UpdateSpring() {
  if (!joint_) return;
  const float frequency = Bounded(frequency_, 0, kMaxSpringFrequency);
  if (frequency > 0) {
    float stiffness = 0, damping = 0;
    // Box2D works from the reduced mass of the pair: 8 kg and 2 kg give 1.6 kg, so 4 Hz at ratio
    // 0.7 means about 1011 N/m and a damping of about 56 N s/m.
    b2LinearStiffness(stiffness, damping, frequency, Bounded(dampingRatio_, 0, kMaxSpringDampingRatio),
                      joint_->GetBodyA(), joint_->GetBodyB());
    joint_->SetStiffness(stiffness);
    joint_->SetDamping(damping);
    // An earlier frequency of 0 may have left the limit on, which would hold the spring still.
    joint_->EnableLimit(false);
  } else {
    // Box2D's wheel joint without a spring slides freely; the game means a solid axle.
    joint_->SetStiffness(0);
    joint_->SetDamping(0);
    joint_->SetLimits(0, 0);
    joint_->EnableLimit(true);
  }
  WakeBodies();
}

void WheelJoint::WakeBodies() {
  if (!joint_) return;
  // Box2D does not solve joints between sleeping bodies, so without this a new setting would wait
  // until something else woke them.
  joint_->GetBodyA()->SetAwake(true);
  joint_->GetBodyB()->SetAwake(true);
}

void WheelJoint::SetUseMotor(bool use) {
  useMotor_ = use;
  if (!joint_) return;
  joint_->EnableMotor(use);
  WakeBodies();
}

void WheelJoint::SetMotorSpeed(float degreesPerSecond) {
  motorSpeed_ = degreesPerSecond;
  if (!joint_) return;
  joint_->SetMotorSpeed(MotorSpeedInRadians(degreesPerSecond));
  WakeBodies();
}

void WheelJoint::SetMaxMotorTorque(float torque) {
  maxMotorTorque_ = torque;
  if (!joint_) return;
  joint_->SetMaxMotorTorque(Bounded(torque, 0, kMaxMotorTorque));
  WakeBodies();
}

void WheelJoint::SetFrequency(float hertz) {
  frequency_ = hertz;
  UpdateSpring();
}

void WheelJoint::SetDampingRatio(float ratio) {
  dampingRatio_ = ratio;
  UpdateSpring();
}

float WheelJoint::jointSpeed() const { return joint_ ? joint_->GetJointAngularSpeed() * kRadToDeg : 0; }

float WheelJoint::jointTranslation() const { return joint_ ? joint_->GetJointTranslation() : 0; }

float WheelJoint::springStiffness() const { return joint_ ? joint_->GetStiffness() : 0; }

float WheelJoint::motorTorque() const {
  // Box2D takes steps per second to turn the step's motor impulse into a torque: at 0.02 s a step,
  // 2 N m s reads as 100 N m.
  return joint_ ? joint_->GetMotorTorque(1.0f / world().time().fixedDeltaTime) : 0;
}

}  // namespace gh
