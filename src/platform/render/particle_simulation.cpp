/*
 * Sums the wind of the live zones once per frame and hands that one value to each live particle
 * system, so they all step under the same wind; unwatched, it does neither.
 */
#include "platform/render/particle_simulation.h"

#include <algorithm>

#include "platform/render/particle_system.h"
#include "platform/render/wind_zone.h"

namespace gh {

void ParticleSimulation::Remove(ParticleSystem* p) { std::erase(systems_, p); }
void ParticleSimulation::Remove(WindZone* w) { std::erase(winds_, w); }

Vec2 ParticleSimulation::Wind() const {
  Vec2 sum{};
  for (const WindZone* w : winds_)
    if (w->object().live()) sum = sum + w->acceleration();
  return sum;
}

void ParticleSimulation::Frame(float dt) {
  if (!watched_) return;
  const Vec2 wind = Wind();
  for (ParticleSystem* p : systems_)
    if (p->object().live()) p->Simulate(dt, wind);
}

}  // namespace gh
