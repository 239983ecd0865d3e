// An SVG's size is read from its own root tag, as the rasteriser would size it.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace gh::test
