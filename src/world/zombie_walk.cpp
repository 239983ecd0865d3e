/*
 * Swings the limbs by distance walked: each frame turns the x moved since the last one into step
 * phase, and the sine of the phase sets the angles, with front and back limbs opposed. A small
 * sway driven by time is added to the arms alone.
 */
#include "world/zombie_walk.h"

#include <cmath>

#include "platform/core/steady_math.h"

namespace gh {

namespace {
constexpr float kTwoPi = 6.2831853f;

void Turn(ObjectHandle h, float degrees) {
  if (SceneObject* o = h.Get()) o->transform().SetLocalRotation(degrees);
}
float RestOf(ObjectHandle h) {
  SceneObject* o = h.Get();
  return o ? o->transform().localRotation() : 0;
}
}  // namespace

void ZombieWalk::Describe(FieldBuilder<ZombieWalk>& f) {
  f.Field("frontLeg", &ZombieWalk::frontLeg)
      .Field("backLeg", &ZombieWalk::backLeg)
      .Field("frontArm", &ZombieWalk::frontArm)
      .Field("backArm", &ZombieWalk::backArm)
      .Field("legSwing", &ZombieWalk::legSwing)
      .Field("armSwing", &ZombieWalk::armSwing)
      .Field("stride", &ZombieWalk::stride)
      .Field("swayPeriod", &ZombieWalk::swayPeriod)
      .State("phase", &ZombieWalk::phase);
}

void ZombieWalk::OnStart() {
  lastX = transform().position().x;
  // The arms swing around their starting angles, while the legs swing around 0.
  frontArmRest = RestOf(frontArm);
  backArmRest = RestOf(backArm);
}

void ZombieWalk::OnFrame() {
  float x = transform().position().x;
  // At stride 1.1, walking 0.275 units adds a quarter circle. Walking left advances the phase too,
  // and the remainder keeps it below a full circle.
  if (stride > 0) phase = std::fmod(phase + std::fabs(x - lastX) / stride * kTwoPi, kTwoPi);
  lastX = x;
  swayTime += world().time().deltaTime;
  float swing = SteadySin(phase);
  float sway = swayPeriod > 0 ? 3 * SteadySin(swayTime / swayPeriod * kTwoPi) : 0;
  Turn(frontLeg, legSwing * swing);
  Turn(backLeg, -legSwing * swing);
  Turn(frontArm, frontArmRest + armSwing * -swing + sway);
  Turn(backArm, backArmRest + armSwing * swing + sway);
}

GH_COMPONENT(ZombieWalk);

}  // namespace gh
