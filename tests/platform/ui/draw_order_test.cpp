/*
 * Checks which control is drawn last, and so found first by a pointer, as the hierarchy and the
 * canvases change. Overlapping controls are built in code, attached, and then compared through the
 * full control list and through point queries. The list runs from bottom to top, so its last match
 * under a point is the topmost.
 */
#include <gtest/gtest.h>

#include "ui_fixture.h"

namespace gh::test {
namespace {

// Three overlapping squares; the one drawn last is the one a pointer finds.
struct Stack {
  // Initialised in declaration order, which is also creation order. Child is made last but still
  // sorts below Middle, so creation order alone cannot pass the tests.
  World world;
  SceneObject& canvas = AddCanvas(world);
  RectControl& back = AddControl(world, "Back", &canvas, {0, 0}, {100, 100});
  RectControl& middle = AddControl(world, "Middle", &canvas, {10, 0}, {100, 100});
  RectControl& child = AddControl(world, "Child", &back.object(), {-20, 0}, {100, 100});
  UiSystem& ui() { return world.System<UiSystem>(); }
  Stack() { world.AttachPending(); }
};

TEST(DrawOrder, LaterSiblingsAndChildrenAreOnTop) {
  Stack s;
  // In x, Back spans -50 to 50, Middle -40 to 60 and Child -70 to 30, so all three cover the
  // origin.
  EXPECT_EQ(s.ui().TopmostAt({0, 0}), &s.middle.object());   // a later sibling over Back's child
  EXPECT_EQ(s.ui().TopmostAt({-65, 0}), &s.child.object());  // the child over its parent
  EXPECT_EQ(s.ui().TopmostAt({0, 55}), nullptr);
  EXPECT_EQ(s.ui().controls(), (std::vector<RectControl*>{&s.back, &s.child, &s.middle}));
}

TEST(DrawOrder, ReparentingAndRemovalKeepTheIndexInHierarchyOrder) {
  Stack s;
  EXPECT_EQ(s.ui().TopmostAt({0, 0}), &s.middle.object());
  s.back.object().transform().SetParent(&s.middle.object().transform());  // Back and its child now on top
  EXPECT_EQ(s.ui().TopmostAt({0, 0}), &s.child.object());
  EXPECT_EQ(s.ui().controls(), (std::vector<RectControl*>{&s.middle, &s.back, &s.child}));

  // Removing Back takes its child along, leaving Middle alone after the next frame.
  s.world.Remove(s.back.object());
  s.world.Frame(1.0f / 60);
  EXPECT_EQ(s.ui().controls(), (std::vector<RectControl*>{&s.middle}));
  EXPECT_EQ(s.ui().TopmostAt({0, 0}), &s.middle.object());
}

TEST(DrawOrder, CanvasesGoBySortingOrderThenCreation) {
  World world;
  SceneObject& hud = AddCanvas(world, "Hud", 0);
  SceneObject& pause = AddCanvas(world, "Pause", 10);
  SceneObject& late = AddCanvas(world, "Late", 0);
  RectControl& onPause = AddControl(world, "P", &pause, {0, 0}, {100, 100});
  RectControl& onHud = AddControl(world, "H", &hud, {0, 0}, {100, 100});
  RectControl& onLate = AddControl(world, "L", &late, {0, 0}, {100, 100});
  world.AttachPending();
  UiSystem& ui = world.System<UiSystem>();
  // Hud and Late tie at 0 and fall back to canvas creation order, although Pause's control was
  // added first.
  EXPECT_EQ(ui.controls(), (std::vector<RectControl*>{&onHud, &onLate, &onPause}));
  EXPECT_EQ(ui.TopmostAt({0, 0}), &onPause.object());

  pause.Get<Canvas>()->sortingOrder = -1;  // changed at run time
  EXPECT_EQ(ui.TopmostAt({0, 0}), &onLate.object());
  late.SetActive(false);
  EXPECT_EQ(ui.TopmostAt({0, 0}), &onHud.object());
}

}  // namespace
}  // namespace gh::test
