/*
 * Turns frame times into the world's share of pixels, and a canvas size into a buffer scale. In
 * Auto each counted frame enters two averages: a short one that lowers the share quickly and a
 * long one that raises it slowly. A raise is on trial at first, and one undone during its trial
 * makes the next wait longer.
 */
#include "platform/render/render_scale.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace gh {

namespace {
constexpr int kLastStep = static_cast<int>(std::size(RenderScale::kSteps)) - 1;
// A step up that has to step down again this soon failed: the next waits twice as long.
constexpr int kTrialFrames = 120;
constexpr int kLongestUpWait = 3600;
}  // namespace

void RenderScale::SetQuality(Quality quality) {
  if (quality == quality_) return;
  quality_ = quality;
  step_ = 0;
  recent_ = {};
  long_ = {};
  upWait_ = kFastWindow;
  sinceUp_ = -1;
}

void RenderScale::Frame(double seconds) {
  if (quality_ != Quality::Auto || !(seconds > 0) || seconds > kIgnoredGap) return;
  recent_.Add(seconds);
  long_.Add(seconds);
  if (sinceUp_ >= 0 && ++sinceUp_ > kTrialFrames) {
    sinceUp_ = -1;  // the step up held
    upWait_ = kFastWindow;
  }
  if (recent_.frames >= kSlowWindow) {
    const bool slow = recent_.average() > kSlowFrame;
    recent_ = {};
    if (slow && step_ < kLastStep) {
      ++step_;
      // Failed trials in a row make the wait 480, 960, 1920, then 3600 frames, where the cap cuts
      // 3840.
      if (sinceUp_ >= 0) upWait_ = std::min(upWait_ * 2, kLongestUpWait);
      sinceUp_ = -1;
      long_ = {};
      return;
    }
  }
  if (long_.frames >= upWait_) {
    if (step_ > 0 && long_.average() < kFastFrame) {
      --step_;
      sinceUp_ = 0;
    }
    long_ = {};
  }
}

double RenderScale::BufferScale(double cssWidth, double cssHeight, double pixelRatio) const {
  const double area = cssWidth * cssHeight;
  if (quality_ == Quality::Sharp || !(area > 0)) return pixelRatio;
  // A 1920 x 1080 canvas gives sqrt(921600 / 2073600), about 0.67, for any pixel ratio above that.
  return std::min(pixelRatio, std::sqrt(kPixelBudget / area));
}

float RenderScale::worldScale() const {
  switch (quality_) {
    case Quality::Sharp:
      return 1.0f;
    case Quality::Fast:
      return kFastWorld;
    case Quality::Auto:
      break;
  }
  return kSteps[step_];
}

}  // namespace gh
