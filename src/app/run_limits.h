#pragma once
// When a run ends: after --frames frames or --seconds of game time. Game time
// stands still while paused, so a paused run also ends once its real time
// reaches the limit. Without limits a headless run stops after 600 frames and
// a window runs until it is closed.
#include "app/options.h"
#include "platform/core/world.h"

namespace gh {

inline bool ReachedRunLimit(const World& world, const Options& o, bool headless) {
  const Time& t = world.time();
  if (o.frames && t.sceneFrame >= *o.frames) return true;
  if (o.seconds) {
    if (t.time >= *o.seconds - 1e-9) return true;
    if (t.timeScale == 0 && t.realTime >= *o.seconds) return true;
  }
  return headless && !o.frames && !o.seconds && t.sceneFrame >= 600;
}

}  // namespace gh
