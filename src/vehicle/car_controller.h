#pragma once
// The car: drive tuning, tanks, health and defense, ammunition, five wheel
// sets, attachments, and the dashboard and controls it binds. One class serves
// the race car and the garage's display car (`inGarage`).
// car_controller.cpp holds creation, loadout, driving and gauges; damage,
// end-of-race checks and the field list have files of their own.
#include <array>
#include <cmath>
#include <cstdint>

#include "platform/physics/contact.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/wheel_joint.h"
#include "platform/render/particle_system.h"
#include "platform/render/wind_zone.h"
#include "platform/ui/button.h"
#include "platform/ui/image_control.h"
#include "platform/ui/text_label.h"
#include "race/race_ending.h"

namespace gh {

class GameManager;
class PressButton;
class TurnButton;

class CarController : public Behaviour {
 public:
  static constexpr int kWheelSets = 5;

  // Limits and tuning.
  bool inGarage = false;
  float speed = 1500;            // wheel motor speed with the gas held, degrees per second
  float rotationSpeed = 160000;  // tilt torque per second of fixed step
  float maxSpeedIndicator = 200;
  float fuelVolume = 20;  // seconds of held gas at engine level 1
  float fuelMaxVolume = 300;
  float currentHealth = 100;
  float currentDefense = 100;
  int32_t currentBullet = 3;
  float boostVolume = 1;  // seconds of held boost
  float boostMaxVolume = 16;
  float boostMultiplier = 100;  // boost force along the car's forward axis
  float damageMultiplier = 7;
  ObjectHandle bulletPrefab;

  // Wheel sets 1..5: front, back, second front, second back. The second pair may be empty.
  Ref<WheelJoint> frontWheel[kWheelSets], backWheel[kWheelSets], frontWheel2[kWheelSets],
      backWheel2[kWheelSets];
  ObjectHandle frontWheelObject[kWheelSets], backWheelObject[kWheelSets], frontWheelObject2[kWheelSets],
      backWheelObject2[kWheelSets];

  Ref<RigidBody> rb;  // the chassis that takes the tilt torque
  ObjectHandle boostObject, gunObject, sawObject_1, sawObject_2;

  static void Describe(FieldBuilder<CarController>& f);

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
  void OnPhysicsStep() override;
  void OnContactBegin(const Contact& contact) override;

  // Loadout.
  void SetWheelType(int16_t wheelType);
  void SetEngine(int32_t engineLevel);
  void SetFuel(int32_t fuelLevel);
  void SetBoost(int32_t boostLevel);
  void SetCurrentDefense(float defense);
  void SetCurrentBullet(int32_t bullets);
  void ShowBoost();
  void HideBoost();
  void ShowGun();
  void HideGun();
  void ShowSaw(bool isTwo);
  void HideSaw();
  void SetInGarage(bool garage) { inGarage = garage; }

  // Driving.
  void Forward();
  void ForwardCancel();
  void Boost();
  void TurnUp() { turnUp = true; }
  void TurnUpCancel() { turnUp = false; }
  void TurnDown() { turnDown = true; }
  void TurnDownCancel() { turnDown = false; }
  void PauseCar();
  void ResetInactiveCountdown() { _inactiveCountdown = INACTIVE_COUNTDOWN; }

  // The roof gun (car_gun.cpp).
  void ThrowBullet();

  // Read by the race controller, the autopilot and tests.
  float currentSpeedIndicator_() const { return currentSpeedIndicator; }
  float fuelConsumeSqrt_() const { return fuelConsumeSqrt; }
  int16_t wheelType_() const { return wheelType; }
  bool outOfFuel() const { return isOutOfFuel; }
  bool engineBroken() const { return isEngineBroken; }
  bool upsideDown() const { return isUpsideDown; }
  // Out of fuel, broken or on its roof: the car can no longer drive.
  bool outOfService() const { return isOutOfFuel || isEngineBroken || isUpsideDown; }
  // What took the car out of service first; Unknown while it can drive.
  RaceEnding outOfServiceCause() const { return outOfServiceCause_; }
  // The chassis's angle from level, -180 to 180 degrees, counter-clockwise (nose up) positive.
  float ChassisPitch() const;
  // Whether the chassis points its roof at the ground.
  bool ChassisUpsideDown() const { return std::fabs(ChassisPitch()) > 90; }
  bool isFinished() const { return finished; }
  bool turningUp() const { return turnUp; }
  bool turningDown() const { return turnDown; }
  float wheelScale(int set) const { return scales[set - 1]; }
  // What an upgrade level gives this car (the garage shows them before a purchase).
  float EngineSpeedAt(int32_t engineLevel) const;        // the motor's degrees per second
  float TopSpeedIndicatorAt(int32_t engineLevel) const;  // where the drive limiter holds the speed
  float FuelVolumeAt(int32_t fuelLevel) const;           // a full tank
  float FuelSecondsAt(int32_t fuelLevel, int32_t engineLevel) const;  // gas held from full to empty
  float BoostVolumeAt(int32_t boostLevel) const;                      // seconds of boost
  float WheelGripAt(int16_t wheelType) const;                         // friction of the set's tyres
  // Stands the car still where its springs carry it on the fixed ground below
  // it, on the wheels shown (a car put down for show, in the garage). False,
  // the car left as it was, when there is no ground below or nothing to stand on.
  bool PlaceAtRest();
  // The wheel set on show: front, back, second front, second back (empty with no set).
  std::array<ObjectHandle, 4> ShownWheels() const {
    return wheelType >= 1 && wheelType <= kWheelSets ? WheelObjects(wheelType - 1)
                                                     : std::array<ObjectHandle, 4>{};
  }
  float AverageSpeed() const;
  int32_t DistancePercent() const;

