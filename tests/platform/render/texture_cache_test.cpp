/*
 * Checks how a texture cache turns an image path and a wanted pixel size into an SDL texture: SVG
 * pictures are rasterised near the size asked for, a PNG is loaded at its own. The fixture tests
 * write small pictures, ask a fresh cache for them and compare returned pointers, texture sizes
 * and the rasterisation counter. Time passes in frames, so a size is dropped, or a new sizing
 * policy chosen, after enough calls to EndFrame.
 */
#include "platform/render/texture_cache.h"

#include <SDL_image.h>

#include "platform/text/log.h"
#include "render_fixture.h"

namespace gh::test {
namespace {

class Textures : public RenderFixture {
 protected:
  SDL_Point SizeOf(SDL_Texture* t) {
    // The point starts at zero because SDL_QueryTexture writes nothing when it fails, so a null
    // texture reads as 0 by 0.
    SDL_Point p{0, 0};
    SDL_QueryTexture(t, nullptr, nullptr, &p.x, &p.y);
    return p;
  }
};

TEST(TextureBuckets, RoundUpInThirtyTwosThenQuarterSteps) {
  // Up to 256 the buckets are multiples of 32. Above that each is a quarter larger than the last,
  // rounded up to 32: 256 gives 320, 320 gives 400 and so 416, 1120 gives 1400 and so 1408.
  // Everything stops at 4096, even a request for 9000.
  const std::pair<int, int> cases[] = {{0, 32},      {1, 32},      {32, 32},     {33, 64},
                                       {250, 256},   {256, 256},   {257, 320},   {321, 416},
                                       {1000, 1120}, {1121, 1408}, {4000, 4096}, {9000, 4096}};
  for (auto [px, bucket] : cases) EXPECT_EQ(TextureCache::BucketSize(px), bucket) << px;
}

TEST_F(Textures, RasterisesEachSizeDrawnOnceAtThatSize) {
  AssetPath wide{WriteSvg("wide", "#ff0000", 200, 100)};
  TextureCache cache(canvas->renderer());
  EXPECT_EQ(cache.NativeSize(wide).x, 200);
  EXPECT_EQ(cache.NativeSize(wide).y, 100);

  SDL_Texture* first = cache.Get(wide, 100, 50);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(SizeOf(first).x, 100);  // as drawn, so it is copied without scaling
  EXPECT_EQ(SizeOf(first).y, 50);
  EXPECT_EQ(cache.Get(wide, 100, 50), first);
  EXPECT_EQ(cache.Get(wide, 100, 51), first);  // the shorter side rounded up a pixel
  EXPECT_EQ(cache.rasterisations(), 1);

  SDL_Texture* larger = cache.Get(wide, 300, 150);
  EXPECT_NE(larger, first);
  EXPECT_EQ(SizeOf(larger).x, 300);
  EXPECT_EQ(cache.Get(wide, 100, 50), first);  // both sizes stay while in use
  EXPECT_EQ(cache.rasterisations(), 2);

  // A size not drawn for a while is let go.
  for (long long f = 0; f < 2 * TextureCache::kUnusedFrames; ++f) {
    // Asking for the small size every frame keeps it in use, while the 300-pixel one goes unasked
    // for. Twice kUnusedFrames leaves room for the cache to drop it a little after the limit.
    cache.Get(wide, 100, 50);
    cache.EndFrame();
  }
  EXPECT_EQ(cache.textureCount(), 1u);
  // The same pointer shows that the size in use was kept, not dropped and made again.
  EXPECT_EQ(cache.Get(wide, 100, 50), first);
}

TEST_F(Textures, ASpriteThatKeepsChangingSizeGoesOverToBuckets) {
  AssetPath square{WriteSvg("square", "#00ff00", 100, 100)};
  TextureCache cache(canvas->renderer());
  // Growing a pixel a frame, as a zoom would.
  for (int px = 100; px < 200; ++px) {
    SDL_Texture* t = cache.Get(square, px, px);
    ASSERT_NE(t, nullptr);
    // A texture may be larger than the request but not smaller, since stretching it up would blur
    // the sprite.
    EXPECT_GE(SizeOf(t).x, px);
    cache.EndFrame();
  }
  // The first kExactSizes requests each get their own texture; later ones share buckets. The last
  // request, 199, falls in bucket 224, so four buckets cover the rest of the zoom.
  EXPECT_EQ(cache.rasterisations(), TextureCache::kExactSizes + 4);  // then buckets 128, 160, 192, 224
  EXPECT_EQ(SizeOf(cache.Get(square, 150, 150)).x, 160);
  // Settled at one size for a while, it is drawn at that size again.
  for (long long f = 0; f <= TextureCache::kUnusedFrames; ++f) {
    // The request stays at 150 while the frames pass, one more than kUnusedFrames. That steadiness
    // is what brings the sprite back from bucket 160 to an exact 150.
    cache.Get(square, 150, 150);
    cache.EndFrame();
  }
  EXPECT_EQ(SizeOf(cache.Get(square, 150, 150)).x, 150);
}

TEST_F(Textures, CollectedSpritesAreRasterisedTogetherAsDrawnAlone) {
  AssetPath small{WriteSvg("small", "#0000ff", 40, 20)};
  AssetPath large{WriteSplitSvg("large", "#ff0000", "#00ff00", 1200, 600)};  // drawn in strips
  TextureCache alone(canvas->renderer());
  SDL_Texture* expected = alone.Get(large, 1000, 500);

  TextureCache cache(canvas->renderer());
  // While collecting, Get notes the request and returns null, so a caller must cope with a missing
  // texture until RasteriseCollected has run.
  cache.StartCollecting();
  EXPECT_EQ(cache.Get(small, 40, 20), nullptr);
  EXPECT_EQ(cache.Get(large, 1000, 500), nullptr);
  EXPECT_EQ(cache.Get(large, 1000, 500), nullptr);  // asked twice, made once
  EXPECT_EQ(cache.rasterisations(), 0);
  cache.RasteriseCollected();
  // Three requests name two different pictures, so two are made. The later Get calls find them
  // ready and leave the counter at 2.
  EXPECT_EQ(cache.rasterisations(), 2);
  SDL_Texture* made = cache.Get(large, 1000, 500);
  ASSERT_NE(made, nullptr);
  EXPECT_NE(cache.Get(small, 40, 20), nullptr);
  EXPECT_EQ(cache.rasterisations(), 2);
  EXPECT_EQ(SizeOf(made).x, 1000);
  EXPECT_EQ(SizeOf(made).y, SizeOf(expected).y);
}

TEST_F(Textures, LoadsPngOnceAtItsOwnSize) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 30, 20, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 255, 0, 255));
  // An assertion, because nothing below means anything without the file on disk.
  ASSERT_EQ(IMG_SavePNG(s, (root / "sprites" / "green.png").c_str()), 0);
  SDL_FreeSurface(s);
  AssetPath png{"sprites/green.png"};
  TextureCache cache(canvas->renderer());
  SDL_Texture* t = cache.Get(png, 300, 200);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(SizeOf(t).x, 30);
  // A PNG has one texture whatever size is asked for: 300 by 200 and 10 by 10 both get the 30 by
  // 20 original, and the rasterisation counter stays at 0.
  EXPECT_EQ(cache.Get(png, 10, 10), t);
  EXPECT_EQ(cache.NativeSize(png).y, 20);
  EXPECT_EQ(cache.rasterisations(), 0);
}

