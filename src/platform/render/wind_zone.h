#pragma once
// Wind over the whole world: every live wind zone pushes every live particle
// with an acceleration of mainStrength along `direction` (world space,
// normalised). The game turns the strength with the car's speed.
#include "platform/core/scene_object.h"

namespace gh {

class WindZone : public Component {
 public:
  float mainStrength = 1;
  Vec2 direction{1, 0};

  static void Describe(FieldBuilder<WindZone>& b);

  void SetMainStrength(float strength) { mainStrength = strength; }
  Vec2 acceleration() const;

  void OnCreate() override;
  void OnRemove() override;
};

}  // namespace gh
