#include "race/level_activation.h"

#include <cmath>

#include "names/shared_names.h"

namespace gh {

namespace {

enum class Measure { Never, Distance, Horizontal };

// When a kind is switched on and when it is removed, each by its own distance.
struct Rule {
  Measure switchOn;
  Measure removal;
};
constexpr Rule kRules[LevelActivation::kKindCount] = {
    {Measure::Horizontal, Measure::Horizontal},  // ground waters
    {Measure::Distance, Measure::Never},         // breakable obstacles remove themselves
    {Measure::Distance, Measure::Never},         // breakable sticks
    {Measure::Distance, Measure::Distance},      // fixed obstacles
    {Measure::Distance, Measure::Never},         // zombies remove themselves
    {Measure::Never, Measure::Distance},         // backgrounds are never switched off or on
};

// The passes run in this order, which is not the order of discovery.
constexpr LevelActivation::Kind kPassOrder[] = {LevelActivation::kGroundWaters,
                                                LevelActivation::kNondestroyableObjects,
                                                LevelActivation::kDestroyableObjects,
                                                LevelActivation::kDestroyableSticks,
                                                LevelActivation::kZombies,
                                                LevelActivation::kBackgrounds};

float Measured(Measure m, const SceneObject& car, const SceneObject& o) {
  Vec3 c = car.transform().position(), p = o.transform().position();
  if (m == Measure::Horizontal) return std::fabs(c.x - p.x);
  Vec3 d = c - p;
  return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

bool Behind(const SceneObject& car, const SceneObject& o) {
  return car.transform().position().x > o.transform().position().x;
}

}  // namespace

const std::array<LevelActivation::Names, LevelActivation::kKindCount>& LevelActivation::KindNames() {
  static const std::array<Names, kKindCount> table{{
      {names::tag::kGroundWater, "groundWaters", "minDistanceFromGroundWaterToCar",
       "secondsToCheckDistanceToCarAndGroundWater", "_secondsToCheckDistanceToCarAndGroundWater"},
      {names::tag::kDestroyableObject, "destroyableObjects", "minDistanceFromDestroyableObjectToCar",
       "secondsToCheckDistanceToCarAndDestroyableObject", "_secondsToCheckDistanceToCarAndDestroyableObject"},
      {names::tag::kDestroyableStick, "destroyableSticks", "minDistanceFromDestroyableStickToCar",
       "secondsToCheckDistanceToCarAndDestroyableStick", "_secondsToCheckDistanceToCarAndDestroyableStick"},
      {names::tag::kNondestroyableObject, "nondestroyableObjects", "minDistanceFromNondestroyableObjectToCar",
       "secondsToCheckDistanceToCarAndNondestroyableObject",
       "_secondsToCheckDistanceToCarAndNondestroyableObject"},
      {names::tag::kZombie, "zombies", "minDistanceFromZombieToCar", "secondsToCheckDistanceToCarAndZombie",
       "_secondsToCheckDistanceToCarAndZombie"},
      {names::tag::kBackground, "backgrounds", "minDistanceFromBackgroundToCar",
       "secondsToCheckDistanceToCarAndBackground", "_secondsToCheckDistanceToCarAndBackground"},
  }};
  return table;
}

void LevelActivation::Discover(World& world, const SceneObject* car) {
  for (int k = 0; k < kKindCount; ++k) {
    ProximityKind& kind = kinds[k];
    if (kind.found) continue;
    world.FindAllWithTag(KindNames()[k].tag, search_);
    kind.list.clear();
    for (SceneObject* o : search_) kind.list.push_back(o->handle());
    kind.found = true;
    Deactivate(static_cast<Kind>(k), car);
  }
}

// Obstacles, sticks and zombies all start off; ground waters only beyond
// their distance (without a car to measure from, they stay on); backgrounds
// are left as they are.
void LevelActivation::Deactivate(Kind k, const SceneObject* car) {
  for (ObjectHandle h : kinds[k].list)
    if (SceneObject* o = h.Get()) Deactivate(k, *o, car);
}

void LevelActivation::Deactivate(Kind k, SceneObject& o, const SceneObject* car) const {
  if (k == kBackgrounds) return;
  if (k != kGroundWaters)
    o.SetActive(false);
  else if (car && Measured(Measure::Distance, *car, o) > kinds[k].minDistance)
    o.SetActive(false);
}

void LevelActivation::Adopt(SceneObject& o, const SceneObject* car) {
  if (o.tag().empty() || !o.live()) return;
  for (int k = 0; k < kKindCount; ++k) {
    if (o.tag() != KindNames()[k].tag) continue;
    ProximityKind& kind = kinds[k];
    if (!kind.found) return;
    kind.list.push_back(o.handle());
    Deactivate(static_cast<Kind>(k), o, car);
    return;
  }
}

void LevelActivation::PhysicsStep(World& world, const SceneObject* car, float step) {
  if (car)
    for (Kind k : kPassOrder)
      if (kinds[k].found) Pass(world, k, *car, step);
  // Copies of background tiles made since the last search join at the next one.
  _secondsToUpdateBackground -= step;
  if (_secondsToUpdateBackground < 0) {
    kinds[kBackgrounds].found = false;
    kinds[kBackgrounds].list.clear();
    _secondsToUpdateBackground = secondsToUpdateBackground;
  }
}

// Once per period: every entry that still exists is treated, and the
// countdown is reloaded after each. A list with nothing left in it keeps the
// countdown below 0, so the pass is tried again next step, doing nothing.
void LevelActivation::Pass(World& world, Kind k, const SceneObject& car, float step) {
  ProximityKind& kind = kinds[k];
  kind.countdown -= step;
  if (!(kind.countdown < 0)) return;
  for (ObjectHandle h : kind.list) {
    SceneObject* o = h.Get();
    if (!o) continue;
    Treat(world, k, *o, car);
    kind.countdown = kind.period;
  }
  // What was removed before this pass goes from the list, so a road that is
  // built and taken down as the car goes keeps its lists short.
  std::erase_if(kind.list, [](ObjectHandle h) { return !h.Get(); });
}

// Strict comparisons: at exactly the distance nothing happens.
void LevelActivation::Treat(World& world, Kind k, SceneObject& o, const SceneObject& car) const {
  const Rule& rule = kRules[k];
  const float limit = kinds[k].minDistance;
  if (rule.switchOn != Measure::Never && Measured(rule.switchOn, car, o) < limit && !o.activeSelf())
    o.SetActive(true);
  if (rule.removal != Measure::Never && Measured(rule.removal, car, o) > limit && Behind(car, o) &&
      o.activeSelf())
    world.Remove(o);
}

}  // namespace gh
