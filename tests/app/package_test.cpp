// The Debian package and what a desktop reads of the game: the .deb made by
// cpack unpacks into a scratch root that runs on its own from another folder,
// the metainfo validates, and the manual page and the README name every
// option the binary's own usage has.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <set>
#include <string>

#include "app/gl_probe.h"
#include "binary_run.h"

namespace gh::test {
namespace {

namespace fs = std::filesystem;

// Asks the shell through the exit status of "command -v". The name goes in unquoted, so pass plain
// tool names only.
bool HaveTool(const char* name) {
  return std::system(("command -v " + std::string(name) + " >/dev/null 2>&1").c_str()) == 0;
}

// Collects the long options a text mentions, each once and with its dashes, so that usage, manual
// page and README can be compared as sets.
std::set<std::string> OptionsIn(const std::string& text) {
  std::set<std::string> found;
  // An option counts only at the start or after whitespace, a backslash-free opening mark or a
  // bar, so the dashes inside "a--b" are passed over. Group 1 leaves that leading character out:
  // "[--seed N]" gives "--seed". Short forms such as -h do not match.
  const std::regex option(R"((?:^|[\s\[`(|])(--[a-z][a-z-]+))");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), option); it != std::sregex_iterator(); ++it)
    found.insert((*it)[1]);
  return found;
}

