#include "app/frame_pacer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace gh {

namespace {

// A present that took less than this share of a screen refresh did not wait
// for the screen.
constexpr double kBlockingShare = 0.25;
// Without a known refresh rate, a present under this did not wait.
constexpr double kBlockingSeconds = 0.002;

class SdlFrameClock final : public FrameClock {
 public:
  double Now() override {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
  }
  void Sleep(double seconds) override {
    if (seconds > 0) SDL_Delay(static_cast<Uint32>(std::lround(seconds * 1000)));
  }
};

}  // namespace

FrameClock& SystemFrameClock() {
  static SdlFrameClock clock;
  return clock;
}

FramePacer::FramePacer(FrameClock& clock, double cap, double displayHz)
    : clock_(clock), period_(1.0 / std::max(cap, 1.0)), screenPeriod_(displayHz > 0 ? 1.0 / displayHz : 0) {}

void FramePacer::StartFrame() {
  frameStart_ = clock_.Now();
  presentBlocks_ = false;  // a frame without a present (a minimised window) is paced by sleeping
}

void FramePacer::StartPresent() { presentStart_ = clock_.Now(); }

void FramePacer::EndPresent() {
  const double took = clock_.Now() - presentStart_;
  const double blocking = screenPeriod_ > 0 ? kBlockingShare * screenPeriod_ : kBlockingSeconds;
  presentBlocks_ = took >= blocking;
}

void FramePacer::EndFrame() {
  const double now = clock_.Now();
  // A present that waits for a screen no faster than the cap is pacing enough;
  // sleeping on top of it would miss the next refresh.
  const bool screenPaces = presentBlocks_ && screenPeriod_ >= period_ * 0.95;
  if (screenPaces) {
    deadline_ = now;
    return;
  }
  // Deadlines step by whole periods so that rounded sleeps average out, and
  // a frame a little late (a busy machine, a late wake-up) is made up by the
  // next frame sleeping less; one late by a whole period or more (a stall)
  // starts the count again rather than racing to catch up.
  deadline_ = (deadline_ < 0 ? frameStart_ : deadline_) + period_;
  if (deadline_ <= now) {
    if (now - deadline_ >= period_) deadline_ = now;
    return;
  }
  clock_.Sleep(deadline_ - now);
}

}  // namespace gh
