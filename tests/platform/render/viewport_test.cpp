#include "platform/render/viewport.h"

#include <gtest/gtest.h>

#include "platform/render/render_system.h"

namespace gh::test {
namespace {

TEST(Viewport, LetterboxesSixteenByNineInTheMiddle) {
  struct Case {
    int outW, outH;
    int x, y, w, h;
  };
  const Case cases[] = {
      {1280, 720, 0, 0, 1280, 720},   // exact
      {1920, 1080, 0, 0, 1920, 1080}, // exact, larger
      {2560, 720, 640, 0, 1280, 720}, // wide: bars left and right
      {1000, 720, 0, 78, 1000, 563},  // narrow: bars above and below
      {800, 800, 0, 175, 800, 450},   // square
      {0, 0, 0, 0, 0, 0},             // minimised
  };
  for (const Case& c : cases) {
    Viewport v = LetterboxViewport(c.outW, c.outH);
    SCOPED_TRACE(std::to_string(c.outW) + "x" + std::to_string(c.outH));
    EXPECT_EQ(v.x, c.x);
    EXPECT_EQ(v.y, c.y);
    EXPECT_EQ(v.width, c.w);
    EXPECT_EQ(v.height, c.h);
    EXPECT_EQ(v.outputWidth, c.outW);
    EXPECT_EQ(v.outputHeight, c.outH);
  }
  EXPECT_FLOAT_EQ(LetterboxViewport(2560, 1440).canvasScale(), 2.0f);
}

TEST(Viewport, CameraViewMapsTheVisibleWorldOntoTheViewport) {
  CameraView view{{100, 20, -10}, 5, 16.0f / 9.0f, LetterboxViewport(1000, 720)};
  // The top edge of the view lands on the viewport's top, not the window's.
  SDL_FPoint top = view.ToScreen({100, 25});
  EXPECT_FLOAT_EQ(top.x, 500);
  EXPECT_FLOAT_EQ(top.y, 78);
  SDL_FPoint rightBottom = view.ToScreen({100 + 5 * 16.0f / 9.0f, 15});
  EXPECT_NEAR(rightBottom.x, 1000, 0.5f);
  EXPECT_NEAR(rightBottom.y, 78 + 563, 0.01f);
  Vec2 back = view.ToWorld(view.ToScreen({97.5f, 21}));
  EXPECT_NEAR(back.x, 97.5f, 1e-4f);
  EXPECT_NEAR(back.y, 21, 1e-4f);
  // The right edge of the view is at x = 108.9.
  EXPECT_TRUE(view.Overlaps({109.5f, 20}, {2, 2}));
  EXPECT_FALSE(view.Overlaps({110.5f, 20}, {2, 2}));
}

}  // namespace
}  // namespace gh::test
