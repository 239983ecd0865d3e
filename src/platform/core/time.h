#pragma once
// The clock of the world. Frame step = real step x time scale.

namespace gh {

struct Time {
  float deltaTime = 0;          // this frame's scaled step
  float unscaledDeltaTime = 0;  // this frame's real step (capped)
  float fixedDeltaTime = 0.02f;
  float timeScale = 1;
  double time = 0;      // scaled seconds since the scene started
  double realTime = 0;  // real seconds since the world started
  long long frame = 0;  // frames since the world started
  long long sceneFrame = 0;
  int physicsStepsThisFrame = 0;
  float maxRealStep = 0.1f;
  // A scene's first frame: the time its load took stays out of the game.
  float maxFirstFrameStep = 1.0f / 60.0f;
  int maxStepsPerFrame = 5;
};

}  // namespace gh
