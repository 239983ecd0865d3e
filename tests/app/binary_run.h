#pragma once
// Runs the gravehill binary with the game's own assets, headless and silent,
// in a scratch folder of its own, and reads back what it wrote: exit status,
// stdout, stderr and the --dump document.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace gh::test {

// The autopilot on a fixed draw of the game's random numbers. Without --seed
// each run draws its own, and the draw moves the race: the parts of a zombie
// hit fly off at random speeds into the car's way, and about one draw in a
// few thousand turns the car over short of the finish. A race that must
// finish is run on a draw that repeats exactly.
inline constexpr const char* kSeededAutopilot = "--autopilot --seed 7";

class BinaryRun : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() /
          ("gh-run-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  // A file in the scratch folder, quoted for the shell.
  std::string PathOf(const std::string& name) const { return (dir / name).string(); }
  std::string Quoted(const std::string& name) const {
    std::string quoted = "'";
    return quoted.append(PathOf(name)).append("'");
  }
  void WriteFile(const std::string& name, const std::string& text) const {
    std::ofstream(dir / name) << text;
  }

  // The exit status of `gravehill args`, or -1 when it did not exit (a crash).
  int Run(const std::string& args) { return RunWithVideo("SDL_VIDEODRIVER=dummy", args); }
  // The same with the video environment given by `video`, a prefix of
  // assignments or an `env -u NAME...` command. A window keeps its progress,
  // ghosts and analytics under the scratch folder's home/, never in the home
  // of whoever runs the tests: a game they play meanwhile holds that
  // progress, and a test must add nothing to it.
  int RunWithVideo(const std::string& video, const std::string& args) {
    std::string command = "XDG_DATA_HOME=" + Quoted("home") + " " + video +
                          " GRAVEHILL_ASSETS='" GH_ASSETS_DIR
                          "' "
                          "SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null '" GH_BINARY "' " +
                          args + " >" + Quoted("stdout.txt") + " 2>" + Quoted("stderr.txt");
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string Stdout() const { return ReadText("stdout.txt"); }
  std::string Stderr() const { return ReadText("stderr.txt"); }
  bool Exists(const std::string& name) const { return std::filesystem::exists(dir / name); }

  std::string ReadText(const std::string& name) const {
    std::ifstream in(dir / name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  nlohmann::json ReadDump(const std::string& name) const {
    nlohmann::json doc = nlohmann::json::parse(ReadText(name), nullptr, false);
    EXPECT_FALSE(doc.is_discarded()) << name << " is not JSON";
    return doc;
  }

  std::filesystem::path dir;
};

// The dumped object at a path, or null.
inline const nlohmann::json* ObjectAt(const nlohmann::json& dump, const std::string& path) {
  for (const nlohmann::json& o : dump["objects"])
    if (o["path"] == path) return &o;
  return nullptr;
}

// The first live dumped object with a tag, or null.
inline const nlohmann::json* ObjectTagged(const nlohmann::json& dump, const std::string& tag) {
  for (const nlohmann::json& o : dump["objects"])
    if (o["tag"] == tag && o["live"] == true) return &o;
  return nullptr;
}

// The text of the dumped label at a path; fails the test when there is none.
inline std::string TextAt(const nlohmann::json& dump, const std::string& path) {
  const nlohmann::json* o = ObjectAt(dump, path);
  EXPECT_NE(o, nullptr) << path;
  return o ? (*o)["text"].get<std::string>() : "";
}

}  // namespace gh::test
