// cmake --install into a scratch prefix gives a tree that runs on its own:
// the binary finds its assets from its own place, from any working folder,
// beside a desktop entry and the icon in every size; --assets names another.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "binary_run.h"

namespace gh::test {
namespace {

namespace fs = std::filesystem;

class Install : public BinaryRun {
 protected:
  fs::path prefix() const { return dir / "prefix"; }
  fs::path shared() const { return prefix() / "share" / "gravehill"; }

  // The installed binary, started from a folder of its own with no asset setting.
  int RunInstalled(const std::string& args) {
    fs::create_directories(dir / "elsewhere");
    std::string command = "cd " + Quoted("elsewhere") +
                          " && env -u GRAVEHILL_ASSETS SDL_VIDEODRIVER=dummy ALSOFT_DRIVERS=null '" +
                          (prefix() / "bin" / "gravehill").string() + "' " + args + " >" +
                          Quoted("stdout.txt") + " 2>" + Quoted("stderr.txt");
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
};

// Width and height from a PNG's header, or 0x0 when it is not a PNG.
std::pair<int, int> PngSize(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  unsigned char h[24] = {};
  in.read(reinterpret_cast<char*>(h), sizeof h);
  if (!in || h[1] != 'P' || h[2] != 'N' || h[3] != 'G') return {0, 0};
  auto be = [&](int at) { return (h[at] << 24) | (h[at + 1] << 16) | (h[at + 2] << 8) | h[at + 3]; };
  return {be(16), be(20)};
}

TEST_F(Install, TheInstalledTreeRunsFromAnotherFolderWithItsOwnAssets) {
  const std::string install = "cmake --install '" GH_BUILD_DIR "' --prefix " + Quoted("prefix") + " >" +
                              Quoted("install.txt") + " 2>&1";
  ASSERT_EQ(std::system(install.c_str()), 0) << ReadText("install.txt");

  for (const char* file :
       {"bin/gravehill", "share/gravehill/scenes/Sandbox.json", "share/gravehill/sprites/icon.svg",
        "share/gravehill/sounds/engine.wav", "share/gravehill/music/music-01.wav",
        "share/applications/gravehill.desktop", "share/icons/hicolor/scalable/apps/gravehill.svg"})
    EXPECT_TRUE(fs::exists(prefix() / file)) << file;
  for (int size : {16, 32, 48, 64, 128, 256, 512}) {
    const std::string px = std::to_string(size);
    EXPECT_EQ(PngSize(prefix() / "share/icons/hicolor" / (px + "x" + px) / "apps/gravehill.png"),
              std::make_pair(size, size))
        << size;
  }
  const std::string entry = ReadText("prefix/share/applications/gravehill.desktop");
  for (const char* line : {"[Desktop Entry]", "Exec=gravehill", "Icon=gravehill", "Type=Application"})
    EXPECT_NE(entry.find(line), std::string::npos) << line;

  // A scene only the installed tree has: found there, not in the sources.
  fs::copy_file(shared() / "scenes" / "Sandbox.json", shared() / "scenes" / "InstalledOnly.json");
  ASSERT_EQ(RunInstalled("--headless --scene InstalledOnly --frames 30 --dump out.json"), 0) << Stderr();
  EXPECT_EQ(ReadDump("elsewhere/out.json")["scene"], "InstalledOnly");

  // --assets points the build's own binary at the installed tree.
  ASSERT_EQ(Run("--headless --scene InstalledOnly --frames 5 --assets '" + shared().string() + "'"), 0)
      << Stderr();
}

TEST_F(Install, AnAssetsFolderWithoutScenesIsRefusedByName) {
  fs::create_directories(dir / "empty");
  EXPECT_EQ(Run("--headless --frames 5 --assets " + Quoted("empty")), 1);
  EXPECT_NE(Stderr().find(PathOf("empty")), std::string::npos) << Stderr();
  EXPECT_NE(Stderr().find("scenes"), std::string::npos) << Stderr();
  EXPECT_EQ(Run("--headless --frames 5 --assets"), 2);  // no folder named
}

}  // namespace
}  // namespace gh::test
