#include "vehicle/car_controller.h"

#include <cmath>
#include <string>

#include "audio/audio_manager.h"
#include "controls/press_button.h"
#include "controls/turn_button.h"
#include "platform/core/world.h"
#include "race/game_manager.h"
#include "race/position_panel.h"
#include "world/terrain_markers.h"

namespace gh {

namespace {
constexpr float kDrivenTorque = 10000;

template <class T>
Ref<T> FindTagged(World& world, const char* tag) {
  SceneObject* o = world.FindWithTag(tag);
  return o ? o->GetRef<T>() : Ref<T>();
}

void SetObjectActive(ObjectHandle h, bool active) {
  if (SceneObject* o = h.Get()) o->SetActive(active);
}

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

AudioManager* Audio() { return AudioManager::instance; }
}  // namespace

void CarController::Describe(FieldBuilder<CarController>& f) {
  f.Field("inGarage", &CarController::inGarage)
      .Field("speed", &CarController::speed)
      .Field("rotationSpeed", &CarController::rotationSpeed)
      .Field("maxSpeedIndicator", &CarController::maxSpeedIndicator)
      .Field("fuelVolume", &CarController::fuelVolume)
      .Field("fuelMaxVolume", &CarController::fuelMaxVolume)
      .Field("currentHealth", &CarController::currentHealth)
      .Field("currentDefense", &CarController::currentDefense)
      .Field("currentBullet", &CarController::currentBullet)
      .Field("boostVolume", &CarController::boostVolume)
      .Field("boostMaxVolume", &CarController::boostMaxVolume)
      .Field("boostMultiplier", &CarController::boostMultiplier)
      .Field("damageMultiplier", &CarController::damageMultiplier)
      .Field("bulletPrefab", &CarController::bulletPrefab);
  // The twenty joints first, then the twenty wheel objects, set by set.
  for (int i = 0; i < kWheelSets; ++i) {
    std::string n = std::to_string(i + 1);
    using J = Ref<WheelJoint>;
    f.FieldAt<J>(("frontWheel_" + n).c_str(), [i](CarController& c) -> J& { return c.frontWheel[i]; });
    f.FieldAt<J>(("backWheel_" + n).c_str(), [i](CarController& c) -> J& { return c.backWheel[i]; });
    f.FieldAt<J>(("frontWheel_" + n + "_2").c_str(), [i](CarController& c) -> J& { return c.frontWheel2[i]; });
    f.FieldAt<J>(("backWheel_" + n + "_2").c_str(), [i](CarController& c) -> J& { return c.backWheel2[i]; });
  }
  for (int i = 0; i < kWheelSets; ++i) {
    std::string n = std::to_string(i + 1);
    using O = ObjectHandle;
    f.FieldAt<O>(("frontWheel_object_" + n).c_str(), [i](CarController& c) -> O& { return c.frontWheelObject[i]; });
    f.FieldAt<O>(("backWheel_object_" + n).c_str(), [i](CarController& c) -> O& { return c.backWheelObject[i]; });
    f.FieldAt<O>(("frontWheel_object_" + n + "_2").c_str(),
                 [i](CarController& c) -> O& { return c.frontWheelObject2[i]; });
    f.FieldAt<O>(("backWheel_object_" + n + "_2").c_str(),
                 [i](CarController& c) -> O& { return c.backWheelObject2[i]; });
  }
  f.Field("rb", &CarController::rb)
      .Field("boostObject", &CarController::boostObject)
      .Field("gunObject", &CarController::gunObject)
      .Field("sawObject_1", &CarController::sawObject_1)
      .Field("sawObject_2", &CarController::sawObject_2);
  // Run-time state, for dumps.
  f.State("speedMin", &CarController::speedMin)
      .State("speedMax", &CarController::speedMax)
      .State("gameManager", &CarController::gameManager)
      .State("speedPointer", &CarController::speedPointer)
      .State("currentSpeedText", &CarController::currentSpeedText)
      .State("fuelPointer", &CarController::fuelPointer)
      .State("boostPointer", &CarController::boostPointer)
      .State("gasButton", &CarController::gasButton)
      .State("boostButton", &CarController::boostButton)
      .State("turnUpButton", &CarController::turnUpButton)
      .State("turnDownButton", &CarController::turnDownButton)
      .State("gunButton", &CarController::gunButton)
      .State("windZone", &CarController::windZone)
      .State("smokeParticleSystem", &CarController::smokeParticleSystem)
      .State("boostFlameParticleSystem", &CarController::boostFlameParticleSystem)
      .State("prevPosition", &CarController::prevPosition)
      .State("isOutOfFuel", &CarController::isOutOfFuel)
      .State("isEngineBroken", &CarController::isEngineBroken)
      .State("currentSpeedIndicator", &CarController::currentSpeedIndicator)
      .State("currentVelocityX", &CarController::currentVelocityX)
      .State("gasNotPressedSeconds", &CarController::gasNotPressedSeconds)
      .State("turnUp", &CarController::turnUp)
      .State("turnDown", &CarController::turnDown)
      .State("speedCheckCount", &CarController::speedCheckCount)
      .State("speedTotal", &CarController::speedTotal)
      .State("finished", &CarController::finished)
      .State("_inactiveCountdown", &CarController::_inactiveCountdown)
      .State("wheelType", &CarController::wheelType)
      .State("frontWheelMass", &CarController::frontWheelMass)
      .State("backWheelMass", &CarController::backWheelMass)
      .State("bulletSource", &CarController::bulletSource)
      .State("fuelConsumeSqrt", &CarController::fuelConsumeSqrt);
  for (int i = 0; i < kWheelSets; ++i) {
    f.FieldAt<float>(("scale_" + std::to_string(i + 1)).c_str(), [i](CarController& c) -> float& {
       return c.scales[i];
     }).AsState();
  }
  f.Method("SetWheelType", &CarController::SetWheelType)
      .Method("SetEngine", &CarController::SetEngine)
      .Method("SetFuel", &CarController::SetFuel)
      .Method("SetBoost", &CarController::SetBoost)
      .Method("SetCurrentDefense", &CarController::SetCurrentDefense)
      .Method("SetCurrentBullet", &CarController::SetCurrentBullet)
      .Method("TurnUp", &CarController::TurnUp)
      .Method("TurnUpCancel", &CarController::TurnUpCancel)
      .Method("TurnDown", &CarController::TurnDown)
      .Method("TurnDownCancel", &CarController::TurnDownCancel)
      .Method("Forward", &CarController::Forward)
      .Method("ForwardCancel", &CarController::ForwardCancel)
      .Method("Boost", &CarController::Boost)
      .Method("PauseCar", &CarController::PauseCar);
}

}  // namespace gh

