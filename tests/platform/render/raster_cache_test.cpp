/*
 * Checks that drawn pictures are kept on disk under their source text and requested size, come
 * back pixel for pixel, and that a damaged or foreign file at an entry's name counts as missing.
 * The first group calls the cache directly on a folder of its own, storing made-up pixels. The
 * second goes through the sprite loader and the texture cache, with the user's cache folder
 * redirected below the fixture's temporary root. Surfaces handed out by a lookup or a load are
 * freed by the test that asked for them.
 */
#include "platform/render/raster_cache.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "platform/render/sprite_file.h"
#include "platform/render/texture_cache.h"
#include "render_fixture.h"

namespace gh::test {
namespace {

namespace fs = std::filesystem;

// Serves as the key text in the direct cache tests; the pixels stored under it come from Picture,
// not from drawing it.
const std::string kSvg =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"20\">"
    "<rect width=\"20\" height=\"20\" fill=\"#ff0000\"/><rect x=\"20\" width=\"20\" height=\"20\" "
    "fill=\"#0000ff\" fill-opacity=\"0.5\"/></svg>";

// Fills every byte, alpha included, from its place and the seed, wrapping at 256, so shifted or
// swapped rows show up. With seed 1, byte 3 of row 2 is 1 + 21 + 26 = 48. The caller frees the
// surface.
SDL_Surface* Picture(int w, int h, Uint8 seed) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w * 4; ++x)
      static_cast<Uint8*>(s->pixels)[y * s->pitch + x] = static_cast<Uint8>(seed + x * 7 + y * 13);
  return s;
}

// Compares w * 4 bytes of each row, so the two pitches may differ and row padding does not count.
// Both surfaces must have 4 bytes per pixel. A null on either side is a mismatch, which lets a
// failed lookup fail the check without a crash.
bool SamePixels(const SDL_Surface* a, const SDL_Surface* b) {
  if (!a || !b || a->w != b->w || a->h != b->h) return false;
  for (int y = 0; y < a->h; ++y)
    if (std::memcmp(static_cast<const Uint8*>(a->pixels) + y * a->pitch,
                    static_cast<const Uint8*>(b->pixels) + y * b->pitch, static_cast<size_t>(a->w) * 4) != 0)
      return false;
  return true;
}

class RasterCacheFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep tests running side by side apart. Anything an earlier
    // process with the same id left is removed, and the folder is not created, so that the cache
    // starts without one.
    folder = fs::temp_directory_path() / ("gh-raster-" + std::to_string(::getpid()) + "-" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder);
  }
  void TearDown() override { fs::remove_all(folder); }
  fs::path folder;
};

TEST_F(RasterCacheFolder, KeepsAPictureForItsTextAndSizeOnly) {
  RasterCache cache(folder.string());
  EXPECT_EQ(cache.Find(kSvg, 40, 0), nullptr);  // nothing yet, not even the folder
  SDL_Surface* picture = Picture(40, 20, 1);
  cache.Store(kSvg, 40, 0, picture);
  SDL_Surface* found = cache.Find(kSvg, 40, 0);
  EXPECT_TRUE(SamePixels(found, picture));
  SDL_FreeSurface(found);
  EXPECT_EQ(cache.Find(kSvg, 41, 0), nullptr);        // another size
  EXPECT_EQ(cache.Find(kSvg, 0, 40), nullptr);        // the same number, the other side
  EXPECT_EQ(cache.Find(kSvg + " ", 40, 0), nullptr);  // a changed file
  // Without a folder nothing is kept.
  RasterCache none("");
  // An empty folder name turns storing and finding into harmless no-ops for the caller.
  none.Store(kSvg, 40, 0, picture);
  EXPECT_EQ(none.Find(kSvg, 40, 0), nullptr);
  SDL_FreeSurface(picture);
}

// An entry is written aside under "<entry>.part<pid>-<n>" first: a link left
// at such a name must not carry the picture into the file it points to.
TEST_F(RasterCacheFolder, ALinkAtTheNameWrittenAsideIsNotWrittenThrough) {
  RasterCache cache(folder.string());
  const std::string path = cache.PathFor(kSvg, 40, 0);
  // Made by hand, because the links have to be in place before the first store would create the
  // folder.
  fs::create_directories(folder);
  const fs::path outside = folder.string() + "-outside.txt";
  std::ofstream(outside) << "the player's own file";
  // This process's first writes (each test runs in a process of its own).
  for (int n = 1; n <= 4; ++n)
    fs::create_symlink(outside, path + ".part" + std::to_string(::getpid()) + "-" + std::to_string(n));
  SDL_Surface* picture = Picture(40, 20, 5);
  cache.Store(kSvg, 40, 0, picture);
  SDL_FreeSurface(picture);
  std::ifstream in(outside);
  // The extra parentheses around the first argument keep this from being parsed as a function
  // declaration.
  const std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  fs::remove(outside);
  EXPECT_EQ(kept, "the player's own file");
  // Renaming moves a link itself, not its target, so a store that accepted the planted link could
  // leave it as the entry even with the outside file untouched.
  EXPECT_FALSE(fs::is_symlink(path)) << "a link was renamed into the entry's place";
}

