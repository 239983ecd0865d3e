#pragma once
// A short, small shake of the camera (an explosion nearby). Off unless the
// run shows a window, and off where the scene or the player's settings say
// so; it only
// nudges the view for a few frames and never moves the camera for good.
#include "platform/core/world.h"

namespace gh {

class CameraShake : public Behaviour {
 public:
  bool shakeEnabled = true;
  float amplitude = 0.18f;  // world units at the start of a shake
  float duration = 0.3f;    // seconds of game time

  // Whether this run may shake at all: the window loop allows it; headless
  // runs, tests and benchmarks leave the camera steady.
  static void AllowInThisRun(bool allowed) { allowedInThisRun_ = allowed; }
  static bool allowedInThisRun() { return allowedInThisRun_; }

  static void Describe(FieldBuilder<CameraShake>& f);
  void OnFrame() override;
  void Shake();
  bool shaking() const { return remaining > 0; }

 private:
  static inline bool allowedInThisRun_ = false;
  void TakeBackOffset();

  float remaining = 0;
  Vec3 offsetApplied{0, 0, 0};
  Vec3 positionWritten{0, 0, 0};
};

}  // namespace gh
