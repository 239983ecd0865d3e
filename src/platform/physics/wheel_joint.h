#pragma once
// A wheel on a sprung axle: lives on the chassis object and hangs the
// connected wheel body at `anchor`, free to slide along `axis` against a
// spring and to turn, optionally driven by a motor.
//
// Motor speeds are degrees per second of the wheel relative to the chassis;
// negative is clockwise, which rolls a car toward +x.
#include "platform/core/scene_object.h"

class b2WheelJoint;

namespace gh {

class PhysicsWorld;
class RigidBody;

class WheelJoint : public Component {
 public:
  // Read when the joint is made (when its object is first live).
  Ref<RigidBody> connectedBody;  // the wheel
  Vec2 anchor;                   // in the chassis body's local frame
  Vec2 connectedAnchor;          // in the wheel body's local frame
  Vec2 axis{0, 1};               // suspension travel, in the chassis body's frame
  bool collideConnected = false;

  WheelJoint();
  ~WheelJoint() override;
  static void Describe(FieldBuilder<WheelJoint>& b);

  // These take effect at once and wake both bodies.
  bool useMotor() const { return useMotor_; }
  void SetUseMotor(bool use);
  float motorSpeed() const { return motorSpeed_; }  // degrees/s
  void SetMotorSpeed(float degreesPerSecond);
  float maxMotorTorque() const { return maxMotorTorque_; }  // N m
  void SetMaxMotorTorque(float torque);
  // Suspension stiffness as a frequency (Hz) and damping ratio, turned into a
  // spring for the two bodies' masses; a frequency of 0 makes the axle rigid.
  float frequency() const { return frequency_; }
  void SetFrequency(float hertz);
  float dampingRatio() const { return dampingRatio_; }
  void SetDampingRatio(float ratio);

  float jointSpeed() const;        // degrees/s of the wheel relative to the chassis
  float jointTranslation() const;  // m along the axis from the anchor
  float springStiffness() const;   // N/m the spring pushes back per metre squeezed; 0 without a spring
  float motorTorque() const;       // N m the motor applied in the last step

  // The chassis body: the RigidBody on this object or the nearest ancestor.
  RigidBody* chassisBody() const;
  b2WheelJoint* joint() const { return joint_; }

  void OnCreate() override;
  void OnLiveChanged(bool live) override;
  void OnRemove() override;

 private:
  friend class PhysicsWorld;
  friend class RigidBody;

  void CreateJoint();
  void DestroyJoint();
  void UpdateSpring();
  void WakeBodies();

  bool useMotor_ = false;
  float motorSpeed_ = 0;
  float maxMotorTorque_ = 10000;
  float frequency_ = 4;
  float dampingRatio_ = 0.7f;

  PhysicsWorld* physics_ = nullptr;
  b2WheelJoint* joint_ = nullptr;
};

}  // namespace gh
