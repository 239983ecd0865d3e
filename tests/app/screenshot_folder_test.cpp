// Where F12 pictures go: the pictures folder from the environment, from the
// user's folder settings or ~/Pictures, and names that never overwrite.
#include "app/screenshot_folder.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <array>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "app/desktop_texts.h"

namespace gh::test {
namespace {

namespace fs = std::filesystem;

// Checks how a screenshot's folder and file name are chosen and how its path is shortened for
// display. The fixture remembers the three environment variables its tests may change, gives them
// a temporary folder named after the process, and puts both back in order afterwards.
// ScreenshotFolder is tried with these variables set and unset, while the parsing of the user's
// folder settings, the numbering of names and the shortening are called directly with plain
// values.
class PictureFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    // An unset variable leaves its slot empty, which lets TearDown unset it again instead of
    // setting it to an empty text. The value is copied because a later setenv may invalidate the
    // pointer from getenv.
    for (size_t i = 0; i < kNames.size(); ++i)
      if (const char* v = getenv(kNames[i])) saved_[i] = v;
    dir_ = fs::temp_directory_path() / ("gh-pictures-" + std::to_string(::getpid()));
    fs::create_directories(dir_ / "config");
  }
  void TearDown() override {
    for (size_t i = 0; i < kNames.size(); ++i) Set(kNames[i], saved_[i] ? saved_[i]->c_str() : nullptr);
    fs::remove_all(dir_);
  }
  // Null means unset, which the lookup may treat differently from an empty value.
  static void Set(const char* name, const char* value) {
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  static constexpr std::array<const char*, 3> kNames = {"XDG_PICTURES_DIR", "XDG_CONFIG_HOME", "HOME"};
  // Slot i belongs to kNames[i], so both sizes must change together.
  std::optional<std::string> saved_[3];
  fs::path dir_;
};

TEST_F(PictureFolder, EnvironmentThenUserDirsThenHomePictures) {
  const std::string config = (dir_ / "config").string();
  // The temporary stream closes at the end of the statement, so the file is complete before any
  // lookup reads it.
  std::ofstream(dir_ / "config" / "user-dirs.dirs") << "# written by the desktop\n"
                                                    << "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                                                    << "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
  struct Case {
    const char* pictures;
    const char* configHome;
    const char* home;
    std::string expected;
  };
  // An absolute variable wins; a relative one is passed over for the settings file. Without that
  // file the home's Pictures folder is used, with no double slash after "/home/ann/", and with
  // nothing set the result is empty.
  const Case cases[] = {
      {"/data/pics", config.c_str(), "/home/ann", "/data/pics/Gravehill"},
      {"relative/pics", config.c_str(), "/home/ann", "/home/ann/Bilder/Gravehill"},
      {nullptr, config.c_str(), "/home/ann", "/home/ann/Bilder/Gravehill"},
      {nullptr, "/nowhere", "/home/ann", "/home/ann/Pictures/Gravehill"},
      {nullptr, nullptr, "/home/ann/", "/home/ann/Pictures/Gravehill"},
      {nullptr, nullptr, nullptr, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.pictures ? c.pictures : "-") + " " + (c.home ? c.home : "-"));
    Set("XDG_PICTURES_DIR", c.pictures);
    Set("XDG_CONFIG_HOME", c.configHome);
    Set("HOME", c.home);
    EXPECT_EQ(ScreenshotFolder(), c.expected);
  }
}

TEST(UserDirs, ReadsThePicturesLineOnly) {
  struct Case {
    std::string text;
    std::string expected;
  };
  // $HOME stands for the second argument, so the first case gives /home/bo/Pictures whatever the
  // real environment holds.
  const Case cases[] = {
      {"XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", "/home/bo/Pictures"},
      {"XDG_PICTURES_DIR=\"/srv/shots\"\n", "/srv/shots"},
      {"XDG_PICTURES_DIR=\"Pictures\"\n", ""},      // relative: not a folder we can trust
      {"XDG_PICTURES_DIR=\"$HOME/Pictures\n", ""},  // unterminated
      {"XDG_MUSIC_DIR=\"$HOME/Music\"\n", ""},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(PicturesFromUserDirs(c.text, "/home/bo"), c.expected) << c.text;
}

TEST_F(PictureFolder, NamesCarryTheTimeAndNeverOverwrite) {
  std::tm when{};
  // tm_year counts from 1900 and tm_mon from 0, so 11 is December; tm_isdst -1 lets mktime work
  // out daylight saving.
  when.tm_year = 2026 - 1900, when.tm_mon = 11, when.tm_mday = 23, when.tm_hour = 14, when.tm_min = 5;
  when.tm_sec = 9, when.tm_isdst = -1;
  const std::time_t t = std::mktime(&when);
  const std::string folder = dir_.string();
  const std::string first = NextScreenshotPath(folder, t);
  EXPECT_EQ(first, (dir_ / "gravehill-2026-12-23-140509.png").string());
  // Asking for a path does not reserve it: the file has to exist before the next call moves on to
  // "-2".
  std::ofstream(first) << "x";
  const std::string second = NextScreenshotPath(folder, t);
  EXPECT_EQ(second, (dir_ / "gravehill-2026-12-23-140509-2.png").string());
  std::ofstream(second) << "x";
  EXPECT_EQ(NextScreenshotPath(folder, t), (dir_ / "gravehill-2026-12-23-140509-3.png").string());
}

TEST(ShortPaths, TheHomeFolderShowsAsTilde) {
  EXPECT_EQ(ShortPath("/home/ann/Pictures/a.png", "/home/ann"), "~/Pictures/a.png");
  // "/home/anna" begins with "/home/ann" but is another folder, so matching characters alone must
  // not shorten it.
  EXPECT_EQ(ShortPath("/home/anna/a.png", "/home/ann"), "/home/anna/a.png");
  EXPECT_EQ(ShortPath("/srv/a.png", nullptr), "/srv/a.png");
}

}  // namespace
}  // namespace gh::test
