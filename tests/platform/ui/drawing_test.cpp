/*
 * Draws controls with a software renderer and measures the pixels, so sizes, colours and placement
 * are checked as they appear on screen. Each drawing test builds a canvas in code, sets the
 * control up, attaches the pending objects and only then draws. The results are read back as
 * counts along a row, as the bounds of all non-black pixels, or as single pixels. The first slider
 * test draws nothing and checks the stored value alone.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "platform/core/assets.h"
#include "platform/ui/image_control.h"
#include "platform/ui/slider.h"
#include "support/parsed_json.h"
#include "ui_fixture.h"

namespace gh::test {
namespace {

const Color kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 1}, kGreen{0, 1, 0, 1};

// Pixels of one row matching a colour.
int CountInRow(const SoftwareFrame& frame, int y, int width, SDL_Color want) {
  int n = 0;
  for (int x = 0; x < width; ++x) {
    SDL_Color c = frame.Pixel(x, y);
    // Each comparison adds 0 or 1. The match is exact, so a blended edge pixel counts for neither
    // colour, and alpha is ignored.
    n += c.r == want.r && c.g == want.g && c.b == want.b;
  }
  return n;
}

TEST(Slider, ValueIsClampedWhetherSetOrLoaded) {
  World world;
  Slider& slider = AddControl<Slider>(world, "Fuel", &AddCanvas(world), {0, 0}, {400, 40});
  LoadContext ctx;
  // Reads the value through the field description, not SetValue, so the limit has to hold on this
  // path too: 3.5 ends as 1.
  slider.type().FindField("value")->Read(slider, ParsedJson("3.5").root(), ctx);
  world.AttachPending();
  EXPECT_EQ(slider.value(), 1.0f);
  // NaN compares false with everything and can slip through a clamp made of plain comparisons.
  // Here it has to become 0.
  const std::pair<float, float> cases[] = {{-0.5f, 0}, {0.25f, 0.25f}, {1.7f, 1}, {NAN, 0}};
  for (auto [set, want] : cases) {
    slider.SetValue(set);
    EXPECT_EQ(slider.value(), want) << set;
  }
}

TEST(Slider, FillCoversItsValueOfTheBarAtAnyOutputSize) {
  struct Case {
    int outputWidth, outputHeight;
    float value;
    int red, blue;  // pixels across the bar's middle row
  };
  // The bar is 400 canvas pixels long. At 1280x720 a quarter of it is 100 red and 300 blue pixels;
  // at 640x360 everything halves to 50 and 150.
  const Case cases[] = {{1280, 720, 0.25f, 100, 300},
                        {640, 360, 0.25f, 50, 150},
                        {1280, 720, 1, 400, 0},
                        {1280, 720, 0, 0, 400}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.outputWidth);
    SCOPED_TRACE(c.value);
    SoftwareFrame frame(c.outputWidth, c.outputHeight);
    World world;
    Slider& bar = AddControl<Slider>(world, "Boost", &AddCanvas(world), {0, 0}, {400, 40});
    bar.fillColor = kRed;
    bar.backgroundColor = kBlue;
    bar.SetValue(c.value);
    world.AttachPending();
    frame.Draw(world.System<UiSystem>(), LetterboxViewport(c.outputWidth, c.outputHeight));
    int row = c.outputHeight / 2;
    EXPECT_NEAR(CountInRow(frame, row, c.outputWidth, {255, 0, 0, 255}), c.red, 1);
    EXPECT_NEAR(CountInRow(frame, row, c.outputWidth, {0, 0, 255, 255}), c.blue, 1);
    // The red part starts at the bar's left end.
    if (c.red > 0) {
      // With 100 red and 300 blue on a 1280 output this is 640 - 150 - 50 + 1 = 441, one pixel
      // inside the left end at 440.
      EXPECT_EQ(frame.Pixel(c.outputWidth / 2 - c.blue / 2 - c.red / 2 + 1, row).r, 255);
    }
  }
}

// Gives each test an asset folder of its own with one white 200x100 picture in it. The asset root
// is shared by the whole process, so the old one is put back afterwards.
class Sprites : public ::testing::Test {
 protected:
  void SetUp() override {
    previousRoot = AssetRoot();
    // The process id keeps test runs going on at the same time out of each other's folder.
    root = std::filesystem::temp_directory_path() / ("gh-ui-sprites-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "sprites");
    std::ofstream(root / "sprites" / "wide.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100" viewBox="0 0 200 100">)"
           R"(<rect width="200" height="100" fill="#ffffff"/></svg>)";
    SetAssetRoot(root.string());
  }
  void TearDown() override {
    SetAssetRoot(previousRoot);
    std::filesystem::remove_all(root);
  }
  std::filesystem::path root;
  std::string previousRoot;
};

TEST_F(Sprites, ImagesDrawTheirSpriteTintedOrAPlainRectangle) {
  struct Case {
    const char* what;
    const char* sprite;
    bool preserveAspect;
    float rotation;
    // Where the non-black pixels should be. The control's corner is at 640 - 100 = 540 and 360 -
    // 100 = 260. Keeping the 2:1 aspect halves the height and moves the top to 310; a quarter turn
    // then swaps the sides, giving 100x200 from 590.
    SDL_Rect ink;
  };
  // A 200x200 control at the canvas centre of a 1280x720 output.
  const Case cases[] = {
      {"plain rectangle", "", false, 0, {540, 260, 200, 200}},
      {"stretched sprite", "sprites/wide.svg", false, 0, {540, 260, 200, 200}},
      {"sprite keeping its aspect", "sprites/wide.svg", true, 0, {540, 310, 200, 100}},
      {"turned a quarter", "sprites/wide.svg", true, 90, {590, 260, 100, 200}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SoftwareFrame frame(1280, 720);
    World world;
    ImageControl& image = AddControl<ImageControl>(world, "Image", &AddCanvas(world), {0, 0}, {200, 200});
    image.SetSprite({c.sprite});
    image.SetColor(kGreen);  // multiplies the white sprite
    image.preserveAspect = c.preserveAspect;
    image.object().transform().SetLocalRotation(c.rotation);
    world.AttachPending();
    frame.Draw(world.System<UiSystem>(), LetterboxViewport(1280, 720));
    SDL_Rect ink = frame.InkBounds();
    EXPECT_NEAR(ink.x, c.ink.x, 1);
    EXPECT_NEAR(ink.y, c.ink.y, 1);
    // Twice the slack of the position, since both edges can be off by one pixel.
    EXPECT_NEAR(ink.w, c.ink.w, 2);
    EXPECT_NEAR(ink.h, c.ink.h, 2);
    SDL_Color centre = frame.Pixel(640, 360);
    EXPECT_EQ(centre.g, 255);
    EXPECT_EQ(centre.r + centre.b, 0);
  }
}

TEST(Overlay, TheRenderSystemDrawsCanvasesOverTheWorldInsideTheLetterbox) {
  // At 16:9 a width of 1280 needs 720 rows, so 280 are left over, 140 for each bar.
  SoftwareFrame frame(1280, 1000);  // taller than 16:9: bars above and below
  World world;
  ImageControl& corner = AddControl<ImageControl>(world, "Corner", &AddCanvas(world), {0, 0}, {64, 64});
  corner.anchor = corner.pivot = {0, 1};  // top left of the canvas
  corner.SetColor(kRed);
  world.AttachPending();
  RenderSystem& render = world.System<RenderSystem>();
  render.Render(frame.renderer(), 1280, 1000);
  // SDL may hold draw commands in a queue, so the surface is read only after they have been
  // carried out.
  SDL_RenderFlush(frame.renderer());
  EXPECT_EQ(frame.Pixel(10, 150).r, 255);  // the viewport starts 140 pixels down
  EXPECT_EQ(frame.Pixel(10, 100).r, 0);    // the bar stays black
  EXPECT_EQ(frame.Pixel(100, 150).r, 0);   // 64 canvas px wide
}

}  // namespace
}  // namespace gh::test