namespace gh {

// ---- Creation and the first frame ----

void CarController::OnCreate() {
  World& w = world();
  boostFlameParticleSystem = FindTagged<ParticleSystem>(w, "BoostFlameParticleSystem");
  boostFlameParticleSystemEmission = boostFlameParticleSystem;
  if (inGarage) return;

  gameManager = FindTagged<GameManager>(w, "GM");
  speedPointer = FindTagged<ImageControl>(w, "SpeedPointer");
  currentSpeedText = FindTagged<TextLabel>(w, "CurrentSpeedText");
  fuelPointer = FindTagged<ImageControl>(w, "FuelPointer");
  boostPointer = FindTagged<ImageControl>(w, "BoostPointer");
  gasButton = FindTagged<PressButton>(w, "GasButton");
  boostButton = FindTagged<PressButton>(w, "BoostButton");
  gunButton = FindTagged<Button>(w, "GunButton");
  turnUpButton = FindTagged<TurnButton>(w, "TurnUpButton");
  turnDownButton = FindTagged<TurnButton>(w, "TurnDownButton");
  outOfFuelText = FindTagged<TextLabel>(w, "OutOfFuelText");
  currentHealthText = FindTagged<TextLabel>(w, "CurrentHealthText");
  currentDefenseText = FindTagged<TextLabel>(w, "CurrentDefenseText");
  currentBulletText = FindTagged<TextLabel>(w, "CurrentBulletText");
  engineIsBrokenText = FindTagged<TextLabel>(w, "EngineIsBrokenText");
  windZone = FindTagged<WindZone>(w, "WindZone");
  smokeParticleSystem = FindTagged<ParticleSystem>(w, "SmokeParticleSystem");
  smokeParticleSystemEmission = smokeParticleSystem;

  speedCheckCount = 0;
  speedTotal = 0;
  _inactiveCountdown = INACTIVE_COUNTDOWN;
  isOutOfFuel = false;
  isEngineBroken = false;

  ShowLabel(outOfFuelText, false);
  ShowLabel(engineIsBrokenText, false);

  gasNotPressedSeconds = maxGasNotPressedSeconds;
  if (speed < speedMin) speed = speedMin;

  prevPosition = transform().position();
  smokeParticleSystemSettings = smokeParticleSystem;

  SetLabelNumber(currentHealthText, static_cast<long long>(std::ceil(currentHealth)));
  SetLabelNumber(currentDefenseText, static_cast<long long>(std::ceil(currentDefense)));
}

void CarController::OnStart() {
  HideBoost();
  HideGun();
  HideSaw();
  for (int i = 0; i < kWheelSets; ++i) {
    SceneObject* front = frontWheelObject[i].Get();
    scales[i] = front ? front->transform().localScale().x : 0;
  }
  RigidBody* front = BodyOf(frontWheelObject[0]);
  RigidBody* back = BodyOf(backWheelObject[0]);
  frontWheelMass = front ? front->mass() : 0;
  backWheelMass = back ? back->mass() : 0;
  SetWheelType(1);
  SceneObject* source = object().FindChild("Bullet Source");
  bulletSource = source ? source->handle() : ObjectHandle{};
}

// ---- Loadout ----

void CarController::SetWheelType(int16_t type) {
  wheelType = type;
  for (int i = 0; i < kWheelSets; ++i)
    for (ObjectHandle h : {frontWheelObject[i], backWheelObject[i], frontWheelObject2[i], backWheelObject2[i]})
      if (SceneObject* o = h.Get()) o->transform().SetLocalScale({0, 0, 0});
  for (int i = 0; i < kWheelSets; ++i)
    for (ObjectHandle h : {frontWheelObject[i], backWheelObject[i], frontWheelObject2[i], backWheelObject2[i]})
      if (RigidBody* body = BodyOf(h)) body->SetMass(0);
  if (type < 1 || type > kWheelSets) return;
  int i = type - 1;
  Vec3 shown{scales[i], scales[i], 1};
  SetWheelLook(frontWheelObject[i], shown, frontWheelMass);
  SetWheelLook(backWheelObject[i], shown, backWheelMass);
  SetWheelLook(frontWheelObject2[i], shown, frontWheelMass);
  SetWheelLook(backWheelObject2[i], shown, backWheelMass);
}

void CarController::SetEngine(int32_t engineLevel) {
  speed = speedMin + (speedMax - speedMin) * 0.125f * static_cast<float>(engineLevel - 1);
  fuelConsumeSqrt = std::sqrt(speed / speedMin);
}

void CarController::SetFuel(int32_t fuelLevel) {
  fuelVolume = fuelMaxVolume * 0.125f * static_cast<float>(fuelLevel);
  SetFuelPointer(fuelVolume);
}

void CarController::SetBoost(int32_t boostLevel) {
  boostVolume = boostMaxVolume * 0.125f * static_cast<float>(boostLevel);
  SetBoostPointer(boostVolume);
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
  if (currentDefense > 0)
    ShowSaw(currentDefense > 50);
  else
    HideSaw();
}

void CarController::SetCurrentBullet(int32_t bullets) {
  currentBullet = bullets;
  SetLabelNumber(currentBulletText, currentBullet);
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
    CheckCarForNotPressingGas();
    SpeedCheck();
    UpdatePositionPanel();
    InactiveCount();
  }
  GameManager* gm = gameManager.Get();
  if (!gm || gm->IsGameCount()) StopCar();
}

