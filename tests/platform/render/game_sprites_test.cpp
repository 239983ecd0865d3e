// The game's own sprites as the rasteriser draws them.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/core/assets.h"
#include "platform/render/sprite_file.h"
#include "platform/text/log.h"

namespace gh::test {
namespace {

std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const std::string kSprites = std::string(GH_SOURCE_DIR) + "/assets/sprites";

// The rasteriser cuts a dashed stroke into pieces and, where a piece ends
// close to a corner of the path, reads memory it never wrote: the sprite
// then comes out different from one rasterisation to the next (the settings
// gear, drawn as a dashed ring, came out a cream square at some sizes).
// Dashes are drawn as the pieces they are.
TEST(GameSprites, DrawNoDashedStrokes) {
  int svgs = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(kSprites)) {
    if (entry.path().extension() != ".svg") continue;
    ++svgs;
    EXPECT_EQ(ReadText(entry.path()).find("stroke-dasharray"), std::string::npos) << entry.path();
  }
  EXPECT_GT(svgs, 0);
}

Uint8 AlphaAt(SDL_Surface* s, float x, float y) {
  const int px = std::min(s->w - 1, static_cast<int>(x)), py = std::min(s->h - 1, static_cast<int>(y));
  return static_cast<const Uint8*>(s->pixels)[py * s->pitch + px * 4 + 3];
}

// Rasterised at every size the garage and the help panel draw it at (from a
// small window to a large one), the gear keeps its clear corners, the gaps
// between its teeth and its teeth.
TEST(GameSprites, TheSettingsGearKeepsItsShapeAtEverySize) {
  const std::string text = ReadText(kSprites + "/icon_settings.svg");
  for (int px = 24; px <= 160; ++px) {
    SCOPED_TRACE(px);
    SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
    SDL_Surface* raw = IMG_LoadSizedSVG_RW(rw, px, 0);
    SDL_RWclose(rw);
    ASSERT_NE(raw, nullptr);
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    ASSERT_NE(s, nullptr);
    const float unit = static_cast<float>(px) / 96, centre = 48 * unit;
    // In the file's units: a tooth points up, the next gap is 22.5 degrees round.
    const float gap = 22.5f * 3.14159265f / 180;
    EXPECT_EQ(AlphaAt(s, 0, 0), 0);
    EXPECT_EQ(AlphaAt(s, static_cast<float>(px - 1), static_cast<float>(px - 1)), 0);
    EXPECT_LT(AlphaAt(s, centre + 37 * unit * std::sin(gap), centre - 37 * unit * std::cos(gap)), 128);
    EXPECT_GT(AlphaAt(s, centre, centre - 34 * unit), 128);  // a tooth
    EXPECT_GT(AlphaAt(s, centre, centre), 250);              // the hub
    SDL_FreeSurface(s);
  }
}

// A sprite that does come with dashes (another assets folder) is drawn with
// its dashed strokes solid, the same at every size, and the file is named
// once: the rasteriser would read memory it never wrote.
TEST(GameSprites, ADashedStrokeIsDrawnSolidAndNamed) {
  const std::filesystem::path path = std::filesystem::path(testing::TempDir()) / "dashed_ring.svg";
  {
    std::ofstream out(path, std::ios::binary);
    out << R"(<svg xmlns="http://www.w3.org/2000/svg" width="96" height="96" viewBox="0 0 96 96">)"
        << R"(<circle cx="48" cy="48" r="31" fill="none" stroke="#1b1224" stroke-width="20")"
        << R"( stroke-dasharray="12.17 12.17"/></svg>)";
  }
  std::string warnings;
  SetLogSink([&](std::string_view line) { warnings += std::string(line) + "\n"; });
  const std::string previousRoot = AssetRoot();
  SetAssetRoot(path.parent_path().string());
  const SpriteFile& file = LookUpSprite(AssetPath{path.filename().string()});
  SetAssetRoot(previousRoot);
  SetLogSink({});
  ASSERT_TRUE(file.readable);
  EXPECT_NE(warnings.find(path.string() + ": its dashed strokes are drawn solid"), std::string::npos)
      << warnings;
  for (int px = 24; px <= 100; ++px) {
    SCOPED_TRACE(px);
    SDL_Surface* raw = LoadSpriteSurface(file, px, 0);
    ASSERT_NE(raw, nullptr);
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    ASSERT_NE(s, nullptr);
    const float unit = static_cast<float>(px) / 96, centre = 48 * unit;
    EXPECT_EQ(AlphaAt(s, 0, 0), 0);
    EXPECT_EQ(AlphaAt(s, static_cast<float>(px - 1), static_cast<float>(px - 1)), 0);
    // Half-way along the first gap of the dashes, whichever way round the ring they run.
    for (const float gap : {18.0f / 31, -18.0f / 31})
      EXPECT_GT(AlphaAt(s, centre + 34 * unit * std::cos(gap), centre + 34 * unit * std::sin(gap)), 128);
    EXPECT_EQ(AlphaAt(s, centre, centre), 0) << "the ring's hole";
    SDL_FreeSurface(s);
  }
}

}  // namespace
}  // namespace gh::test
