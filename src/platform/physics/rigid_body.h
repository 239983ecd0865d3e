#pragma once
// A body simulated by Box2D in world space, wherever its object sits in the
// hierarchy; its pose is written to the object's transform after each step,
// and game code moving the transform teleports it. Units are Box2D's (kg, m,
// s, N, N m); angles and angular speeds are degrees, counter-clockwise.
//
// Until the body exists (its object not yet live), setters store their values
// and the body starts with them; forces and impulses given before are dropped.
#include "platform/core/scene_object.h"
#include "platform/physics/body_link.h"

class b2Body;
struct b2BodyDef;

namespace gh {

class PhysicsWorld;
class Collider;
class WheelJoint;

enum class BodyType : int { Dynamic = 0, Kinematic = 1, Static = 2 };

// Only the three known body types load from a scene file.
template <>
struct FieldTraits<BodyType> : PlainCopy<BodyType> {
  static void Read(const JsonValue& v, BodyType& out, LoadContext& ctx) {
    if (!v.is_number_integer() || v.get<int64_t>() < 0 || v.get<int64_t>() > 2)
      ctx.Fail("expected a body type: 0 dynamic, 1 kinematic or 2 static");
    out = static_cast<BodyType>(v.get<int>());
  }
  static DumpValue Write(BodyType v) { return static_cast<int>(v); }
};

class RigidBody : public Component {
 public:
  // Box2D resets a mass of 0 to 1 kg; a massless part gets this instead.
  static constexpr float kMinMass = 1e-4f;
  // A weightless body whose shapes give no rotational inertia turns like its
  // mass spread this far from its centre (m).
  static constexpr float kMinGyration = 0.1f;

  RigidBody();
  ~RigidBody() override;
  static void Describe(FieldBuilder<RigidBody>& b);

  BodyType bodyType() const { return bodyType_; }
  void SetBodyType(BodyType type);
  // The whole body's mass; its colliders share it by area times density, and
  // the rotational inertia follows their shapes scaled to this mass.
  float mass() const;
  void SetMass(float kg);
  float gravityScale() const { return gravityScale_; }
  void SetGravityScale(float scale);
  float linearDamping() const { return linearDamping_; }
  void SetLinearDamping(float damping);
  float angularDamping() const { return angularDamping_; }
  void SetAngularDamping(float damping);
  bool fixedRotation() const { return fixedRotation_; }
  void SetFixedRotation(bool fixed);
  bool bullet() const { return bullet_; }  // continuous collision against other moving bodies
  void SetBullet(bool bullet);
  // For a body placed at rest: it starts asleep, so it settles nothing and
  // wakes nothing it touches until something moving touches it. Read when
  // the body is first made.
  bool startAsleep() const { return startAsleep_; }
  void SetStartAsleep(bool asleep) { startAsleep_ = asleep; }

  Vec2 velocity() const;  // m/s of the centre of mass
  void SetVelocity(Vec2 v);
  float angularVelocity() const;  // degrees/s
  void SetAngularVelocity(float degreesPerSecond);
  Vec2 PointVelocity(Vec2 worldPoint) const;

  // Forces act during the coming step only; call them from OnPhysicsStep.
  void AddForce(Vec2 force);  // at the centre of mass, N
  void AddForceAtPosition(Vec2 force, Vec2 worldPoint);
  void AddTorque(float torque);   // N m, positive counter-clockwise
  void AddImpulse(Vec2 impulse);  // at the centre of mass, N s
  void AddImpulseAtPosition(Vec2 impulse, Vec2 worldPoint);

  // In the body's local frame (the object's, without its scale).
  Vec2 centerOfMass() const;
  void SetCenterOfMass(Vec2 local);  // replaces the one the shapes give
  void ResetCenterOfMass();          // back to the shapes' own
  Vec2 worldCenterOfMass() const;

  bool awake() const;
  void WakeUp();
  // Takes part in the simulation: live, and not set aside by the physics
  // world (far from its focus, or at scale 0).
  bool simulated() const { return link_.body && link_.rest == BodyRest::None; }

  b2Body* body() const { return link_.body; }

  void OnCreate() override;
  void OnLiveChanged(bool live) override;
  void OnRemove() override;

 private:
  friend class Collider;
  friend class PhysicsWorld;
  friend class WheelJoint;

  // Colliders and joints may need the body before this component's own
  // creation hook; a body out of the Box2D world comes back for them.
  void EnsureBody();
  b2BodyDef BodyDef() const;
  void KeepMotion();  // the body leaves the Box2D world: its motion waits here
  void RemakeBody(bool enabled);
  // Spreads mass_ over the fixtures by density and area (Box2D recomputes
  // mass from densities whenever fixtures change, so this runs after each change).
  void ApplyMass();
  void AdoptColliders(SceneObject& o);
  void ReleaseBody();
  void ForgetWorld();

  BodyType bodyType_ = BodyType::Dynamic;
  float mass_ = 1;
  float gravityScale_ = 1;
  float linearDamping_ = 0;
  float angularDamping_ = 0.05f;
  bool fixedRotation_ = false;
  bool bullet_ = false;
  bool startAsleep_ = false;

  Vec2 startVelocity_;
  float startAngularVelocity_ = 0;
  bool hasCenterOfMass_ = false;
  Vec2 centerOfMass_;

  PhysicsWorld* physics_ = nullptr;
  BodyLink link_;
};

}  // namespace gh
