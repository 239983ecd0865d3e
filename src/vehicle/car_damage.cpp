// CarController's damage: terrain hits wear the defense first, then the
// health, which sets the engine smoke and at 0 breaks the engine.
#include <algorithm>
#include <cmath>

#include "names/shared_names.h"
#include "platform/core/world.h"
#include "platform/input/haptics.h"
#include "vehicle/car_controller.h"
#include "world/terrain_markers.h"

namespace gh {

namespace {
// A knock that takes this much defense or health (of 100) is a crash the
// player feels; scrapes over bumps and the drop onto the start line are not.
constexpr float kCrashFeltDamage = 2;
}  // namespace

// Only contacts with objects marked as ground, bridge, roof or tunnel do damage; everything else
// is ignored.
void CarController::OnContactBegin(const Contact& contact) {
  SceneObject* other = contact.otherObject.Get();
  if (!other || !(other->Get<Ground>() || other->Get<Bridge>() || other->Get<Roof>() || other->Get<Tunnel>()))
    return;
  // With a multiplier of 7, a force of 50000 costs 3.5 points, enough for the crash pulse; 25000
  // costs 1.75 and is not felt.
  float damage = damageMultiplier * GetCollisionForce(contact) / 100000.0f;
  if (damage >= kCrashFeltDamage && RaceInPlay()) world().System<Haptics>().Pulse(HapticKind::Crash);
  // The hit that breaks the defense passes nothing on: with 1 defense left, damage of 3 ends at 0
  // and the health stays whole until the next hit.
  if (currentDefense > 0) {
    currentDefense -= damage;
    if (currentDefense <= 0) {
      currentDefense = 0;
      SetActive(names::child::kIronStickDrop);
      SetActive(names::child::kSawDrop);
      // The second saw's state must be read before HideSaw below switches both saws off.
      SceneObject* second = sawObject_2.Get();
      if (second && second->activeSelf()) {
        SetActive(names::child::kSecondIronStickDrop);
        SetActive(names::child::kSecondSawDrop);
      }
      HideSaw();
    }
    SetLabelNumber(currentDefenseText, static_cast<long long>(std::ceil(currentDefense)));
    return;
  }
  currentHealth = std::max(currentHealth - damage, 0.0f);
  SetLabelNumber(currentHealthText, static_cast<long long>(std::ceil(currentHealth)));
  UpdateSmoke();
  // The clamp above gives exactly 0, so the equality test is reliable.
  if (currentHealth == 0) EngineIsBroken();
}

// Impulse over time gives the average force of the step: impulses of 300 and 200 at a 0.02 second
// step make 25000.
float CarController::GetCollisionForce(const Contact& contact) const {
  float total = 0;
  for (int i = 0; i < contact.pointCount; ++i) total += contact.normalImpulses[i];
  return total / world().time().fixedDeltaTime;
}

void CarController::SetActive(const char* bodyPart) {
  SceneObject* part = object().FindChild(bodyPart);
  // A part already dropped has left the car's children, so asking for it again does nothing.
  if (!part) return;
  part->SetActive(true);
  SceneObject* carParent = object().parent();
  // Handing the part to the car's own parent stops it from following the car.
  part->transform().SetParent(carParent ? &carParent->transform() : nullptr, true);
}

void CarController::UpdateSmoke() {
  UpdateEmissionRate();
  UpdateSmokeColor();
}

namespace {
// One stage of engine smoke, used while the health is under healthBelow.
struct SmokeRow {
  float healthBelow;
  float rate;
  Color color;
};
// Rows must stay in rising order of healthBelow, because SmokeFor takes the first that fits.
constexpr SmokeRow kSmoke[] = {
    {5, 100, {0, 0, 0, 0.5f}},          {10, 80, {0.2f, 0.2f, 0.2f, 0.5f}},
    {15, 60, {0.4f, 0.4f, 0.4f, 0.5f}}, {20, 40, {0.6f, 0.6f, 0.6f, 0.6f}},
    {25, 20, {0.8f, 0.8f, 0.8f, 0.5f}}, {30, 10, {1, 1, 1, 0.5f}},
};
// Health 12 passes over the rows for 5 and 10 and takes the one for 15, with rate 60. At 30 or
// more there is no row.
const SmokeRow* SmokeFor(float health) {
  for (const SmokeRow& row : kSmoke)
    if (health < row.healthBelow) return &row;
  return nullptr;
}
}  // namespace

void CarController::UpdateEmissionRate() {
  const SmokeRow* row = SmokeFor(currentHealth);
  ParticleSystem* smoke = smokeParticleSystemEmission.Get();
  // Without a row the smoke keeps whatever rate it had.
  if (row && smoke) smoke->SetEmissionRate(row->rate);
}

void CarController::UpdateSmokeColor() {
  const SmokeRow* row = SmokeFor(currentHealth);
  ParticleSystem* smoke = smokeParticleSystemSettings.Get();
  if (row && smoke) smoke->SetStartColor(row->color);
}

// Can run again on later hits at 0 health; the flag, label and first cause then stay the same.
void CarController::EngineIsBroken() {
  ForwardCancel();
  ShowLabel(engineIsBrokenText, true);
  isEngineBroken = true;
  NoteOutOfService(RaceEnding::EngineBroken);
}

void CarController::OutOfFuel() {
  ForwardCancel();
  ShowLabel(outOfFuelText, true);
  isOutOfFuel = true;
  NoteOutOfService(RaceEnding::OutOfFuel);
}

void CarController::UpsideDown() {
  ForwardCancel();
  ShowLabel(upsideDownText, true);
  isUpsideDown = true;
  NoteOutOfService(RaceEnding::UpsideDown);
}

void CarController::NoteOutOfService(RaceEnding cause) {
  // The first cause wins: a car whose engine breaks and which then rolls onto its roof still ends
  // as EngineBroken.
  if (outOfServiceCause_ == RaceEnding::Unknown) outOfServiceCause_ = cause;
}

}  // namespace gh
