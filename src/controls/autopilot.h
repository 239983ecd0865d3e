#pragma once
// Drives a race through the same tagged controls a player presses: holds the
// gas, taps tilt to keep the chassis near the slope and land on its wheels,
// boosts on climbs, and fires at zombies ahead.
#include <string>
#include <vector>

#include "platform/core/world.h"

namespace gh {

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

 private:
  struct Held {
    const char* tag;
    bool down = false;
  };
  void Hold(World& world, Held& control, bool down);
  void ReleaseAll(World& world);

  Held gas_{"GasButton"}, boost_{"BoostButton"}, up_{"TurnUpButton"}, down_{"TurnDownButton"};
  Reading reading_;
  double nextShot_ = 0;
  std::vector<SceneObject*> zombies_;  // reused every frame
};

}  // namespace gh