void CarController::OnPhysicsStep() {
  if (inGarage) return;
  const float step = world().time().fixedDeltaTime;
  FixedTurn();
  MeasureSpeed();
  bool play = RaceInPlay();
  bool gas = GasHeld();
  bool boost = BoostHeld();
  if (play && gas) {
    fuelVolume -= step * fuelConsumeSqrt;
    SetFuelPointer(fuelVolume);
  }
  if (play && boost && boostVolume >= 0) {
    boostVolume -= step;
    SetBoostPointer(boostVolume);
  }
  if (!play) return;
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
  if (wheelType < 1 || wheelType > kWheelSets) return;
  int i = wheelType - 1;
  for (const Ref<WheelJoint>* j : {&frontWheel[i], &backWheel[i], &frontWheel2[i], &backWheel2[i]})
    if (WheelJoint* joint = j->Get()) fn(*joint);
}

void CarController::Forward() {
  GameManager* gm = gameManager.Get();
  if (!gm || !gm->IsGameStarted() || isOutOfFuel || isEngineBroken || finished || !(fuelVolume > 0)) return;
  _inactiveCountdown = INACTIVE_COUNTDOWN;
  const float v = currentSpeedIndicator;
  const float s = speed;
  const float lower = (s - 2) * 2 / 100;
  const float upper = (s + 2) * 2 / 100;
  const float target = s * 2 / 100;
  if (lower < v && v < upper) {
    ForEachJoint([](WheelJoint& j) { j.SetUseMotor(false); });
  } else if (v < target) {
    ForEachJoint([](WheelJoint& j) { j.SetUseMotor(true); });
    ForEachJoint([s](WheelJoint& j) {
      j.SetMotorSpeed(-s);
      j.SetMaxMotorTorque(kDrivenTorque);
    });
  } else {
    ForEachJoint([](WheelJoint& j) { j.SetUseMotor(false); });
  }
  gasNotPressedSeconds = maxGasNotPressedSeconds;
  if (AudioManager* audio = Audio(); audio && !audio->IsEngine()) audio->PlaySound("engine");
}

