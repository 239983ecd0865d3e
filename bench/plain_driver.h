#pragma once
// A driver who plays as people do, for measuring how readily a car turns
// over: the gas held all race, no boost and no gun, and the tilt pressed
// only once the car has leaned past what looks safe on screen for a moment,
// held until it looks level again. It looks neither at the ground under the
// car nor at how fast it spins, which is what keeps the autopilot upright.
#include <vector>

#include "names/shared_names.h"
#include "platform/core/world.h"
#include "platform/input/pointer_dispatch.h"
#include "vehicle/car_controller.h"

namespace gh {

class PlainDriver {
 public:
  static constexpr float kLean = 40;        // degrees from level that make a player react
  static constexpr float kLevel = 10;       // degrees from level where the player lets go
  static constexpr float kReaction = 0.3f;  // seconds from seeing the lean to pressing

  // Presses and releases for the coming frame of `dt` seconds.
  void Drive(World& world, const CarController& car, float dt) {
    const bool canDrive = !car.outOfService() && !car.isFinished();
    Hold(world, names::tag::kGasButton, gas_, canDrive);
    const float pitch = car.ChassisPitch();
    // Nose up: tilt down (clockwise); nose down: tilt up.
    Lean(world, names::tag::kTurnDownButton, down_, canDrive && pitch > kLean, canDrive && pitch > kLevel,
         dt);
    Lean(world, names::tag::kTurnUpButton, up_, canDrive && pitch < -kLean, canDrive && pitch < -kLevel, dt);
  }

 private:
  struct Control {
    bool down = false;
    float seen = 0;  // seconds the lean has been seen
  };
  static void Hold(World& world, const char* tag, Control& c, bool down) {
    if (c.down == down) return;
    SceneObject* o = world.FindWithTag(tag);
    if (!o) return;
    PointerEvent e{-4, 0, 0};
    down ? SendPointerDown(*o, e) : SendPointerUp(*o, e);
    c.down = down;
  }
  // Pressed once `leaning` has lasted the reaction time, released once `keep` is over.
  static void Lean(World& world, const char* tag, Control& c, bool leaning, bool keep, float dt) {
    c.seen = leaning ? c.seen + dt : 0;
    if (!c.down)
      Hold(world, tag, c, c.seen >= kReaction);
    else
      Hold(world, tag, c, keep);
  }

  Control gas_, down_, up_;
};

}  // namespace gh
