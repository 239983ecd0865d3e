/*
 * Checks the geometry of controls without drawing them: where anchors, pivots, scale and rotation
 * put a rectangle, which points it contains, and how canvas points map to screen pixels. Each
 * layout test builds a small hierarchy, attaches it and asks a control for its bounds or tests
 * points against it. Later transform changes are read back at once, with no frame in between.
 */
#include <gtest/gtest.h>

#include "platform/ui/canvas_space.h"
#include "ui_fixture.h"

namespace gh::test {
namespace {

void ExpectRect(const Rect& r, Rect want) {
  EXPECT_NEAR(r.x, want.x, 1e-3);
  EXPECT_NEAR(r.y, want.y, 1e-3);
  EXPECT_NEAR(r.width, want.width, 1e-3);
  EXPECT_NEAR(r.height, want.height, 1e-3);
}

// Canvas coordinates: origin at the centre of the 1280x720 reference, y up.
TEST(Layout, AnchorPivotAndPositionPlaceTheRect) {
  struct Case {
    const char* what;
    Vec2 anchor, pivot, position, size;
    // x and y are the lower left corner, because y points up. For the inset case the anchor is
    // (-640, 360), the offset moves it to (-620, 350), and a top pivot puts the bottom 50 lower,
    // at 300.
    Rect want;
  };
  const Case cases[] = {
      {"centred by default", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {-50, -25, 100, 50}},
      {"top-left corner, inset", {0, 1}, {0, 1}, {20, -10}, {100, 50}, {-620, 300, 100, 50}},
      {"bottom-right corner", {1, 0}, {1, 0}, {0, 0}, {200, 80}, {440, -360, 200, 80}},
      {"pivot at the bottom middle", {0.5f, 0.5f}, {0.5f, 0}, {0, 100}, {10, 60}, {-5, 100, 10, 60}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    World world;
    SceneObject& canvas = AddCanvas(world);
    RectControl& control = AddControl(world, "C", &canvas, c.position, c.size);
    control.anchor = c.anchor;
    control.pivot = c.pivot;
    world.AttachPending();
    ExpectRect(control.rect(), c.want);
  }
}

TEST(Layout, ChildrenAnchorInTheirParentsRectAndFollowItsScale) {
  World world;
  SceneObject& canvas = AddCanvas(world);
  RectControl& panel = AddControl(world, "Panel", &canvas, {100, 0}, {200, 100});
  RectControl& icon = AddControl(world, "Icon", &panel.object(), {0, 0}, {50, 50});
  // The panel spans x from 0 to 200, so its right middle is (200, 0) and the icon's left edge
  // lands at 200 - 50 = 150.
  icon.anchor = {1, 0.5f};
  icon.pivot = {1, 0.5f};
  // A plain object between them groups without a rect of its own: it fills its parent.
  SceneObject& group = world.Create("Group", &panel.object());
  group.transform().SetLocalPosition({0, 10, 0});
  RectControl& inGroup = AddControl(world, "InGroup", &group, {0, 0}, {20, 20});
  inGroup.anchor = {0, 0};
  inGroup.pivot = {0, 0};
  world.AttachPending();

  ExpectRect(icon.rect(), {150, -25, 50, 50});
  // The panel's lower left corner is (0, -50), and the group's offset of 10 lifts the control to
  // -40.
  ExpectRect(inGroup.rect(), {0, -40, 20, 20});

  panel.object().transform().SetLocalScale({2, 2, 1});  // about the panel's pivot at (100, 0)
  // Distances from the pivot double: the left edge goes from 50 to 100 right of x = 100, which is
  // 200.
  ExpectRect(icon.rect(), {200, -50, 100, 100});
}

TEST(Layout, ContainsHonoursRotationAboutThePivot) {
  World world;
  SceneObject& canvas = AddCanvas(world);
  // A gauge needle: thin, pivoting at its bottom end, turned to point right.
  RectControl& needle = AddControl(world, "Needle", &canvas, {0, 0}, {10, 100});
  needle.pivot = {0.5f, 0};
  needle.object().transform().SetLocalRotation(-90);  // clockwise
  world.AttachPending();

  EXPECT_TRUE(needle.Contains({80, 0}));
  EXPECT_TRUE(needle.Contains({5, 4}));
  EXPECT_FALSE(needle.Contains({0, 50}));  // where it pointed before turning
  EXPECT_FALSE(needle.Contains({-20, 0}));
  // The bounds enclose the turned needle, so its length now lies along x.
  ExpectRect(needle.rect(), {0, -5, 100, 10});

  needle.object().transform().SetLocalRotation(-45);
  EXPECT_TRUE(needle.Contains({50, 50}));
  // The needle runs along the diagonal, about 35 units from this point, while its half width is 5.
  EXPECT_FALSE(needle.Contains({50, 0}));  // inside the bounds, off the needle

  // A zero scale cannot be inverted to map a point back into the control, so nothing may count as
  // inside.
  needle.object().transform().SetLocalScale({0, 0, 1});
  EXPECT_FALSE(needle.Contains({0, 0}));
}

TEST(Layout, CanvasPointsMapToTheLetterboxedViewport) {
  Viewport wide = LetterboxViewport(1920, 1200);  // bars above and below
  struct Case {
    Vec2 canvas, pixel;
  };
  // The viewport is 1920x1080 at scale 1.5 with bars of (1200 - 1080) / 2 = 60. The y axis flips:
  // the canvas top at 360 maps to pixel 60 and the bottom to 1140.
  const Case cases[] = {{{0, 0}, {960, 600}}, {{-640, 360}, {0, 60}}, {{640, -360}, {1920, 1140}}};
  for (const Case& c : cases) {
    Vec2 p = CanvasToScreen(wide, c.canvas);
    EXPECT_NEAR(p.x, c.pixel.x, 1e-3);
    EXPECT_NEAR(p.y, c.pixel.y, 1e-3);
    Vec2 back = ScreenToCanvas(wide, c.pixel);
    EXPECT_NEAR(back.x, c.canvas.x, 1e-3);
    EXPECT_NEAR(back.y, c.canvas.y, 1e-3);
  }
}

}  // namespace
}  // namespace gh::test
