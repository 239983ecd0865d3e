#pragma once
// The race controller's proximity work: level objects are found by tag on its
// first frame, most are switched off, and each kind is switched on when the
// car comes near and, for some kinds, removed once far behind. Each kind is
// looked at once per its period, never every step; the backgrounds list is
// searched anew every few seconds so that tiles copied during the race join it.
// Objects built during the race (the endless road's chunks) join by Adopt, and
// entries whose objects are gone are dropped as the passes meet them.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/world.h"

namespace gh {

// One kind of level object and its running state.
struct ProximityKind {
  explicit ProximityKind(float distance) : minDistance(distance) {}
  float minDistance = 0;  // world units
  float period = 1;       // seconds between passes
  float countdown = 0;    // running down to the next pass
  bool found = false;     // false: not yet searched (an empty list counts as found)
  std::vector<ObjectHandle> list;
};

class LevelActivation {
 public:
  // In the order they are discovered.
  enum Kind : int {
    kGroundWaters,
    kDestroyableObjects,
    kDestroyableSticks,
    kNondestroyableObjects,
    kZombies,
    kBackgrounds,
    kKindCount
  };

  std::array<ProximityKind, kKindCount> kinds{ProximityKind(600), ProximityKind(250), ProximityKind(150),
                                              ProximityKind(300), ProximityKind(250), ProximityKind(300)};
  float secondsToUpdateBackground = 2;
  float _secondsToUpdateBackground = 0;

  // Every frame, once the car has been looked for: searches each kind not yet
  // found and switches off what starts off. `car` may be null.
  void Discover(World& world, const SceneObject* car);
  // Every physics step: the six passes (only with a car), then the background refresh.
  void PhysicsStep(World& world, const SceneObject* car, float step);
  // A live object built after the search joins its kind's list and starts as
  // the searched ones did; one of no kind, or of a kind not yet searched
  // (the search will find it), is left alone.
  void Adopt(SceneObject& o, const SceneObject* car);

  // Registers the distances, periods and countdowns under the race
  // controller's field names, and the lists as run-time state.
  template <class Owner>
  static void Describe(FieldBuilder<Owner>& f, LevelActivation Owner::*self);

 private:
  struct Names {
    const char* tag;
    const char* list;
    const char* distance;
    const char* period;
    const char* countdown;
  };
  static const std::array<Names, kKindCount>& KindNames();

  void Deactivate(Kind kind, const SceneObject* car);
  void Deactivate(Kind kind, SceneObject& o, const SceneObject* car) const;
  void Pass(World& world, Kind kind, const SceneObject& car, float step);
  void Treat(World& world, Kind kind, SceneObject& o, const SceneObject& car) const;

  std::vector<SceneObject*> search_;  // reused by every search
};

template <class Owner>
void LevelActivation::Describe(FieldBuilder<Owner>& f, LevelActivation Owner::*self) {
  for (int k = 0; k < kKindCount; ++k) {
    const Names& n = KindNames()[k];
    f.template FieldAt<float>(n.distance,
                              [self, k](Owner& o) -> float& { return (o.*self).kinds[k].minDistance; });
    f.template FieldAt<float>(n.period, [self, k](Owner& o) -> float& { return (o.*self).kinds[k].period; });
  }
  f.template FieldAt<float>("secondsToUpdateBackground",
                            [self](Owner& o) -> float& { return (o.*self).secondsToUpdateBackground; });
  for (int k = 0; k < kKindCount; ++k) {
    const Names& n = KindNames()[k];
    f.template FieldAt<float>(n.countdown, [self, k](Owner& o) -> float& {
       return (o.*self).kinds[k].countdown;
     }).AsState();
    f.template FieldAt<std::vector<ObjectHandle>>(n.list, [self, k](Owner& o) -> std::vector<ObjectHandle>& {
       return (o.*self).kinds[k].list;
     }).AsState();
  }
  f.template FieldAt<float>("_secondsToUpdateBackground", [self](Owner& o) -> float& {
     return (o.*self)._secondsToUpdateBackground;
   }).AsState();
}

}  // namespace gh