void CarController::ForwardCancel() {
  ForEachJoint([](WheelJoint& j) { j.SetUseMotor(false); });
  if (AudioManager* audio = Audio()) audio->StopSound("engine");
}

void CarController::StopCar() {
  ForEachJoint([](WheelJoint& j) { j.SetUseMotor(true); });
  ForEachJoint([](WheelJoint& j) {
    j.SetMotorSpeed(0);
    j.SetMaxMotorTorque(kDrivenTorque);
  });
}

void CarController::Boost() {
  GameManager* gm = gameManager.Get();
  if (!gm || !gm->IsGameStarted()) return;
  _inactiveCountdown = INACTIVE_COUNTDOWN;
  if (!(boostVolume > 0)) {
    StopBoost();
    return;
  }
  if (ParticleSystem* flame = boostFlameParticleSystemEmission.Get()) flame->SetEmissionRate(20);
  if (RigidBody* body = object().Get<RigidBody>()) {
    Vec2 forward = transform().Right();
    body->AddForce({forward.x * boostMultiplier, forward.y * boostMultiplier});
  }
  if (AudioManager* audio = Audio(); audio && !audio->IsBoost()) audio->PlaySound("boost");
}

void CarController::StopBoost() {
  ParticleSystem* flame = boostFlameParticleSystem.Get();
  if (!flame || !flame->object().activeSelf()) return;
  if (ParticleSystem* emission = boostFlameParticleSystemEmission.Get()) emission->SetEmissionRate(0);
  if (AudioManager* audio = Audio()) audio->StopSound("boost");
}

