#pragma once
// Look-ups and steppers the car tests share: one frame of exactly one physics
// step, the car's run-time state read through its dumped fields, its wheel
// joints and wheel objects by name, the dashboard's needles and read-outs,
// and a paced car whose chassis is held by hand so the speed indicator reads
// a chosen value.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "game/support/race_fixture.h"
#include "platform/core/type_registry.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/wheel_joint.h"
#include "platform/render/particle_system.h"
#include "platform/ui/text_label.h"
#include "race/game_manager.h"
#include "vehicle/car_controller.h"

namespace gh::test {

// The game's fixed physics step; a frame this long runs exactly one of them.
constexpr float kPhysicsStep = 0.02f;

inline void PhysicsFrame(RaceFixture& race) { race.world.Frame(kPhysicsStep); }
inline void PhysicsFrames(RaceFixture& race, int n) {
  for (int i = 0; i < n; ++i) PhysicsFrame(race);
}

// A private field of the car, read through the state it shows in dumps.
template <class T>
T CarState(const CarController& car, const char* field) {
  const FieldInfo* info = car.type().FindField(field);
  if (!info) throw std::runtime_error(std::string("the car shows no field ") + field);
  return info->Write(car).get<T>();
}

// Wheel set n (1 to 5): the scene names its joints FrontJoint_n / BackJoint_n
// and its wheel objects FrontWheel_n / BackWheel_n, all children of the car.
inline WheelJoint& Joint(RaceFixture& race, const char* side, int set) {
  SceneObject* o = race.carObject().FindChild(std::string(side) + "Joint_" + std::to_string(set));
  if (!o || !o->Get<WheelJoint>())
    throw std::runtime_error(std::string("no ") + side + " joint of set " + std::to_string(set));
  return *o->Get<WheelJoint>();
}
inline SceneObject& WheelObject(RaceFixture& race, const char* side, int set) {
  SceneObject* o = race.carObject().FindChild(std::string(side) + "Wheel_" + std::to_string(set));
  if (!o) throw std::runtime_error(std::string("no ") + side + " wheel of set " + std::to_string(set));
  return *o;
}

// The motor state of one joint, for readable comparisons.
struct Motor {
  bool use;
  float speed;
  float torque;
};
inline Motor MotorOf(const WheelJoint& j) { return {j.useMotor(), j.motorSpeed(), j.maxMotorTorque()}; }
inline void ExpectMotor(const WheelJoint& j, Motor want, const std::string& what) {
  EXPECT_EQ(j.useMotor(), want.use) << what;
  EXPECT_FLOAT_EQ(j.motorSpeed(), want.speed) << what;
  EXPECT_FLOAT_EQ(j.maxMotorTorque(), want.torque) << what;
}
constexpr Motor kLocked{true, 0, 10000};

inline SceneObject& Tagged(RaceFixture& race, const char* tag) {
  SceneObject* o = race.world.FindWithTag(tag);
  if (!o) throw std::runtime_error(std::string("no live object tagged ") + tag);
  return *o;
}
// A needle's absolute angle in degrees.
inline float Needle(RaceFixture& race, const char* tag) { return Tagged(race, tag).transform().rotation(); }
inline std::string LabelText(RaceFixture& race, const char* tag) {
  return Tagged(race, tag).Get<TextLabel>()->text();
}
inline float FlameRate(RaceFixture& race) {
  return race.world.FindByPath("Car/Boost/BoostFlame")->Get<ParticleSystem>()->emissionRate;
}
inline RigidBody& Chassis(RaceFixture& race) { return *race.carObject().Get<RigidBody>(); }

// Holds the chassis still in the physics engine and moves it by hand, so each
// physics step measures exactly the distance it is moved.
class PacedCar {
 public:
  // Takes one step to measure the last of the car's own motion.
  explicit PacedCar(RaceFixture& race) : race_(race) {
    Chassis(race).SetBodyType(BodyType::Static);
    PhysicsFrame(race);
  }

  // One physics step in which the car covers the distance of the indicator
  // `speed` (twice the world units per second) along x.
  void Step(float speed) {
    Transform& t = race_.carObject().transform();
    Vec3 p = t.position();
    t.SetPosition({p.x + speed * kPhysicsStep / 2, p.y, p.z});
    PhysicsFrame(race_);
  }

 private:
  RaceFixture& race_;
};

}  // namespace gh::test
