/*
 * Binds the car to its dashboard and controls, applies its loadout and drives it. OnCreate finds
 * gauges and buttons by tag, and OnStart records the wheels' sizes and masses before putting on
 * the starting set. Each physics step tilts the car, measures its speed, burns fuel and boost, and
 * only then sets the motors, which depend on those results. The motors are reached through
 * wheelType, so driving, braking and releasing act on the current wheel set alone. Gauges, buttons
 * and sounds are looked up at each use and skipped when absent.
 */
#include "vehicle/car_controller.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "audio/audio_manager.h"
#include "controls/press_button.h"
#include "controls/turn_button.h"
#include "names/shared_names.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "race/game_manager.h"
#include "vehicle/upgrade_table.h"

namespace gh {

namespace {
// Shared by driving and locking: EngageJoints sets it for both, and Braked compares against it.
constexpr float kDrivenTorque = 10000;

// Gives an empty Ref when no object has the tag, so each user tests Get() before use.
template <class T>
Ref<T> FindTagged(World& world, const char* tag) {
  SceneObject* o = world.FindWithTag(tag);
  return o ? o->GetRef<T>() : Ref<T>();
}

void SetObjectActive(ObjectHandle h, bool active) {
  if (SceneObject* o = h.Get()) o->SetActive(active);
}

// Null for an empty handle as well as for an object without a body; wheel sets with no second pair
// depend on this.
RigidBody* BodyOf(ObjectHandle h) {
  SceneObject* o = h.Get();
  return o ? o->Get<RigidBody>() : nullptr;
}

void SetWheelLook(ObjectHandle h, Vec3 scale, float mass) {
  SceneObject* o = h.Get();
  if (!o) return;
  o->transform().SetLocalScale(scale);
  if (RigidBody* body = o->Get<RigidBody>()) body->SetMass(mass);
}

// May be null, so callers test the result before playing or stopping a sound.
AudioManager* Audio() { return AudioManager::instance; }
}  // namespace

// ---- Creation and the first frame ----

void CarController::OnCreate() {
  World& w = world();
  boostFlameParticleSystem = FindTagged<ParticleSystem>(w, names::tag::kBoostFlameParticleSystem);
  boostFlameParticleSystemEmission = boostFlameParticleSystem;
  // The garage's car needs only the flame. Its other references stay empty, so RaceInPlay is false
  // for it and the gauge setters turn no needles.
  if (inGarage) return;

  gameManager = FindTagged<GameManager>(w, names::tag::kRaceController);
  speedPointer = FindTagged<ImageControl>(w, names::tag::kSpeedPointer);
  currentSpeedText = FindTagged<TextLabel>(w, names::tag::kCurrentSpeedText);
  fuelPointer = FindTagged<ImageControl>(w, names::tag::kFuelPointer);
  boostPointer = FindTagged<ImageControl>(w, names::tag::kBoostPointer);
  gasButton = FindTagged<PressButton>(w, names::tag::kGasButton);
  boostButton = FindTagged<PressButton>(w, names::tag::kBoostButton);
  gunButton = FindTagged<Button>(w, names::tag::kGunButton);
  turnUpButton = FindTagged<TurnButton>(w, names::tag::kTurnUpButton);
  turnDownButton = FindTagged<TurnButton>(w, names::tag::kTurnDownButton);
  outOfFuelText = FindTagged<TextLabel>(w, names::tag::kOutOfFuelText);
  currentHealthText = FindTagged<TextLabel>(w, names::tag::kCurrentHealthText);
  currentDefenseText = FindTagged<TextLabel>(w, names::tag::kCurrentDefenseText);
  currentBulletText = FindTagged<TextLabel>(w, names::tag::kCurrentBulletText);
  engineIsBrokenText = FindTagged<TextLabel>(w, names::tag::kEngineIsBrokenText);
  upsideDownText = FindTagged<TextLabel>(w, names::tag::kUpsideDownText);
  windZone = FindTagged<WindZone>(w, names::tag::kWindZone);
  smokeParticleSystem = FindTagged<ParticleSystem>(w, names::tag::kSmokeParticleSystem);
  smokeParticleSystemEmission = smokeParticleSystem;
  boostBody = object().GetRef<RigidBody>();

  speedCheckCount = 0;
  speedTotal = 0;
  _inactiveCountdown = INACTIVE_COUNTDOWN;
  isOutOfFuel = false;
  isEngineBroken = false;

  ShowLabel(outOfFuelText, false);
  ShowLabel(engineIsBrokenText, false);
  ShowLabel(upsideDownText, false);

  gasNotPressedSeconds = maxGasNotPressedSeconds;
  // Keeps the speed from starting below the slowest engine's; SetEngine replaces it later.
  if (speed < speedMin) speed = speedMin;

  // Without this starting point the first MeasureSpeed would take the car's distance from the
  // default position as one step's travel.
  prevPosition = transform().position();
  smokeParticleSystemSettings = smokeParticleSystem;

  // Rounded up, so 0.2 health left still reads 1 and 0 is shown only when nothing is left.
  SetLabelNumber(currentHealthText, static_cast<long long>(std::ceil(currentHealth)));
  SetLabelNumber(currentDefenseText, static_cast<long long>(std::ceil(currentDefense)));
}

// Comes before the loadout calls: it hides the attachments and puts on the starting wheel set,
// undoing whatever was chosen earlier.
void CarController::OnStart() {
  HideBoost();
  HideGun();
  HideSaw();
  for (int i = 0; i < kWheelSets; ++i) {
    SceneObject* front = frontWheelObject[i].Get();
    // Read before SetWheelType shrinks every wheel to 0, or the sizes would be lost for good. The
    // front wheel's x scale serves all four wheels of its set.
    scales[i] = front ? front->transform().localScale().x : 0;
  }
  RigidBody* front = BodyOf(frontWheelObject[0]);
  RigidBody* back = BodyOf(backWheelObject[0]);
  // The first set's masses are kept for all sets, since SetWheelType makes every wheel weightless
  // before giving these back to the chosen one.
  frontWheelMass = front ? front->mass() : 0;
  backWheelMass = back ? back->mass() : 0;
  SetWheelType(kStartingWheelSet);
  SceneObject* source = object().FindChild(names::child::kBulletSource);
  bulletSource = source ? source->handle() : ObjectHandle{};
}

// ---- Loadout ----

std::array<ObjectHandle, 4> CarController::WheelObjects(int setIndex) const {
  // SetWheelType pairs this order with its list of masses by index, so the two must change
  // together.
  return {frontWheelObject[setIndex], backWheelObject[setIndex], frontWheelObject2[setIndex],
          backWheelObject2[setIndex]};
}

void CarController::SetWheelType(int16_t type) {
  // The old set's motors let go: a locked motor on a hidden, weightless wheel
  // would hold the chassis's rotation to that wheel's.
  if (type != wheelType) ReleaseJoints();
  // Assigned after the release above, because ReleaseJoints finds its joints through wheelType and
  // has to reach the old set.
  wheelType = type;
  // Every set is shrunk first, then every set is made weightless.
  for (int i = 0; i < kWheelSets; ++i)
    for (ObjectHandle h : WheelObjects(i))
      if (SceneObject* o = h.Get()) o->transform().SetLocalScale({0, 0, 0});
  for (int i = 0; i < kWheelSets; ++i)
    for (ObjectHandle h : WheelObjects(i))
      if (RigidBody* body = BodyOf(h)) body->SetMass(0);
  // A type outside 1 to 5 leaves every set hidden and weightless, and ForEachJoint then finds no
  // joints.
  if (type < 1 || type > kWheelSets) return;
  // Types count from 1 and the arrays from 0: type 2 takes scales[1] and the wheels at index 1.
  int i = type - 1;
  Vec3 shown{scales[i], scales[i], 1};
  const float masses[] = {frontWheelMass, backWheelMass, frontWheelMass, backWheelMass};
  const std::array<ObjectHandle, 4> wheels = WheelObjects(i);
  for (size_t k = 0; k < wheels.size(); ++k) SetWheelLook(wheels[k], shown, masses[k]);
}

float CarController::EngineSpeedAt(int32_t engineLevel) const {
  return EngineSpeedAtLevel(speedMin, speedMax, engineLevel);
}

// Forward() lets go of the motors once the speed indicator reaches the motor speed x 2 / 100.
float CarController::TopSpeedIndicatorAt(int32_t engineLevel) const {
  return SpeedIndicatorOfMotor(EngineSpeedAt(engineLevel));
}

float CarController::FuelVolumeAt(int32_t fuelLevel) const { return TankAtLevel(fuelMaxVolume, fuelLevel); }

// The tank drains by the square root of the engine's speed over the slowest engine's, each second of gas.
float CarController::FuelSecondsAt(int32_t fuelLevel, int32_t engineLevel) const {
  // With a slowest engine of 1500 and this one at 3200, the drain is the square root of 2.13,
  // about 1.46 a second, so a tank of 300 lasts about 205 seconds. A speedMin of 0 or less gives 0
  // instead of a division by zero.
  const float drain = speedMin > 0 ? std::sqrt(std::max(0.0f, EngineSpeedAt(engineLevel) / speedMin)) : 0;
  return drain > 0 ? FuelVolumeAt(fuelLevel) / drain : 0;
}

float CarController::BoostVolumeAt(int32_t boostLevel) const {
  return TankAtLevel(boostMaxVolume, boostLevel);
}

// The front wheel's collider stands for the whole set. An unknown type, a missing wheel or one
// without a collider reads as 0.
float CarController::WheelGripAt(int16_t type) const {
  if (type < 1 || type > kWheelSets) return 0;
  SceneObject* wheel = frontWheelObject[type - 1].Get();
  const Collider* tyre = wheel ? wheel->Get<Collider>() : nullptr;
  return tyre ? tyre->friction : 0;
}

void CarController::SetEngine(int32_t engineLevel) {
  speed = EngineSpeedAt(engineLevel);
  // The same drain rate that FuelSecondsAt forecasts. It is 0 until this runs, so held gas burns
  // nothing before an engine is set.
  fuelConsumeSqrt = std::sqrt(speed / speedMin);
}

void CarController::SetFuel(int32_t fuelLevel) {
  fuelVolume = FuelVolumeAt(fuelLevel);
  SetFuelPointer(fuelVolume);
}

void CarController::SetBoost(int32_t boostLevel) {
  boostVolume = BoostVolumeAt(boostLevel);
  SetBoostPointer(boostVolume);
  // Hides the button for an empty tank; a later call with a fuller tank does not show it again.
  // The attachment on the car follows the level instead of the volume.
  if (boostVolume == 0)
    if (PressButton* b = boostButton.Get()) b->object().SetActive(false);
  if (boostLevel >= 1)
    ShowBoost();
  else
    HideBoost();
}

void CarController::SetCurrentDefense(float defense) {
  currentDefense = defense;
  SetLabelNumber(currentDefenseText, static_cast<long long>(std::ceil(currentDefense)));
  // Any defense above 0 shows the first saw; the second needs more than the last one-saw level
  // gives.
  if (currentDefense > 0)
    ShowSaw(currentDefense > DefenseAtLevel(kLastOneSawDefenseLevel));
  else
    HideSaw();
}

void CarController::SetCurrentBullet(int32_t bullets) {
  currentBullet = bullets;
  SetLabelNumber(currentBulletText, currentBullet);
  // Only hides the gun button; loading more bullets later brings back the gun but not the button.
  if (currentBullet == 0)
    if (Button* b = gunButton.Get()) b->object().SetActive(false);
  if (currentBullet >= 1)
    ShowGun();
  else
    HideGun();
}

void CarController::ShowBoost() { SetObjectActive(boostObject, true); }
void CarController::HideBoost() { SetObjectActive(boostObject, false); }
void CarController::ShowGun() { SetObjectActive(gunObject, true); }
void CarController::HideGun() { SetObjectActive(gunObject, false); }

void CarController::ShowSaw(bool isTwo) {
  SetObjectActive(sawObject_1, true);
  SetObjectActive(sawObject_2, isTwo);
}

void CarController::HideSaw() {
  SetObjectActive(sawObject_1, false);
  SetObjectActive(sawObject_2, false);
}

// ---- Frame and physics step ----

bool CarController::RaceInPlay() const {
  // False without a race controller, which holds back fuel use, tilt and drive together.
  GameManager* gm = gameManager.Get();
  return gm && gm->IsGameStarted();
}

bool CarController::GasHeld() const {
  PressButton* b = gasButton.Get();
  return b && b->buttonPressed;
}

bool CarController::BoostHeld() const {
  PressButton* b = boostButton.Get();
  return b && b->buttonPressed;
}

void CarController::OnFrame() {
  if (!inGarage) {
    CheckIfFinished();
    CheckIfUpsideDown();
    CheckCarForNotPressingGas();
    SpeedCheck();
    UpdatePositionPanel();
    InactiveCount();
  }
  // The garage's car stands braked. Braking it again every frame would wake
  // it every frame (each joint setter wakes its bodies), so it would never
  // come to rest and the idle garage would simulate and draw it for ever;
  // it is braked again only where a joint is not (a wheel set just bought).
  if (inGarage) {
    if (!Braked()) StopCar();
    return;
  }
  GameManager* gm = gameManager.Get();
  // Locks the wheels again every frame during the count, or when no race controller was found. The
  // physics step sets no motors until the race is in play.
  if (!gm || gm->IsGameCount()) StopCar();
}

bool CarController::Braked() const {
  // Starts true, so a car with no wheel set or no joints counts as braked and OnFrame leaves it
  // alone.
  bool braked = true;
  ForEachJoint([&braked](WheelJoint& j) {
    braked = braked && j.useMotor() && j.motorSpeed() == 0 && j.maxMotorTorque() == kDrivenTorque;
  });
  return braked;
}

void CarController::OnPhysicsStep() {
  if (inGarage) return;
  const float step = world().time().fixedDeltaTime;
  // Runs before the race check below because FixedTurn makes its own, while MeasureSpeed keeps the
  // gauge and prevPosition current even when the race is not in play.
  FixedTurn();
  MeasureSpeed();
  bool play = RaceInPlay();
  bool gas = GasHeld();
  bool boost = BoostHeld();
  if (play && gas) {
    // At a 0.02 second step and a drain of 1.46, each step burns about 0.029. This comes before
    // Forward, so the step that takes the tank below 0 already marks the car out of fuel and
    // Forward refuses to drive.
    fuelVolume -= step * fuelConsumeSqrt;
    SetFuelPointer(fuelVolume);
  }
  // The volume may dip below 0 once: 0.01 left with a 0.02 step ends at -0.01, after which this
  // test stops the drain.
  if (play && boost && boostVolume >= 0) {
    boostVolume -= step;
    SetBoostPointer(boostVolume);
  }
  if (!play) return;
  // Exactly one of each pair runs in every step of play, so letting go of a button takes effect on
  // the next step with no release event.
  if (gas)
    Forward();
  else
    ForwardCancel();
  if (boost)
    Boost();
  else
    StopBoost();
}

template <class F>
void CarController::ForEachJoint(F&& fn) const {
  // Covers both no set (0) and a type out of range, before the type is used as an index.
  if (wheelType < 1 || wheelType > kWheelSets) return;
  int i = wheelType - 1;
  // Empty joints, such as a missing second pair, are skipped.
  for (const Ref<WheelJoint>* j : {&frontWheel[i], &backWheel[i], &frontWheel2[i], &backWheel2[i]})
    if (WheelJoint* joint = j->Get()) fn(*joint);
}

void CarController::ReleaseJoints() {
  ForEachJoint([](WheelJoint& j) { j.SetUseMotor(false); });
}

// Driving (motor speed -speed) and locking (0) both switch every motor on
// first, then give each one its speed and torque.
void CarController::EngageJoints(float motorSpeed) {
  ForEachJoint([](WheelJoint& j) { j.SetUseMotor(true); });
  ForEachJoint([motorSpeed](WheelJoint& j) {
    j.SetMotorSpeed(motorSpeed);
    j.SetMaxMotorTorque(kDrivenTorque);
  });
}

void CarController::Forward() {
  GameManager* gm = gameManager.Get();
  // Returning here leaves the motors as they are; OutOfFuel, EngineIsBroken and UpsideDown have
  // already released them through ForwardCancel.
  if (!gm || !gm->IsGameStarted() || outOfService() || finished || !(fuelVolume > 0)) return;
  _inactiveCountdown = INACTIVE_COUNTDOWN;
  const float v = currentSpeedIndicator;
  const float s = speed;
  const float lower = DrivenSpeedLimit(s);
  const float upper = SpeedIndicatorOfMotor(s + kMotorLetGoBand);
  const float target = SpeedIndicatorOfMotor(s);
  // Between the two limits the wheels roll free, so the motors do not switch on and off around the
  // target. Outside that band they drive only while the speed is under the target, and are let go
  // otherwise.
  if (lower < v && v < upper)
    ReleaseJoints();
  else if (v < target)
    EngageJoints(-s);
  else
    ReleaseJoints();
  // Gas held in a car that is finished or out of service returned above, so it does not refill
  // this time.
  gasNotPressedSeconds = maxGasNotPressedSeconds;
  // Runs on every step with the gas held, so the sound is started only when it is not already
  // playing.
  if (AudioManager* audio = Audio(); audio && !audio->IsEngine()) audio->PlaySound(names::sound::kEngine);
}

// Called on every step of play without gas, and by each way the car goes out of service, so
// repeated calls must stay harmless.
void CarController::ForwardCancel() {
  ReleaseJoints();
  if (AudioManager* audio = Audio()) audio->StopSound(names::sound::kEngine);
}

// Motor speed 0 with full torque holds the wheels still, where ReleaseJoints would let them roll.
void CarController::StopCar() { EngageJoints(0); }

void CarController::Boost() {
  GameManager* gm = gameManager.Get();
  if (!gm || !gm->IsGameStarted()) return;
  _inactiveCountdown = INACTIVE_COUNTDOWN;
  // Also ends the flame and the sound when the tank runs dry with the button still held.
  if (!(boostVolume > 0)) {
    StopBoost();
    return;
  }
  if (ParticleSystem* flame = boostFlameParticleSystemEmission.Get()) flame->SetEmissionRate(20);
  if (RigidBody* body = boostBody.Get()) {
    // The push follows the car's own axis: with a multiplier of 100 a level car gets (100, 0) and
    // one with its nose straight up gets (0, 100).
    Vec2 forward = transform().Right();
    body->AddForce({forward.x * boostMultiplier, forward.y * boostMultiplier});
  }
  if (AudioManager* audio = Audio(); audio && !audio->IsBoost()) audio->PlaySound(names::sound::kBoost);
}

void CarController::StopBoost() {
  ParticleSystem* flame = boostFlameParticleSystem.Get();
  if (!flame || !flame->object().activeSelf()) return;
  // Only the emission goes to 0 and the object stays active, because Boost raises the rate again
  // but does not activate anything.
  if (ParticleSystem* emission = boostFlameParticleSystemEmission.Get()) emission->SetEmissionRate(0);
  if (AudioManager* audio = Audio()) audio->StopSound(names::sound::kBoost);
}

void CarController::FixedTurn() {
  if (outOfService() || finished || !RaceInPlay()) return;
  RigidBody* body = rb.Get();
  // Scaled by the step: 160000 at 0.02 seconds gives a torque of 3200 per step. With both turns
  // held the two torques cancel.
  const float torque = rotationSpeed * world().time().fixedDeltaTime;
  if (turnUp) {
    _inactiveCountdown = INACTIVE_COUNTDOWN;
    if (body) body->AddTorque(torque);
  }
  if (turnDown) {
    _inactiveCountdown = INACTIVE_COUNTDOWN;
    if (body) body->AddTorque(-torque);
  }
}

// Drops every held control, so a press from before the pause does not carry on after it. The
// motors are not touched here; the next step in play sees no gas or boost and releases them.
void CarController::PauseCar() {
  turnUp = false;
  turnDown = false;
  if (PressButton* b = gasButton.Get()) b->buttonPressed = false;
  if (PressButton* b = boostButton.Get()) b->buttonPressed = false;
  if (TurnButton* b = turnUpButton.Get()) b->buttonPressed = false;
  if (TurnButton* b = turnDownButton.Get()) b->buttonPressed = false;
}

// ---- Gauges ----

void CarController::MeasureSpeed() {
  const float step = world().time().fixedDeltaTime;
  Vec3 p = transform().position();
  float dx = p.x - prevPosition.x;
  float dy = p.y - prevPosition.y;
  float d = std::sqrt(dx * dx + dy * dy);
  // The indicator is twice the real speed: 0.5 units in a 0.02 second step is 25 units a second
  // and reads 50.
  currentSpeedIndicator = (d + d) / step;
  // Keeps its sign, so driving backwards turns the wind round; the indicator has no direction.
  currentVelocityX = dx / step;
  if (WindZone* wind = windZone.Get()) wind->mainStrength = currentVelocityX;
  // Capped before the needle and the label use it, which keeps the needle within its sweep.
  if (currentSpeedIndicator > maxSpeedIndicator) currentSpeedIndicator = maxSpeedIndicator;
  SetLabelNumber(currentSpeedText, static_cast<long long>(std::floor(currentSpeedIndicator)));
  RotateSpeedPointer(currentSpeedIndicator);
  prevPosition = transform().position();
}

void CarController::RotateSpeedPointer(float currentSpeed) {
  // A straight line from the rest angle at 0 to rest plus the full sweep at maxSpeedIndicator; 100
  // of 200 lands halfway.
  if (ImageControl* needle = speedPointer.Get())
    needle->transform().SetRotation((names::needle::kSpeedSweepDegrees / maxSpeedIndicator) * currentSpeed +
                                    names::needle::kSpeedRestDegrees);
}

void CarController::SetFuelPointer(float volume) {
  // Strictly below 0, so setting a tank of exactly 0 does not raise the out-of-fuel state here,
  // though Forward will not drive on it.
  if (volume < 0) OutOfFuel();
  if (ImageControl* needle = fuelPointer.Get())
    needle->transform().SetRotation((names::needle::kTankSweepDegrees / fuelMaxVolume) * volume +
                                    names::needle::kTankRestDegrees);
}

void CarController::SetBoostPointer(float volume) {
  // The last step of boost can leave the volume slightly negative; the clamp keeps the needle at
  // rest then.
  if (ImageControl* needle = boostPointer.Get())
    needle->transform().SetRotation(std::max(volume, 0.0f) *
                                        (names::needle::kTankSweepDegrees / boostMaxVolume) +
                                    names::needle::kTankRestDegrees);
}

void CarController::ShowLabel(const Ref<TextLabel>& label, bool shown) {
  if (TextLabel* l = label.Get()) l->object().SetActive(shown);
}

void CarController::SetLabelNumber(const Ref<TextLabel>& label, long long value) {
  SetLabelText(label, std::to_string(value));
}

GH_COMPONENT(CarController);

}  // namespace gh
