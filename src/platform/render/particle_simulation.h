#pragma once
// Moves every live particle system once per frame by the world's scaled frame
// step (time scale 0 freezes them), with the wind of every live wind zone.
// A run that never draws and never reads the particles (a headless race with
// neither a screenshot nor a dump) leaves them unmoved: nothing in the game
// reads a particle's state, so only the picture and the dump would know.
#include <vector>

#include "platform/core/world.h"

namespace gh {

class ParticleSystem;
class WindZone;

class ParticleSimulation : public WorldSystem {
 public:
  explicit ParticleSimulation(World&) {}

  void Add(ParticleSystem* p) { systems_.push_back(p); }
  void Remove(ParticleSystem* p);
  void Add(WindZone* w) { winds_.push_back(w); }
  void Remove(WindZone* w);

  // The summed acceleration of the live wind zones.
  Vec2 Wind() const;
  void Frame(float dt) override;

  // Whether anything draws or reads the particles (true until said otherwise).
  void SetWatched(bool watched) { watched_ = watched; }
  bool watched() const { return watched_; }

 private:
  std::vector<ParticleSystem*> systems_;
  std::vector<WindZone*> winds_;
  bool watched_ = true;
};

}  // namespace gh
