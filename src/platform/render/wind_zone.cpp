/*
 * Registers each wind with the particle simulation on creation, withdraws it on removal, and turns
 * its direction and strength into an acceleration.
 */
#include "platform/render/wind_zone.h"

#include "platform/core/world.h"
#include "platform/render/particle_simulation.h"

namespace gh {

GH_COMPONENT(WindZone);

void WindZone::Describe(FieldBuilder<WindZone>& b) {
  b.Field("mainStrength", &WindZone::mainStrength).Field("direction", &WindZone::direction);
}

Vec2 WindZone::acceleration() const {
  float len = direction.Length();
  // Direction (3, 4) with strength 10 gives (6, 8); a near-zero length gives no wind, avoiding
  // division by zero.
  return len > 1e-6f ? direction * (mainStrength / len) : Vec2{};
}

void WindZone::OnCreate() { world().System<ParticleSimulation>().Add(this); }

void WindZone::OnRemove() {
  if (auto* s = world().FindSystem<ParticleSimulation>()) s->Remove(this);
}

}  // namespace gh
