#pragma once
// The shamble of a walking zombie: legs and arms swing about their hips and
// shoulders as far as the zombie has walked, so one that stands only sways.
#include "platform/core/world.h"

namespace gh {

class ZombieWalk : public Behaviour {
 public:
  // Pivots at the hips and shoulders; their sprites hang below them.
  ObjectHandle frontLeg, backLeg, frontArm, backArm;
  float legSwing = 28;   // degrees either way
  float armSwing = 12;   // degrees either way, around the arms' own reaching angle
  float stride = 1.1f;   // world units walked per full step cycle
  float swayPeriod = 2;  // seconds of a standing zombie's sway

  static void Describe(FieldBuilder<ZombieWalk>& f);
  void OnStart() override;
  void OnFrame() override;

 private:
  float phase = 0;  // radians
  float swayTime = 0;
  float lastX = 0;
  float frontArmRest = 0, backArmRest = 0;
};

}  // namespace gh
