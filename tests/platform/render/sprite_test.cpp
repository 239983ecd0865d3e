#include <algorithm>
#include <cmath>

#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "render_fixture.h"

namespace gh::test {
namespace {

using Sprites = RenderFixture;

TEST_F(Sprites, DrawnWhereTheCameraSaysInsideTheLetterbox) {
  UseCanvas(400, 180);  // a 320x180 picture with 40 px bars left and right
  AddCamera(10, 5, 5, {0, 0, 1, 1});
  AddSprite(WriteSvg("red", "#ff0000"), {12, 5, 0}, {2, 2});
  DrawFrame();
  // 18 px per unit; the sprite's centre is 2 units right of the camera's.
  const int cx = 40 + 160 + 36, cy = 90;
  EXPECT_TRUE(ColorNear(Pixel(cx, cy), kRed));
  EXPECT_TRUE(ColorNear(Pixel(cx + 15, cy - 15), kRed));
  EXPECT_TRUE(ColorNear(Pixel(cx + 21, cy), kBlue));  // just right of it: the sky
  EXPECT_TRUE(ColorNear(Pixel(cx, cy + 21), kBlue));  // just below
  EXPECT_TRUE(ColorNear(Pixel(200, 90), kBlue));      // the camera's centre
  EXPECT_TRUE(ColorNear(Pixel(20, 90), kBlack));      // the bars stay black
  EXPECT_TRUE(ColorNear(Pixel(380, 90), kBlack));
}

TEST_F(Sprites, TurnsCounterClockwiseAndFlips) {
  // Red on the sprite's left half, blue on its right; 2x1 units at the centre.
  std::string split = WriteSplitSvg("split", "#ff0000", "#0000ff");
  AddCamera(0, 0, 5, {1, 1, 1, 1});
  SpriteRenderer& s = AddSprite(split, {0, 0, 0}, {2, 1});
  struct Case {
    float rotation;
    bool flipX, flipY;
    float scaleX;
    Vec2 redAt, blueAt;  // world points, half a unit from the centre
  };
  const Case cases[] = {
      {0, false, false, 1, {-0.5f, 0}, {0.5f, 0}},
      {90, false, false, 1, {0, -0.5f}, {0, 0.5f}},  // the right half turns up
      {-90, false, false, 1, {0, 0.5f}, {0, -0.5f}},
      {0, true, false, 1, {0.5f, 0}, {-0.5f, 0}},
      {0, false, false, -1, {0.5f, 0}, {-0.5f, 0}},  // a mirrored object flips too
      {0, true, false, -1, {-0.5f, 0}, {0.5f, 0}},
  };
  world->Frame(1.0f / 60.0f);
  for (const Case& c : cases) {
    SCOPED_TRACE("rotation " + std::to_string(c.rotation) + " flipX " + std::to_string(c.flipX) + " scaleX " +
                 std::to_string(c.scaleX));
    s.transform().SetLocalRotation(c.rotation);
    s.transform().SetLocalScale({c.scaleX, 1, 1});
    s.flipX = c.flipX;
    s.flipY = c.flipY;
    Render();
    SDL_Point red = ScreenOf(c.redAt), blue = ScreenOf(c.blueAt);
    EXPECT_TRUE(ColorNear(Pixel(red.x, red.y), kRed));
    EXPECT_TRUE(ColorNear(Pixel(blue.x, blue.y), kBlue));
  }
}

// A car tilted a little (standing on the turntable, driving uphill) is one
// picture: the line between its red top and blue bottom runs straight
// across it, without a step where one part of the sprite is drawn a pixel
// off the next.
TEST_F(Sprites, ATurnedSpriteIsOnePictureWithoutASeam) {
  UseCanvas(960, 540);
  WriteFile(
      "sprites/bands.svg",
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="500" height="160">)"
      R"(<rect width="500" height="80" fill="#ff0000"/><rect y="80" width="500" height="80" fill="#0000ff"/>)"
      R"(</svg>)");
  AddCamera(0, 0, 2.7f, {1, 1, 1, 1});  // 100 px a unit
  SpriteRenderer& s = AddSprite("sprites/bands.svg", {0.003f, 0.006f, 0}, {6.8f, 2.18f});
  world->Frame(1.0f / 60.0f);
  for (float degrees : {0.18f, -0.18f, 0.7f, -2.5f, 6.0f}) {
    SCOPED_TRACE(degrees);
    s.transform().SetLocalRotation(degrees);
    Render();
    const float slope = -std::tan(degrees * 3.14159265f / 180);  // screen y down
    // Where the line crosses each column, to a fraction of a pixel: the rows
    // above it are red, so their red adds up to its depth.
    auto lineAt = [&](int x) {
      const int top = static_cast<int>(270 + static_cast<float>(x - 480) * slope) - 12;
      float red = 0;
      for (int y = top; y < top + 24; ++y) red += static_cast<float>(Pixel(x, y).r) / 255;
      return static_cast<float>(top) + red;
    };
    float worstStep = 0;
    for (int x = 480 - 300; x < 480 + 300; ++x)
      worstStep = std::max(worstStep, std::fabs(lineAt(x + 1) - lineAt(x) - slope));
    EXPECT_LT(worstStep, 0.4f);
  }
}

TEST_F(Sprites, HigherSortingOrderWinsThenTheNearerDepth) {
  std::string red = WriteSvg("red", "#ff0000"), blue = WriteSvg("blue", "#0000ff");
  AddCamera(0, 0, 5);
  SpriteRenderer& a = AddSprite(red, {0, 0, 0}, {2, 2});
  SpriteRenderer& b = AddSprite(blue, {0, 0, 0}, {2, 2});
  struct Case {
    int orderA, orderB;
    float zA, zB;
    SDL_Color seen;
  };
  const Case cases[] = {
      {1, 0, 0, -5, kRed},                         // order beats depth
      {0, 1, -5, 0, kBlue},  {0, 0, 5, 0, kBlue},  // same order: smaller z is nearer
      {0, 0, -1, 0, kRed},   {0, 0, 0, 0, kBlue},  // a tie keeps the order they were added in
      {-3, -3, 2, 2, kBlue},
  };
  world->Frame(1.0f / 60.0f);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.orderA) + "/" + std::to_string(c.orderB) + " z " + std::to_string(c.zA) +
                 "/" + std::to_string(c.zB));
    a.SetSortingOrder(c.orderA);
    b.SetSortingOrder(c.orderB);
    a.transform().SetLocalPosition({0, 0, c.zA});
    b.transform().SetLocalPosition({0, 0, c.zB});
    Render();
    EXPECT_TRUE(ColorNear(Pixel(160, 90), c.seen));
  }
}