TEST_F(RasterCacheFolder, ADamagedEntryReadsAsMissingAndIsWrittenAnew) {
  RasterCache cache(folder.string());
  SDL_Surface* picture = Picture(40, 20, 9);
  const std::string path = cache.PathFor(kSvg, 40, 0);
  // Each damage edits, in memory, the bytes of a freshly stored entry, which are then written back
  // over the file.
  struct Damage {
    const char* what;
    std::function<void(std::string&)> apply;
  };
  const Damage damages[] = {
      {"empty", [](std::string& b) { b.clear(); }},
      {"cut short", [](std::string& b) { b.resize(b.size() - 5); }},
      {"header only", [](std::string& b) { b.resize(32); }},
      {"a pixel changed", [](std::string& b) { b[b.size() / 2] ^= 0x10; }},
      {"a byte too many", [](std::string& b) { b.push_back('x'); }},
      {"another program's file", [](std::string& b) { b[0] = 'X'; }},
      {"a size far too large", [](std::string& b) { b[8] = '\xff', b[9] = '\xff', b[10] = '\xff'; }},
  };
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.what);
    // Every round starts from a sound entry, so one damage cannot hide behind the one before.
    cache.Store(kSvg, 40, 0, picture);
    std::string bytes;
    {
      // The inner block closes this reader before the same file is truncated and rewritten below.
      std::ifstream in(path, std::ios::binary);
      bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    // 40 x 20 pixels of 4 bytes are 3200 bytes. An entry longer than that keeps the edits in
    // range: the fixed offsets exist, and taking 5 from the size cannot wrap.
    ASSERT_GT(bytes.size(), 40u * 20 * 4);
    d.apply(bytes);
    // The temporary stream is closed at the end of the statement, so the damaged bytes are on disk
    // before the lookup.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    EXPECT_EQ(cache.Find(kSvg, 40, 0), nullptr);
    cache.Store(kSvg, 40, 0, picture);
    // A store that skipped names already taken would leave the damaged file in place and fail
    // here.
    SDL_Surface* again = cache.Find(kSvg, 40, 0);
    EXPECT_TRUE(SamePixels(again, picture));
    SDL_FreeSurface(again);
  }
  SDL_FreeSurface(picture);
}

// Opens whatever the path leads to and reads to its end, so it is used on regular files only; a
// pipe without a writer would block it. A file that cannot be opened gives an empty string.
std::string Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Whatever someone left at an entry's name is neither read through (a pipe
// would stall the start) nor written through; storing replaces it.
TEST_F(RasterCacheFolder, LinksAndPipesAtAnEntrysNameAreNeitherReadNorWrittenThrough) {
  RasterCache cache(folder.string());
  SDL_Surface* picture = Picture(40, 20, 5);
  const fs::path path = cache.PathFor(kSvg, 40, 0);
  cache.Store(kSvg, 40, 0, picture);
  // Lies outside the cache folder, so the count of entries at the end does not include it.
  const fs::path elsewhere = folder.string() + "-elsewhere";
  fs::create_directories(elsewhere);
  const fs::path soundCopy = elsewhere / "copy", pipe = elsewhere / "pipe";
  fs::copy_file(path, soundCopy);
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const std::string copyBytes = Bytes(soundCopy);
  struct Planted {
    const char* what;
    std::function<void()> plant;
  };
  // The first link leads to a valid copy of the entry, so a lookup that followed it would return
  // the right picture; a null result shows that the link itself was refused.
  const Planted planted[] = {
      {"a link to a sound entry", [&] { fs::create_symlink(soundCopy, path); }},
      {"a link to a pipe", [&] { fs::create_symlink(pipe, path); }},
      {"a pipe", [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }},
  };
  for (const Planted& p : planted) {
    SCOPED_TRACE(p.what);
    // Removes the link or file at the name, never a link's target, and frees the name, since
    // planting fails where something already exists.
    fs::remove(path);
    p.plant();
    EXPECT_EQ(cache.Find(kSvg, 40, 0), nullptr);
    cache.Store(kSvg, 40, 0, picture);
    // symlink_status looks at the name itself. A plain status would follow a link to the sound
    // copy and report a regular file.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path)));
    SDL_Surface* found = cache.Find(kSvg, 40, 0);
    EXPECT_TRUE(SamePixels(found, picture));
    SDL_FreeSurface(found);
    EXPECT_EQ(Bytes(soundCopy), copyBytes);
  }
  // Only the entries: nothing is left half written beside them.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
  fs::remove_all(elsewhere);
  SDL_FreeSurface(picture);
}

