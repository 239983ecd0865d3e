#pragma once
// A small world drawn into a software canvas, with a temporary assets folder
// for the sprites a test writes. The canvas outlives the world.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/world.h"
#include "platform/render/software_canvas.h"
#include "platform/render/sprite_renderer.h"

namespace gh::test {

class RenderFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // An SVG of w x h pixels: one colour, or left half / right half.
  std::string WriteSvg(const std::string& name, const std::string& fill, int w = 100, int h = 100);
  std::string WriteSplitSvg(const std::string& name, const std::string& left, const std::string& right,
                            int w = 200, int h = 100);
  void WriteFile(const std::string& relative, const std::string& text);

  // Draws into a canvas of another size from now on.
  void UseCanvas(int w, int h);
  // A sprite of `size` world units at `position`.
  SpriteRenderer& AddSprite(const std::string& sprite, Vec3 position, Vec2 size);
  // A camera at (x, y) showing `halfHeight` units above and below its centre.
  SceneObject& AddCamera(float x, float y, float halfHeight, Color background = {0, 0, 0, 1});
  // Runs one world frame (creation hooks) and draws it.
  void DrawFrame();
  void Render();
  SDL_Color Pixel(int x, int y) const { return canvas->PixelAt(x, y); }
  // The output pixel of a world point through the main camera.
  SDL_Point ScreenOf(Vec2 world) const;

  std::filesystem::path root;
  std::string previousRoot;
  std::unique_ptr<SoftwareCanvas> canvas;
  std::unique_ptr<World> world;
  int width = 320, height = 180;
};

// Colours within a small tolerance (rasterising and blending round).
::testing::AssertionResult ColorNear(SDL_Color actual, SDL_Color expected, int tolerance = 6);

constexpr SDL_Color kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kBlack{0, 0, 0, 255},
    kWhite{255, 255, 255, 255};

}  // namespace gh::test