  // Every motor of the current wheel set on, at speed 0 and the driven torque.
  bool Braked() const;

 private:
  static constexpr float INACTIVE_COUNTDOWN = 5.0f;
  // Seconds a car rests on its roof before it is out of service: the tilt
  // cannot turn a car back over from there.
  static constexpr float UPSIDE_DOWN_SECONDS = 2.0f;

  bool RaceInPlay() const;
  // A wheel set's four objects in the order they are shown: front, back, second front, second back.
  std::array<ObjectHandle, 4> WheelObjects(int setIndex) const;
  template <class F>
  void ForEachJoint(F&& fn) const;
  void ReleaseJoints();
  void EngageJoints(float motorSpeed);
  void StopCar();
  void StopBoost();
  void FixedTurn();
  void MeasureSpeed();
  void RotateSpeedPointer(float currentSpeed);
  void SetFuelPointer(float volume);
  void SetBoostPointer(float volume);

  // Damage and the end of the race.
  float GetCollisionForce(const Contact& contact) const;
  void SetActive(const char* bodyPart);
  void UpdateSmoke();
  void UpdateEmissionRate();
  void UpdateSmokeColor();
  void EngineIsBroken();
  void OutOfFuel();
  void UpsideDown();
  void NoteOutOfService(RaceEnding cause);
  void CheckIfFinished();
  void CheckIfUpsideDown();
  void CheckCarForNotPressingGas();
  void CheckCarIfOutOfService();
  void SpeedCheck();
  void UpdatePositionPanel();
  void InactiveCount();

  bool GasHeld() const;
  bool BoostHeld() const;
  void ShowLabel(const Ref<TextLabel>& label, bool shown);
  static void SetLabelNumber(const Ref<TextLabel>& label, long long value);

  float speedMin = 1500;
  float speedMax = 3200;
  Ref<GameManager> gameManager;
  Ref<ImageControl> speedPointer, fuelPointer, boostPointer;
  Ref<TextLabel> currentSpeedText, outOfFuelText, currentHealthText, currentDefenseText, currentBulletText,
      engineIsBrokenText, upsideDownText;
  Ref<PressButton> gasButton, boostButton;
  Ref<TurnButton> turnUpButton, turnDownButton;
  Ref<Button> gunButton;
  Ref<WindZone> windZone;
  // The body on the car's own object, which the boost pushes; bound once so
  // the physics step does not search the components.
  Ref<RigidBody> boostBody;
  // The smoke's emission and main settings, and the flame's emission, are
  // handles to the same particle effects.
  Ref<ParticleSystem> smokeParticleSystem, smokeParticleSystemEmission, smokeParticleSystemSettings;
  Ref<ParticleSystem> boostFlameParticleSystem, boostFlameParticleSystemEmission;

  Vec3 prevPosition;
  bool isOutOfFuel = false;
  bool isEngineBroken = false;
  bool isUpsideDown = false;
  float upsideDownSeconds = 0;  // resting on the roof so far
  RaceEnding outOfServiceCause_ = RaceEnding::Unknown;
  float currentSpeedIndicator = 0;
  float currentVelocityX = 0;
  float gasNotPressedSeconds = 0;
  float maxGasNotPressedSeconds = 3;
  bool turnUp = false;
  bool turnDown = false;
  int32_t speedCheckCount = 0;
  int64_t speedTotal = 0;
  double speedCheckSeconds = 0.5;
  double _speedCheckSeconds = 0;
  double updatePositionPanelSeconds = 1;
  double _updatePositionPanelSeconds = 0;
  bool finished = false;
  float _inactiveCountdown = 0;
  int16_t wheelType = 0;
  float scales[kWheelSets] = {};  // scale_1 .. scale_5
  float frontWheelMass = 0;
  float backWheelMass = 0;
  ObjectHandle bulletSource;
  float fuelConsumeSqrt = 0;
};

}  // namespace gh
