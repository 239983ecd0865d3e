#include "app/frame_pacer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace gh {
namespace {

// Time that moves only when the frame works, presents or sleeps; sleeps are
// rounded to whole milliseconds and wake a little late, as a system's do.
class FakeClock final : public FrameClock {
 public:
  double Now() override { return now; }
  void Sleep(double seconds) override {
    ++sleeps;
    now += std::round(seconds * 1000) / 1000 + 0.0001;
  }
  double now = 100;
  int sleeps = 0;
};

struct Paced {
  double fps;
  int sleeps;
};

// `frames` frames of `work` seconds each, whose present takes `present` seconds.
Paced Frames(double cap, double displayHz, double work, double present, int frames = 600) {
  FakeClock clock;
  FramePacer pacer(clock, cap, displayHz);
  const double start = clock.now;
  for (int i = 0; i < frames; ++i) {
    pacer.StartFrame();
    clock.now += work;
    pacer.StartPresent();
    clock.now += present;
    pacer.EndPresent();
    pacer.EndFrame();
  }
  return {frames / (clock.now - start), clock.sleeps};
}

TEST(FramePacer, KeepsTheCapWhateverThePresentDoes) {
  struct Case {
    std::string what;
    double cap, displayHz, work, present;
    double fps;     // frames per second wanted, within 1 %
    bool sleeping;  // paced by the pacer's sleeps rather than the present
  };
  const std::vector<Case> cases = {
      // Claims vsync but returns at once: without the pacer, 2000 frames a second.
      {"instant present, no screen rate", 60, 0, 0.0005, 0, 60, true},
      {"instant present on a 60 Hz screen", 60, 60, 0.0005, 0.00001, 60, true},
      {"instant present, a cap of 30", 30, 60, 0.004, 0, 30, true},
      {"instant present, the highest cap", 1000, 0, 0.0001, 0, 1000, true},
      {"instant present, the lowest cap", 1, 0, 0.002, 0, 1, true},
      // A present that waits for the screen paces the frames itself.
      {"vsync at 60 Hz", 60, 60, 0.004, 1.0 / 60 - 0.004, 60, false},
      {"vsync at 144 Hz", 144, 144, 0.002, 1.0 / 144 - 0.002, 144, false},
      // A screen faster than the cap still waits for the cap.
      {"vsync at 144 Hz, a cap of 60", 60, 144, 0.002, 1.0 / 144 - 0.002, 60, true},
      // SDL's software renderer draws the frame inside its present and never
      // waits for the screen: the window gives no screen rate for it.
      {"a present that draws for 9 ms", 60, 0, 0.003, 0.009, 60, true},
      {"a present that draws for 9 ms, a cap of 144", 144, 0, 0.001, 0.009, 100, false},
      // Frames slower than the cap are not slowed further.
      {"work of 50 ms", 60, 0, 0.05, 0, 20, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Paced run = Frames(c.cap, c.displayHz, c.work, c.present);
    EXPECT_NEAR(run.fps, c.fps, c.fps * 0.01);
    if (c.sleeping)
      EXPECT_GT(run.sleeps, 0);
    else
      EXPECT_EQ(run.sleeps, 0);
  }
}

TEST(FramePacer, ALongFrameIsNotMadeUpByRacingAfterIt) {
  FakeClock clock;
  FramePacer pacer(clock, 60, 0);
  std::vector<double> starts;
  for (int i = 0; i < 10; ++i) {
    starts.push_back(clock.now);
    pacer.StartFrame();
    clock.now += i == 3 ? 0.2 : 0.001;  // one frame stalls (a dragged window)
    pacer.StartPresent();
    pacer.EndPresent();
    pacer.EndFrame();
  }
  for (size_t i = 5; i < starts.size(); ++i) EXPECT_GE(starts[i] - starts[i - 1], 1.0 / 60 - 0.0006) << i;
}

TEST(FramePacer, AFrameALittleLateIsMadeUpByTheNext) {
  FakeClock clock;
  FramePacer pacer(clock, 60, 0);
  const double start = clock.now;
  constexpr int kFrames = 600;
  for (int i = 0; i < kFrames; ++i) {
    pacer.StartFrame();
    clock.now += i % 10 == 0 ? 0.020 : 0.002;  // every tenth frame runs past its 16.7 ms
    pacer.StartPresent();
    pacer.EndPresent();
    pacer.EndFrame();
  }
  EXPECT_NEAR(kFrames / (clock.now - start), 60, 0.3);
}

}  // namespace
}  // namespace gh
