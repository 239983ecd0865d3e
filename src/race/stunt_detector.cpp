#include "race/stunt_detector.h"

#include <cmath>

namespace gh {

StuntLanding StuntDetector::Step(const StuntSample& s) {
  StuntLanding landing;
  const bool touching = s.wheelsTouching || s.bodyTouching;
  if (!airborne_) {
    if (touching) return landing;
    airborne_ = true;
    airSeconds_ = 0;
    turned_ = 0;
    lastRotation_ = s.rotation;
    takeOffX_ = s.x;
    return landing;
  }
  // The short way round each step, so the angle's wrap at 180 is no turn.
  turned_ += std::remainder(s.rotation - lastRotation_, 360.0f);
  lastRotation_ = s.rotation;
  if (!touching) {
    airSeconds_ += s.seconds;
    return landing;
  }
  airborne_ = false;
  // A hard landing puts the body down with the wheels; the body alone is a crash.
  if (!s.wheelsTouching || std::fabs(std::remainder(s.rotation, 360.0f)) > uprightDegrees) return landing;
  auto add = [&](StuntKind kind, float figure) { landing.stunts[landing.count++] = {kind, figure}; };
  const float turns = std::floor((std::fabs(turned_) + flipToleranceDegrees) / 360.0f);
  if (turns >= 1) add(StuntKind::Flip, turns);
  if (airSeconds_ >= airTimeSeconds) add(StuntKind::AirTime, airSeconds_);
  const float jump = s.x - takeOffX_;
  if (jump >= longJumpMetres) add(StuntKind::LongJump, jump);
  return landing;
}

}  // namespace gh