TEST_F(Sprites, NativeSizeTintAndLiveness) {
  std::string white = WriteSvg("white", "#ffffff", 200, 100);
  AddCamera(0, 0, 5);
  SpriteRenderer& s = AddSprite(white, {0, 0, 0}, {0, 0});
  // 200x100 pixels at 100 per unit.
  EXPECT_FLOAT_EQ(s.worldSize().x, 2);
  EXPECT_FLOAT_EQ(s.worldSize().y, 1);
  s.transform().SetLocalScale({2, 1, 1});
  s.transform().SetLocalRotation(90);
  SpriteRenderer::Bounds b = s.bounds();
  EXPECT_NEAR(b.size.x, 1, 1e-4f);
  EXPECT_NEAR(b.size.y, 4, 1e-4f);
  s.transform().SetLocalScale({1, 1, 1});
  s.transform().SetLocalRotation(0);

  s.color = {0, 1, 0, 1};
  DrawFrame();
  EXPECT_TRUE(ColorNear(Pixel(160 + 15, 90), kGreen));
  EXPECT_TRUE(ColorNear(Pixel(160 + 21, 90), kBlack));  // 1 unit = 18 px from the centre
  s.color = {1, 1, 1, 0.5f};
  Render();
  EXPECT_TRUE(ColorNear(Pixel(160, 90), {128, 128, 128, 255}));
  s.color = {1, 1, 1, 1};
  s.object().SetActive(false);
  Render();
  EXPECT_TRUE(ColorNear(Pixel(160, 90), kBlack));
}

TEST_F(Sprites, MainCameraIsTheTaggedOneElseTheFirstLive) {
  SceneObject& first = AddCamera(0, 0, 5, {1, 0, 0, 1});
  SceneObject& tagged = AddCamera(0, 0, 5, {0, 0, 1, 1});
  RenderSystem& render = world->System<RenderSystem>();
  DrawFrame();
  EXPECT_EQ(render.mainCamera(), first.Get<Camera>());
  EXPECT_TRUE(ColorNear(Pixel(160, 90), kRed));

  tagged.SetTag("MainCamera");
  Render();
  EXPECT_EQ(render.mainCamera(), tagged.Get<Camera>());
  EXPECT_TRUE(ColorNear(Pixel(160, 90), kBlue));

  tagged.SetActive(false);
  EXPECT_EQ(render.mainCamera(), first.Get<Camera>());
  world->Remove(first);
  world->Frame(1.0f / 60.0f);
  EXPECT_EQ(render.mainCamera(), nullptr);
  Render();  // no camera: black, and no crash
  EXPECT_TRUE(ColorNear(Pixel(160, 90), kBlack));
  EXPECT_NEAR(tagged.Get<Camera>()->aspect(), 16.0f / 9.0f, 1e-4f);
}

}  // namespace
}  // namespace gh::test