class Package : public BinaryRun {
 protected:
  // Runs a command with both output streams in one log. The redirection is appended at the end, so
  // in "cd x && y" it covers y alone. A command ended by a signal gives -1, which cannot pass for
  // an exit status of 0.
  int Shell(const std::string& command, const std::string& log) {
    int status = std::system((command + " >" + Quoted(log) + " 2>&1").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
};

TEST_F(Package, TheDebUnpacksIntoAScratchRootThatRunsFromAnotherFolder) {
  // The -B folder keeps the package in the test's scratch space. The steps below build on each
  // other, hence ASSERT wherever a later one needs the result.
  ASSERT_EQ(
      Shell("cpack -G DEB --config '" GH_BUILD_DIR "/CPackConfig.cmake' -B " + Quoted("pkg"), "cpack.txt"), 0)
      << ReadText("cpack.txt");
  fs::path deb;
  // Looks only at the top level of the folder and passes by whatever else cpack leaves there.
  for (const auto& entry : fs::directory_iterator(dir / "pkg"))
    if (entry.path().extension() == ".deb") deb = entry.path();
  ASSERT_FALSE(deb.empty()) << ReadText("cpack.txt");
  // rfind with position 0 can match only at the start, so this is a prefix test; what follows the
  // second underscore, the architecture, is left open.
  EXPECT_EQ(deb.filename().string().rfind("gravehill_" GH_GAME_VERSION "_", 0), 0u) << deb;

  // Asked for several fields, dpkg-deb prints each with its name, which the "Package: " and
  // "Version: " checks rely on; for a single field it would print the bare value.
  ASSERT_EQ(Shell("dpkg-deb -f '" + deb.string() + "' Package Version Section Depends", "control.txt"), 0);
  const std::string control = ReadText("control.txt");
  for (const char* field : {"Package: gravehill", "Version: " GH_GAME_VERSION, "Section: games",
                            "libsdl2-2.0-0", "libbox2d", "libopenal1", "libsqlite3-0", "fonts-dejavu-core"})
    EXPECT_NE(control.find(field), std::string::npos) << field << " in\n" << control;

  // Extracting with -x needs no root rights and does not register the package with the system.
  ASSERT_EQ(Shell("dpkg-deb -x '" + deb.string() + "' " + Quoted("root"), "unpack.txt"), 0)
      << ReadText("unpack.txt");
  for (const char* file :
       {"usr/games/gravehill", "usr/share/games/gravehill/scenes/Garage.json",
        "usr/share/games/gravehill/sounds/engine.wav", "usr/share/applications/gravehill.desktop",
        "usr/share/icons/hicolor/256x256/apps/gravehill.png",
        "usr/share/metainfo/io.github.gravehill.Gravehill.metainfo.xml", "usr/share/man/man6/gravehill.6.gz",
        "usr/share/doc/gravehill/copyright", "usr/share/doc/gravehill/changelog.gz"})
    EXPECT_TRUE(fs::exists(dir / "root" / file)) << file;
  EXPECT_FALSE(fs::exists(dir / "root/usr/bin")) << "the game belongs in /usr/games";

  // Started from a folder of its own, with no asset setting: it finds the
  // package's assets beside it and keeps nothing of the build tree.
  fs::create_directories(dir / "elsewhere");
  const std::string installed = (dir / "root/usr/games/gravehill").string();
  auto run = [&](const std::string& args) {
    return Shell("cd " + Quoted("elsewhere") +
                     " && env -u GRAVEHILL_ASSETS SDL_VIDEODRIVER=dummy ALSOFT_DRIVERS=null '" + installed +
                     "' " + args,
                 "run.txt");
  };
  ASSERT_EQ(run("--version"), 0) << ReadText("run.txt");
  // The log holds stderr too, so a stray warning beside the version line would fail this
  // comparison.
  EXPECT_EQ(ReadText("run.txt"), "gravehill " GH_GAME_VERSION "\n");
  ASSERT_EQ(run("--headless --frames 60 --dump out.json"), 0) << ReadText("run.txt");
  // No --scene was given, so this is the scene the game picks by itself. The relative dump path
  // lands in "elsewhere" because of the cd.
  EXPECT_EQ(ReadDump("elsewhere/out.json")["scene"], "Garage");
}

TEST_F(Package, TheMetainfoValidates) {
  if (!HaveTool("appstreamcli")) GTEST_SKIP() << "appstreamcli is not installed";
  // --no-net keeps the result from depending on a network connection.
  EXPECT_EQ(Shell("appstreamcli validate --no-net '" GH_BUILD_DIR
                  "/packaging/io.github.gravehill.Gravehill.metainfo.xml'",
                  "validate.txt"),
            0)
      << ReadText("validate.txt");
}

TEST_F(Package, TheManualPageAndTheReadmeNameEveryOptionOfTheUsage) {
  ASSERT_EQ(Run("--help"), 0) << Stderr();
  const std::set<std::string> usage = OptionsIn(Stdout());
  // Guards the loops below: with an empty set they would pass without comparing anything.
  ASSERT_GT(usage.size(), 10u) << Stdout();

  ASSERT_EQ(Shell("cat '" GH_BUILD_DIR "/packaging/gravehill.6'", "page.txt"), 0);
  std::string page = ReadText("page.txt");
  // The page's source writes a hyphen as a backslash and a hyphen. Turned back, "\-\-seed" reads
  // "--seed"; without this step OptionsIn would miss options written that way.
  page = std::regex_replace(page, std::regex(R"(\\-)"), "-");
  EXPECT_NE(page.find("gravehill " GH_GAME_VERSION), std::string::npos);
  const std::set<std::string> inPage = OptionsIn(page);

  // Prints from the "Command line" heading to the next heading of the same level. sed looks for
  // the end only from the line after the start, so the first heading does not close its own range.
  ASSERT_EQ(Shell("sed -n '/^## Command line/,/^## /p' '" GH_SOURCE_DIR "/README.md'", "readme.txt"), 0);
  const std::set<std::string> inReadme = OptionsIn(ReadText("readme.txt"));
  for (const std::string& option : usage) {
    EXPECT_TRUE(inPage.count(option)) << option << " is missing from the manual page";
    EXPECT_TRUE(inReadme.count(option)) << option << " is missing from the README's command line";
  }
  // The one option the usage leaves out is the one the game gives itself.
  for (const std::string& option : inReadme)
    EXPECT_TRUE(usage.count(option) || option == kProbeGlArgument)
        << option << " is in the README but not in --help";
}

}  // namespace
}  // namespace gh::test