void CarController::FixedTurn() {
  if (isOutOfFuel || isEngineBroken || finished || !RaceInPlay()) return;
  RigidBody* body = rb.Get();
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
  currentSpeedIndicator = (d + d) / step;
  currentVelocityX = dx / step;
  if (WindZone* wind = windZone.Get()) wind->mainStrength = currentVelocityX;
  if (currentSpeedIndicator > maxSpeedIndicator) currentSpeedIndicator = maxSpeedIndicator;
  SetLabelNumber(currentSpeedText, static_cast<long long>(std::floor(currentSpeedIndicator)));
  RotateSpeedPointer(currentSpeedIndicator);
  prevPosition = transform().position();
}

void CarController::RotateSpeedPointer(float currentSpeed) {
  if (ImageControl* needle = speedPointer.Get())
    needle->transform().SetRotation((-226.0f / maxSpeedIndicator) * currentSpeed + 158.0f);
}

void CarController::SetFuelPointer(float volume) {
  if (volume < 0) OutOfFuel();
  if (ImageControl* needle = fuelPointer.Get())
    needle->transform().SetRotation((-81.0f / fuelMaxVolume) * volume + 79.0f);
}

void CarController::SetBoostPointer(float volume) {
  if (ImageControl* needle = boostPointer.Get())
    needle->transform().SetRotation(std::max(volume, 0.0f) * (-81.0f / boostMaxVolume) + 79.0f);
}

void CarController::ShowLabel(const Ref<TextLabel>& label, bool shown) {
  if (TextLabel* l = label.Get()) l->object().SetActive(shown);
}

void CarController::SetLabelNumber(const Ref<TextLabel>& label, long long value) {
  if (TextLabel* l = label.Get()) l->SetText(std::to_string(value));
}

// ---- Damage ----

void CarController::OnContactBegin(const Contact& contact) {
  SceneObject* other = contact.otherObject.Get();
  if (!other || !(other->Get<Ground>() || other->Get<Bridge>() || other->Get<Roof>() || other->Get<Tunnel>())) return;
  float damage = damageMultiplier * GetCollisionForce(contact) / 100000.0f;
  if (currentDefense > 0) {
    currentDefense -= damage;
    if (currentDefense <= 0) {
      currentDefense = 0;
      SetActive("Iron Stick Destroyable");
      SetActive("Saw Destroyable");
      SceneObject* second = sawObject_2.Get();
      if (second && second->activeSelf()) {
        SetActive("Iron Stick Destroyable (1)");
        SetActive("Saw Destroyable (1)");
      }
      HideSaw();
    }
    SetLabelNumber(currentDefenseText, static_cast<long long>(std::ceil(currentDefense)));
    return;
  }
  currentHealth = std::max(currentHealth - damage, 0.0f);
  SetLabelNumber(currentHealthText, static_cast<long long>(std::ceil(currentHealth)));
  UpdateSmoke();
  if (currentHealth == 0) EngineIsBroken();
}

float CarController::GetCollisionForce(const Contact& contact) const {
  float total = 0;
  for (int i = 0; i < contact.pointCount; ++i) total += contact.normalImpulses[i];
  return total / world().time().fixedDeltaTime;
}

void CarController::SetActive(const char* bodyPart) {
  SceneObject* part = object().FindChild(bodyPart);
  if (!part) return;
  part->SetActive(true);
  SceneObject* carParent = object().parent();
  part->transform().SetParent(carParent ? &carParent->transform() : nullptr, true);
}

void CarController::UpdateSmoke() {
  UpdateEmissionRate();
  UpdateSmokeColor();
}

namespace {
struct SmokeRow {
  float healthBelow;
  float rate;
  Color color;
};
constexpr SmokeRow kSmoke[] = {
    {5, 100, {0, 0, 0, 0.5f}},          {10, 80, {0.2f, 0.2f, 0.2f, 0.5f}}, {15, 60, {0.4f, 0.4f, 0.4f, 0.5f}},
    {20, 40, {0.6f, 0.6f, 0.6f, 0.6f}}, {25, 20, {0.8f, 0.8f, 0.8f, 0.5f}}, {30, 10, {1, 1, 1, 0.5f}},
};
const SmokeRow* SmokeFor(float health) {
  for (const SmokeRow& row : kSmoke)
    if (health < row.healthBelow) return &row;
  return nullptr;
}
}  // namespace