// Sprites drawn by the game land in the user's cache folder and come back
// from it the same; a sprite whose file changes is drawn again.
class CachedSprites : public RenderFixture {
 protected:
  // The base goes first because it sets root, which the new cache path is built from. The old
  // value is copied, since the pointer from getenv may not survive setenv.
  void SetUp() override {
    RenderFixture::SetUp();
    const char* before = std::getenv("XDG_CACHE_HOME");
    previousCache = before ? before : "";
    setenv("XDG_CACHE_HOME", (root / "cache").c_str(), 1);
  }
  // The variable belongs to the whole process and would outlast the test, so it is put back before
  // the base removes the folder it points into.
  void TearDown() override {
    if (previousCache.empty())
      unsetenv("XDG_CACHE_HOME");
    else
      setenv("XDG_CACHE_HOME", previousCache.c_str(), 1);
    RenderFixture::TearDown();
  }
  std::string previousCache;
};

TEST_F(CachedSprites, ASecondDrawingComesFromTheFileAndAChangedSpriteIsDrawnAgain) {
  const std::string path = WriteSplitSvg("split", "#ff0000", "#00ff00", 200, 100);
  // One SpriteFile serves all three loads, so the rewritten file has to be noticed by the load
  // itself and not by a new lookup.
  const SpriteFile& file = LookUpSprite({path});
  SDL_Surface* first = LoadSpriteSurface(file, 120, 0);
  ASSERT_NE(first, nullptr);
  const fs::path folder = root / "cache" / "gravehill" / "sprites";
  ASSERT_TRUE(fs::is_directory(folder));
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
  SDL_Surface* second = LoadSpriteSurface(file, 120, 0);
  EXPECT_TRUE(SamePixels(first, second));
  // Changed on disk: not the old picture.
  WriteSplitSvg("split", "#0000ff", "#00ff00", 200, 100);
  SDL_Surface* changed = LoadSpriteSurface(file, 120, 0);
  ASSERT_NE(changed, nullptr);
  SDL_Color left;
  // At 120 wide the 200 x 100 sprite is 60 high, so row 30, column 10 is well inside the left
  // half. The pitch is in bytes, and a quarter of it steps one row in 32-bit pixels.
  SDL_GetRGBA(static_cast<Uint32*>(changed->pixels)[changed->pitch / 4 * 30 + 10], changed->format, &left.r,
              &left.g, &left.b, &left.a);
  EXPECT_TRUE(ColorNear(left, kBlue));
  SDL_FreeSurface(first);
  SDL_FreeSurface(second);
  SDL_FreeSurface(changed);
}

TEST_F(CachedSprites, ALargePictureDrawnInStripsIsKeptWhole) {
  const std::string path = WriteSplitSvg("wide", "#ff0000", "#00ff00", 200, 100);
  const fs::path folder = root / "cache" / "gravehill" / "sprites";
  for (int run = 0; run < 2; ++run) {
    // A new texture cache holds nothing from the run before, so the second run has to go back to
    // the file.
    TextureCache textures(canvas->renderer());
    textures.StartCollecting();
    // While collecting, a request only notes the picture and returns null; the texture is there
    // once the collected ones have been rasterised.
    EXPECT_EQ(textures.Get({path}, 1000, 500), nullptr);
    textures.RasteriseCollected();
    EXPECT_NE(textures.Get({path}, 1000, 500), nullptr);
    // The first run wrote it; the second found it.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
  }
  // The entry is found under width 1000 and height 0, meaning that the height follows the sprite's
  // shape: 200 x 100 becomes 1000 x 500.
  const SDL_Surface* kept = RasterCache::User().Find(*ReadSpriteText(LookUpSprite({path})), 1000, 0);
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->w, 1000);
  EXPECT_EQ(kept->h, 500);
  SDL_FreeSurface(const_cast<SDL_Surface*>(kept));
}

}  // namespace
}  // namespace gh::test
