// An SVG's size is read from its own root tag, as the rasteriser would size it.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/render/sprite_file.h"

namespace gh::test {
namespace {

TEST(SvgSize, ComesFromWidthHeightOrTheViewBox) {
  struct Case {
    const char* tag;
    int w, h;  // 0 x 0: not read from the text, left to the rasteriser
  };
  const Case cases[] = {
      {R"(<svg xmlns="http://www.w3.org/2000/svg" width="160" height="80" viewBox="0 0 16 8">)", 160, 80},
      {R"(<svg width='30px' height='20px'>)", 30, 20},
      {R"(<svg viewBox="0 0 420 160">)", 420, 160},
      {R"(<svg viewBox="-10,-5,64,32">)", 64, 32},
      {R"(<svg width="90" viewBox="0 0 40 60">)", 90, 60},  // a missing side follows the view box
      {"<svg\n  height=\"12\"\n  width=\"34\">", 34, 12},
      {R"(<svg width="10.5" height="20">)", 0, 0},
      {R"(<svg width="10mm" height="20mm">)", 0, 0},
      {R"(<svg width="100%" height="100%" viewBox="0 0 8 8">)", 0, 0},
      {R"(<svg width="40">)", 0, 0},
      {R"(<svg stroke-width="3" height="5">)", 0, 0},  // stroke-width is not the width
      {R"(<svg viewBox="0 0 0 10">)", 0, 0},
      {R"(<svg>)", 0, 0},
      {"not an image", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    std::optional<SDL_Point> size = SvgSizeFromText(std::string(c.tag) + "<rect/></svg>");
    ASSERT_EQ(size.has_value(), c.w > 0);
    if (!size) continue;
    EXPECT_EQ(size->x, c.w);
    EXPECT_EQ(size->y, c.h);
  }
}

// Every sprite of the game: the size read from the text is the size of its
// rasterisation at its own size, which is how it was learnt before.
TEST(SvgSize, OfEveryGameSpriteIsItsRasterisedSize) {
  int checked = 0;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::string(GH_SOURCE_DIR) + "/assets/sprites")) {
    if (entry.path().extension() != ".svg") continue;
    SCOPED_TRACE(entry.path().string());
    std::ifstream in(entry.path(), std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::optional<SDL_Point> size = SvgSizeFromText(text);
    ASSERT_TRUE(size.has_value());
    SpriteFile file;
    file.svg = true;
    file.fullPath = entry.path().string();
    SDL_Surface* s = LoadSpriteSurface(file, 0, 0);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(size->x, s->w);
    EXPECT_EQ(size->y, s->h);
    SDL_FreeSurface(s);
    ++checked;
  }
  EXPECT_GT(checked, 0);
}

// A large picture is rasterised in strips side by side; put together they
// are the picture rasterised whole. Only anti-aliased edges may differ, by a
// fraction of a pixel: the rasteriser steps down a long edge in fixed point,
// so the edge drifts a little over its length, and a strip starts it afresh.
TEST(SvgStrips, MakeThePictureRasterisedWhole) {
  const std::string text =
      R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="300" height="200" viewBox="0 0 150 100">)svg"
      R"svg(<defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#203040"/>)svg"
      R"svg(<stop offset="1" stop-color="#f0c060"/></linearGradient></defs>)svg"
      R"svg(<rect width="150" height="100" fill="url(#g)"/><circle cx="70" cy="48" r="37" fill="#c02020"/>)svg"
      R"svg(<path d="M 5 95 L 140 3 L 145 20 Z" fill="#ffffff" fill-opacity="0.6"/></svg>)svg";
  SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
  SDL_Surface* whole = IMG_LoadSizedSVG_RW(rw, 451, 0);
  SDL_RWclose(rw);
  ASSERT_NE(whole, nullptr);
  const SDL_Point size = SvgPixelSize({300, 200}, 451);
  ASSERT_EQ(size.x, whole->w);
  ASSERT_EQ(size.y, whole->h);
  SDL_Surface* strips = SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_RGBA32);
  const int cuts[] = {0, 97, 98, 211, size.y};  // one strip a single row high
  for (int i = 0; i + 1 < 5; ++i)
    ASSERT_TRUE(RasteriseSvgRows(text, 451, cuts[i], cuts[i + 1] - cuts[i], strips));
  int worst = 0, differing = 0;
  for (int y = 0; y < size.y; ++y)
    for (int x = 0; x < size.x * 4; ++x) {
      const int a = static_cast<const Uint8*>(whole->pixels)[y * whole->pitch + x];
      const int b = static_cast<const Uint8*>(strips->pixels)[y * strips->pitch + x];
      worst = std::max(worst, std::abs(a - b));
      differing += std::abs(a - b) > 1;
    }
  EXPECT_LE(worst, 64);                             // a quarter of a pixel's coverage
  EXPECT_LT(differing, size.x * size.y * 4 / 100);  // along the edges alone
  SDL_FreeSurface(whole);
  SDL_FreeSurface(strips);
}

TEST(SvgStrips, AreRefusedWhereTheFrameIsNotTheGamesToRead) {
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 100, 100, 32, SDL_PIXELFORMAT_RGBA32);
  EXPECT_FALSE(RasteriseSvgRows(R"(<svg width="10mm" height="10mm"><rect/></svg>)", 100, 0, 50, target));
  EXPECT_FALSE(
      RasteriseSvgRows(R"(<svg width="10" height="10" preserveAspectRatio="xMinYMin slice"><rect/></svg>)",
                       100, 0, 50, target));
  EXPECT_FALSE(RasteriseSvgRows(R"(<svg width="10" height="10" viewBox="0 0 1.5 2"><rect/></svg>)", 100, 0,
                                50, target));
  SDL_FreeSurface(target);
}

}  // namespace
}  // namespace gh::test
