/*
 * Checks that redrawing only the changed parts of a frame leaves the same pixels as drawing it
 * whole. The fixture runs RenderSystem on the test canvas, reads the surface back and asks how
 * many pixels the last call counted as changed. The frame tests advance the world before they
 * redraw, and compare a partial picture with a full one drawn on the same surface. The last test
 * needs no renderer: it works on the bounded rectangle list ChangedAreas alone.
 */
#include "platform/render/draw_record.h"

#include <cstring>
#include <vector>

#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text_label.h"
#include "render_fixture.h"

namespace gh::test {
namespace {

class Redraws : public RenderFixture {
 protected:
  TextLabel& AddLabel() {
    SceneObject& canvasObject = world->Create("Canvas");
    canvasObject.Add<Canvas>();
    SceneObject& o = world->Create("Label", &canvasObject);
    o.transform().SetLocalPosition({-400, 250, 0});
    TextLabel& label = o.Add<TextLabel>();
    label.size = {300, 80};
    label.fontSize = 40;
    return label;
  }
  // The last argument says that the canvas keeps its pixels between calls, without which unchanged
  // areas could not be left alone. The still-frame test passes false itself.
  bool RenderChanges() {
    return world->System<RenderSystem>().RenderChanges(canvas->renderer(), width, height, true);
  }
  // Flushes first because SDL may still hold batched draw calls. Rows are copied one at a time,
  // since pitch is in bytes and can exceed the row's own length; the result has no padding and
  // compares index by index.
  std::vector<Uint32> Pixels() const {
    SDL_RenderFlush(canvas->renderer());
    const SDL_Surface* s = canvas->surface();
    std::vector<Uint32> out(static_cast<size_t>(s->w) * s->h);
    for (int y = 0; y < s->h; ++y)
      std::memcpy(&out[static_cast<size_t>(y) * s->w], static_cast<const Uint8*>(s->pixels) + y * s->pitch,
                  sizeof(Uint32) * s->w);
    return out;
  }
  long long changedPixels() const { return world->System<RenderSystem>().lastChangedPixels(); }
};

TEST_F(Redraws, OnlyWhatChangedIsDrawnAndThePictureIsTheWholeFramesExactly) {
  UseCanvas(640, 360);
  AddCamera(0, 0, 5, {0.2f, 0.3f, 0.4f, 1});
  AddSprite(WriteSplitSvg("wall", "#806040", "#405060", 400, 200), {0, 0, 5}, {14, 7});
  SpriteRenderer& lamp = AddSprite(WriteSplitSvg("lamp", "#ffee00", "#ff0000", 60, 120), {0, 3, 0}, {1, 2});
  SpriteRenderer& mover = AddSprite(WriteSvg("box", "#00ff00"), {-6, -3, 0}, {1, 1});
  SceneObject& smoke = world->Create("Smoke");
  smoke.transform().SetLocalPosition({4, -3, 0});
  ParticleSystem& particles = smoke.Add<ParticleSystem>();
  particles.emissionRate = 30;
  TextLabel& label = AddLabel();

  for (int frame = 0; frame < 40; ++frame) {
    SCOPED_TRACE("frame " + std::to_string(frame));
    world->Frame(1.0f / 60.0f);
    lamp.transform().SetLocalRotation(20.0f * std::sin(frame * 0.3f));  // swings every frame
    if (frame % 10 == 0) mover.transform().SetLocalPosition({-6.0f + frame * 0.2f, -3, 0});
    // A new text every few frames: its texture may land where the old one was freed.
    if (frame % 4 == 0) label.SetText(std::to_string(frame * 7));
    particles.playing = frame < 20;
    RenderChanges();
    // Count and pixels are taken before the full Render, which draws over the same surface.
    const long long changed = changedPixels();
    const std::vector<Uint32> partly = Pixels();
    world->System<RenderSystem>().Render(canvas->renderer(), width, height);
    const std::vector<Uint32> whole = Pixels();
    size_t differing = 0;
    for (size_t i = 0; i < whole.size(); ++i) differing += partly[i] != whole[i];
    EXPECT_EQ(differing, 0u);
    // After the first frame the swinging lamp is a small part of the picture.
    if (frame == 0) {
      EXPECT_EQ(changed, width * height);
    } else if (frame % 4 != 0) {
      // The limit is 640 * 360 / 4 = 57600 pixels. It also holds on frames 10 and 30, when the
      // mover jumps; multiples of 4 are left out because the label's text changes then.
      EXPECT_LT(changed, width * height / 4);
    }
  }
}

TEST_F(Redraws, AStillFrameDrawsNothingUntilThePictureIsForgotten) {
  AddCamera(0, 0, 5, {0, 0, 1, 1});
  AddSprite(WriteSvg("red", "#ff0000"), {1, 1, 0}, {2, 2});
  world->Frame(1.0f / 60.0f);
  EXPECT_TRUE(RenderChanges());
  EXPECT_EQ(changedPixels(), width * height);
  world->Frame(1.0f / 60.0f);
  EXPECT_FALSE(RenderChanges());
  EXPECT_EQ(changedPixels(), 0);
  world->System<RenderSystem>().ForgetShownPicture();
  EXPECT_TRUE(RenderChanges());
  EXPECT_EQ(changedPixels(), width * height);
  // Without pixels kept from frame to frame, any change draws all of it.
  world->System<RenderSystem>().mainCamera()->backgroundColor = {0, 1, 0, 1};
  EXPECT_TRUE(world->System<RenderSystem>().RenderChanges(canvas->renderer(), width, height, false));
  EXPECT_EQ(changedPixels(), width * height);
  EXPECT_TRUE(ColorNear(Pixel(2, 2), kGreen));
}

TEST(ChangedAreas, MeetingRectanglesMergeAndAFullListGrowsTheNearest) {
  ChangedAreas a;
  a.Add({0, 0, 10, 10});
  a.Add({10, 0, 10, 10});  // shares an edge: one
  ASSERT_EQ(a.count, 1);
  const SDL_Rect both{0, 0, 20, 10};
  EXPECT_TRUE(SDL_RectEquals(&a.rects[0], &both));
  a.Add({0, 0, 0, 5});  // empty: nothing
  EXPECT_EQ(a.count, 1);
  a.Add({100, 100, 5, 5});
  a.Add({200, 0, 5, 5});
  a.Add({0, 200, 5, 5});
  EXPECT_EQ(a.count, ChangedAreas::kMost);
  a.Add({104, 104, 8, 8});  // meets the second
  EXPECT_EQ(a.count, ChangedAreas::kMost);
  // By area, the rectangles at (200, 0) and (0, 200) tie: either would grow from 25 to 102 * 302 =
  // 30804. So the check below asks only that exactly one rectangle covers (301, 301), not which.
  a.Add({300, 300, 2, 2});  // none free: into the one it grows least
  EXPECT_EQ(a.count, ChangedAreas::kMost);
  long long covered = 0;
  for (int i = 0; i < a.count; ++i) {
    SDL_Rect r = a.rects[i];
    const SDL_Point p{301, 301};
    covered += SDL_PointInRect(&p, &r);
  }
  EXPECT_EQ(covered, 1);
}

}  // namespace
}  // namespace gh::test
