#pragma once
// What plays the game besides the player: the input script and the autopilot.
// Both loops, windowed and headless, start the first scene through it and let
// it act before each frame.
#include "app/input_script.h"
#include "app/options.h"
#include "drive/autopilot.h"
#include "platform/core/world.h"

namespace gh {

class ScriptedPlay {
 public:
  explicit ScriptedPlay(const Options& options) : options_(options) {}

  // Reads the input script and loads the first scene; false, after a message
  // on stderr naming what is wrong, when either cannot be used.
  bool Start(World& world);
  void BeforeFrame(World& world);

 private:
  const Options& options_;
  InputScript script_;
  Autopilot pilot_;
};

}  // namespace gh