// A size in other units is left to the rasteriser, which measures the text
// already read for it.
TEST_F(Textures, AnSvgSizedInPointsIsMeasuredByRasterising) {
  WriteFile("sprites/points.svg",
            R"(<svg xmlns="http://www.w3.org/2000/svg" width="96pt" height="48pt" viewBox="0 0 2 1">)"
            R"(<rect width="2" height="1" fill="#00f"/></svg>)");
  AssetPath points{"sprites/points.svg"};
  TextureCache cache(canvas->renderer());
  // 96 points times 4/3 is 128 pixels, and 48 times 4/3 is 64. The 2 by 1 viewBox gives the
  // proportions and must not be taken for the size.
  EXPECT_EQ(cache.NativeSize(points).x, 128);  // 96 dpi: four pixels to three points
  EXPECT_EQ(cache.NativeSize(points).y, 64);
  SDL_Texture* t = cache.Get(points, 128, 64);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(SizeOf(t).x, 128);
}

TEST_F(Textures, WarnsOncePerUnreadableFile) {
  std::vector<std::string> lines;
  // The sink is handed a view, so each line is copied into a string that outlives the call.
  SetLogSink([&](std::string_view line) { lines.emplace_back(line); });
  WriteFile("sprites/broken.svg", "this is not an image");
  TextureCache cache(canvas->renderer());
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(cache.Get({"sprites/missing.svg"}, 64, 64), nullptr);
    EXPECT_EQ(cache.Get({"sprites/broken.svg"}, 64, 64), nullptr);
    EXPECT_EQ(cache.Get({"sprites/missing.png"}, 64, 64), nullptr);
  }
  EXPECT_EQ(cache.NativeSize({"sprites/missing.svg"}).x, 0);
  // The sink holds a reference to the local vector, so it is removed before the first assertion
  // that could leave the test early.
  SetLogSink({});
  // Nine failed Gets and one NativeSize make three warnings, in the order the files were first
  // asked for.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_NE(lines[0].find("missing.svg"), std::string::npos);
  EXPECT_NE(lines[1].find("broken.svg"), std::string::npos);
  EXPECT_NE(lines[2].find("missing.png"), std::string::npos);
  EXPECT_EQ(lines[0].rfind("warning: ", 0), 0u);
}

}  // namespace
}  // namespace gh::test
