/*
 * Checks how the drawing resolution follows the screen and the frame times. The buffer's scale
 * depends on quality, box size and pixel ratio alone, while the world's scale also reacts to the
 * durations fed in frame by frame. Those durations are made up, so no real time passes and the
 * exact frame of each change can be tested.
 */
#include "platform/render/render_scale.h"

#include <gtest/gtest.h>

namespace gh {
namespace {

constexpr double kOnTime = 1.0 / 60, kLate = 1.0 / 30;

void Frames(RenderScale& s, int n, double seconds) {
  for (int i = 0; i < n; ++i) s.Frame(seconds);
}

// At 844x390 CSS pixels of a 16:9 box (693x390) on a screen of ratio 3,
// "sharp" draws all 2079x1170; "auto" and "fast" hold the budget; a small
// screen is drawn whole by all three.
TEST(RenderScale, TheBufferHoldsTheBudgetExceptWhenSharp) {
  // The budget matches 1280 x 720, or 921600 pixels: the square root of 921600 / (693 * 390) is
  // about 1.8465. A box of 640 x 360 at ratio 1 is under it and stays at 1.
  const struct {
    RenderScale::Quality quality;
    double css[2], ratio, expected;
  } cases[] = {
      {RenderScale::Quality::Sharp, {693, 390}, 3, 3},
      {RenderScale::Quality::Auto, {693, 390}, 3, 1.8465},
      {RenderScale::Quality::Fast, {693, 390}, 3, 1.8465},
      {RenderScale::Quality::Auto, {640, 360}, 1, 1},
      {RenderScale::Quality::Auto, {1280, 720}, 2, 1},
  };
  for (const auto& k : cases) {
    RenderScale s;
    s.SetQuality(k.quality);
    EXPECT_NEAR(s.BufferScale(k.css[0], k.css[1], k.ratio), k.expected, 1e-3)
        << k.css[0] << " at " << k.ratio;
  }
}

TEST(RenderScale, AutoStepsTheWorldDownWhileFramesAreLateAndUpOnceLongOnTime) {
  RenderScale s;
  Frames(s, 600, kOnTime);
  EXPECT_EQ(s.worldScale(), 1.0f) << "on time: the world stays whole";
  Frames(s, RenderScale::kSlowWindow, kLate);
  EXPECT_EQ(s.worldScale(), 0.75f);
  // Far more late frames than the remaining steps need, to show that the scale stops at the lowest
  // one.
  Frames(s, 10 * RenderScale::kSlowWindow, kLate);
  EXPECT_EQ(s.worldScale(), 0.35f) << "down to the last step, and no further";
  // One frame short of the window; the single frame after it pins the exact boundary.
  Frames(s, RenderScale::kFastWindow - 1, kOnTime);
  EXPECT_EQ(s.worldScale(), 0.35f) << "a step up waits for a long run of frames on time";
  Frames(s, 1, kOnTime);
  EXPECT_EQ(s.worldScale(), 0.5f);
  Frames(s, 50, 1.0);  // a load: long gaps do not count
  EXPECT_EQ(s.worldScale(), 0.5f);
}

TEST(RenderScale, AStepUpThatFailsWaitsTwiceAsLongBeforeTheNext) {
  RenderScale s;
  Frames(s, RenderScale::kSlowWindow, kLate);
  ASSERT_EQ(s.worldScale(), 0.75f);
  Frames(s, RenderScale::kFastWindow, kOnTime);
  ASSERT_EQ(s.worldScale(), 1.0f);
  Frames(s, RenderScale::kSlowWindow, kLate);  // too much after all
  ASSERT_EQ(s.worldScale(), 0.75f);
  // This window would have been enough for the first step up. After the failed one it takes two.
  Frames(s, RenderScale::kFastWindow, kOnTime);
  EXPECT_EQ(s.worldScale(), 0.75f) << "not yet";
  Frames(s, RenderScale::kFastWindow, kOnTime);
  EXPECT_EQ(s.worldScale(), 1.0f);
}

TEST(RenderScale, SharpAndFastKeepTheirWorldWhateverTheFrames) {
  RenderScale s;
  s.SetQuality(RenderScale::Quality::Sharp);
  Frames(s, 300, kLate);
  EXPECT_EQ(s.worldScale(), 1.0f);
  s.SetQuality(RenderScale::Quality::Fast);
  // Long enough on time that Auto would have had a chance to step up, yet Fast keeps its fixed
  // scale.
  Frames(s, 600, kOnTime);
  EXPECT_EQ(s.worldScale(), RenderScale::kFastWorld);
}

}  // namespace
}  // namespace gh
