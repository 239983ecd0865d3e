// The binary end to end: --screenshot writes the last frame as a 1280x720
// PNG, headless (drawn once into a software renderer) and in a window.
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace gh::test {
namespace {

namespace fs = std::filesystem;

class Screenshots : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep tests that run at the same time out of each other's
    // folders.
    dir = fs::temp_directory_path() / ("gh-shot-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir / "scenes");
    fs::create_directories(dir / "sprites");
    std::ofstream(dir / "sprites" / "red.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">)"
        << R"(<rect width="100" height="100" fill="#ff0000"/></svg>)";
    // A blue sky, a red 2x2 sprite at the centre of a camera showing 10 units of height.
    std::ofstream(dir / "scenes" / "Shot.json") << R"({"objects": [
      {"id": 1, "name": "Camera", "tag": "MainCamera", "transform": {"position": [5, 0, -10]},
       "components": [{"type": "Camera", "orthographicSize": 5, "backgroundColor": [0, 0, 1, 1]}]},
      {"id": 2, "name": "Box", "transform": {"position": [5, 0, 0]},
       "components": [{"type": "SpriteRenderer", "sprite": "sprites/red.svg", "size": [2, 2]}]}]})";
  }
  void TearDown() override { fs::remove_all(dir); }

  int Run(const std::string& args) {
    // A window's progress goes to the scratch folder, not the tester's home.
    std::string command = "XDG_DATA_HOME='" + (dir / "home").string() + "' GRAVEHILL_ASSETS='" +
                          dir.string() + "' SDL_VIDEODRIVER=dummy '" GH_BINARY "' " + args + " 2>'" +
                          (dir / "stderr.txt").string() + "'";
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string Stderr() {
    std::ifstream in(dir / "stderr.txt");
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  void ExpectPicture(const fs::path& png) {
    SDL_Surface* loaded = IMG_Load(png.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 1280);
    EXPECT_EQ(s->h, 720);
    auto pixel = [s](int x, int y) {
      SDL_Color c;
      Uint32 p;
      std::memcpy(&p, static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4, 4);
      SDL_GetRGBA(p, s->format, &c.r, &c.g, &c.b, &c.a);
      return c;
    };
    SDL_Color centre = pixel(640, 360), corner = pixel(20, 20);
    EXPECT_GT(centre.r, 240);
    EXPECT_LT(centre.b, 15);
    EXPECT_GT(corner.b, 240);
    EXPECT_LT(corner.r, 15);
    SDL_FreeSurface(s);
  }

  fs::path dir;
};

TEST_F(Screenshots, HeadlessRunWritesTheLastFrame) {
  fs::path png = dir / "headless.png";
  ASSERT_EQ(Run("--headless --scene Shot --frames 2 --screenshot '" + png.string() + "'"), 0) << Stderr();
  ExpectPicture(png);
}

TEST_F(Screenshots, WindowRunWritesTheLastFrameAndQuits) {
  fs::path png = dir / "window.png";
  ASSERT_EQ(Run("--scene Shot --frames 3 --screenshot '" + png.string() + "'"), 0) << Stderr();
  ExpectPicture(png);
}

// A picture that did not land is a failed run with the reason, headless
// and in a window: a full disk once gave an empty file and status 0, and a
// link left at the name had the picture written into what it pointed to.
TEST_F(Screenshots, AWriteThatFailsIsAnErrorNamingTheFileAndWhy) {
  std::ofstream(dir / "theirs.txt") << "theirs";
  fs::create_symlink(dir / "theirs.txt", dir / "link.png");
  struct Case {
    std::string target, why;
  } cases[] = {
      {(dir / "no-such-folder" / "shot.png").string(), "No such file or directory"},
      {"/dev/full", "No space left on device"},
      {(dir / "link.png").string(), "link"},
  };
  for (const Case& c : cases) {
    for (const char* mode : {"--headless ", ""}) {
      SCOPED_TRACE(mode + c.target);
      EXPECT_EQ(Run(std::string(mode) + "--scene Shot --frames 1 --screenshot '" + c.target + "'"), 1);
      EXPECT_NE(Stderr().find("cannot write the screenshot " + c.target + ": "), std::string::npos)
          << Stderr();
      EXPECT_NE(Stderr().find(c.why), std::string::npos) << Stderr();
    }
  }
  std::ifstream in(dir / "theirs.txt");
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), "theirs");
}

}  // namespace
}  // namespace gh::test