void CarController::UpdateEmissionRate() {
  const SmokeRow* row = SmokeFor(currentHealth);
  ParticleSystem* smoke = smokeParticleSystemEmission.Get();
  if (row && smoke) smoke->SetEmissionRate(row->rate);
}

void CarController::UpdateSmokeColor() {
  const SmokeRow* row = SmokeFor(currentHealth);
  ParticleSystem* smoke = smokeParticleSystemSettings.Get();
  if (row && smoke) smoke->SetStartColor(row->color);
}

void CarController::EngineIsBroken() {
  ForwardCancel();
  ShowLabel(engineIsBrokenText, true);
  isEngineBroken = true;
}

void CarController::OutOfFuel() {
  ForwardCancel();
  ShowLabel(outOfFuelText, true);
  isOutOfFuel = true;
}

// ---- End of the race ----

float CarController::AverageSpeed() const {
  // No sample yet (a car placed at the end of its course): report standing still, not 0/0.
  if (speedCheckCount == 0) return 0;
  return static_cast<float>(speedTotal) / static_cast<float>(speedCheckCount);
}

int32_t CarController::DistancePercent() const {
  GameManager* gm = gameManager.Get();
  if (!gm) return 0;
  float x = transform().position().x;
  if (x < 0) return 0;
  float percent = std::floor(x * 100.0f / static_cast<float>(gm->GetMaxDistance()));
  return percent > 100 ? 100 : static_cast<int32_t>(percent);
}

void CarController::CheckIfFinished() {
  GameManager* gm = gameManager.Get();
  if (!gm || transform().position().x < static_cast<float>(gm->GetMaxDistance())) return;
  if (!finished) {
    finished = true;
    gm->FinishGame();
  }
  StopCar();
  StopBoost();
  if (currentSpeedIndicator < 1 && gm->IsGameFinished()) gm->CompleteGame(100, AverageSpeed());
}

void CarController::CheckCarForNotPressingGas() {
  if (GasHeld() || finished || !RaceInPlay()) return;
  if (gasNotPressedSeconds > 0) {
    gasNotPressedSeconds -= world().time().deltaTime;
    return;
  }
  CheckCarIfOutOfService();
}

void CarController::CheckCarIfOutOfService() {
  if ((isOutOfFuel || isEngineBroken) && currentSpeedIndicator < 4) {
    StopCar();
    if (GameManager* gm = gameManager.Get()) gm->CompleteGame(DistancePercent(), AverageSpeed());
  }
}

void CarController::SpeedCheck() {
  if (!RaceInPlay()) return;
  _speedCheckSeconds -= static_cast<double>(world().time().deltaTime);
  if (_speedCheckSeconds < 0) {
    _speedCheckSeconds = speedCheckSeconds;
    speedTotal += static_cast<int64_t>(currentSpeedIndicator);
    ++speedCheckCount;
  }
}

void CarController::UpdatePositionPanel() {
  _updatePositionPanelSeconds -= static_cast<double>(world().time().deltaTime);
  if (_updatePositionPanelSeconds < 0) {
    _updatePositionPanelSeconds = updatePositionPanelSeconds;
    GameManager* gm = gameManager.Get();
    if (PositionPanel* panel = gm ? gm->GetPositionPanel() : nullptr) panel->SetCurrentPosition(DistancePercent());
  }
}

void CarController::InactiveCount() {
  if (!GasHeld() && currentSpeedIndicator < 4 && RaceInPlay()) {
    _inactiveCountdown -= world().time().deltaTime;
    if (_inactiveCountdown < 0)
      if (GameManager* gm = gameManager.Get()) gm->PauseGame();
  } else {
    _inactiveCountdown = INACTIVE_COUNTDOWN;
  }
}

GH_COMPONENT(CarController);

}  // namespace gh
