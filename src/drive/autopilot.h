#pragma once
// Drives a race through the same tagged controls a player presses: holds the
// gas, taps tilt to keep the chassis near the slope and land on its wheels,
// boosts on climbs, and fires at zombies ahead.
#include <string>
#include <vector>

#include "names/shared_names.h"
#include "platform/core/world.h"

struct b2Vec2;

namespace gh {

// A component of a scene object, looked up once per object: components are
// only ever added to an object, so the first of a type stays the first while
// the object lives, and a new object under the same tag is looked up again.
template <class T>
class CachedComponent {
 public:
  T* Of(const SceneObject* o) {
    if (!o) return nullptr;
    if (!component_ || !(o->handle() == owner_)) {
      owner_ = o->handle();
      component_ = o->Get<T>();
    }
    return component_;
  }

 private:
  ObjectHandle owner_;
  T* component_ = nullptr;
};

class CarController;
class GameManager;
class HoldButton;
class RigidBody;

class Autopilot {
 public:
  // Presses and releases controls for the coming frame.
  void Drive(World& world);

  struct Reading {
    bool onGround = false;
    float groundAngle = 0;  // degrees, the slope under the car
    float height = 0;       // chassis above the ground
  };
  Reading lastReading() const { return reading_; }

  // Whether the object the ground ray met last is terrain: the ray mostly
  // crosses the edges of one ground object frame after frame.
  struct TerrainVerdict {
    ObjectHandle object;
    size_t components = 0;  // how many it had when decided
    bool terrain = false;
  };

 private:
  struct Held {
    explicit Held(const char* t) : tag(t) {}
    const char* tag;
    bool down = false;
    CachedComponent<HoldButton> button;
  };
  void Hold(World& world, Held& control, bool down);
  void ReleaseAll(World& world);
  bool GroundBelow(World& world, Vec2 from, float depth, b2Vec2& point, b2Vec2& normal);

  Held gas_{names::tag::kGasButton}, boost_{names::tag::kBoostButton}, up_{names::tag::kTurnUpButton},
      down_{names::tag::kTurnDownButton};
  Reading reading_;
  double nextShot_ = 0;
  std::vector<SceneObject*> zombies_;  // reused every frame
  CachedComponent<CarController> car_;
  CachedComponent<GameManager> gm_;
  CachedComponent<RigidBody> body_;
  TerrainVerdict lastHit_;
};

}  // namespace gh
