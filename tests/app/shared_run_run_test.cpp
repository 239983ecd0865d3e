// Shared runs end to end: the results' share button saves the best run
// beside the screenshots, `--ghost FILE` races against it on its road (the
// ghost where the run went, the player's own best untouched), and a file
// that is cut short, of another version, huge or random is refused before
// anything saved is opened.
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "binary_run.h"
#include "names/shared_names.h"

namespace gh::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class SharedRunEndToEnd : public BinaryRun {
 protected:
  // The autopilot's race on the road, out of fuel well before frame 5900,
  // then the share button pressed on the results.
  std::string RaceAndShare(const std::string& dataOption, const std::string& road = "--scene Level_01_01") {
    WriteFile("share.json", R"([{"frame": 5900, "click": "ShareRunButton"}])");
    return "XDG_PICTURES_DIR=" + Quoted("pictures") + " '" GH_BINARY "' --headless --autopilot --seed 7 " +
           road + " --frames 6000 --input " + Quoted("share.json") + dataOption;
  }
  // Runs `command` (the binary named in it) as Run does.
  int RunCommand(const std::string& command) {
    return std::system(("GRAVEHILL_ASSETS='" GH_ASSETS_DIR "' SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "
                        "ALSOFT_DRIVERS=null " +
                        command + " >" + Quoted("stdout.txt") + " 2>" + Quoted("stderr.txt"))
                           .c_str());
  }
  std::vector<fs::path> SavedRuns() const {
    std::vector<fs::path> runs;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir / "pictures" / "Gravehill", ec))
      if (entry.path().extension() == ".run") runs.push_back(entry.path());
    return runs;
  }
  std::string Bytes(const fs::path& path) const {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
};

TEST_F(SharedRunEndToEnd, ASavedRunIsRacedOnItsRoadWithTheGhostWhereTheRunWent) {
  const std::pair<const char*, const char*> roads[] = {{"--scene Level_01_01", "Level_01_01"},
                                                       {"--endless 3", "Endless_03"}};
  for (const auto& [road, scene] : roads) {
    SCOPED_TRACE(scene);
    fs::remove_all(dir / "pictures");
    ASSERT_EQ(RunCommand(RaceAndShare(" --data-dir " + Quoted("data"), road)), 0) << Stderr();
    const std::vector<fs::path> runs = SavedRuns();
    ASSERT_EQ(runs.size(), 1u) << Stdout();
    EXPECT_EQ(runs[0].filename().string().rfind("gravehill-" + std::string(scene) + "-", 0), 0u) << runs[0];
    EXPECT_NE(Stdout().find("run saved: " + runs[0].string()), std::string::npos) << Stdout();
    EXPECT_LT(fs::file_size(runs[0]), 6000u) << "about a minute of poses in a few kilobytes";

    // Raced from a new data folder: no --scene needed, the file names its road.
    for (double seconds : {6.0, 12.0}) {
      SCOPED_TRACE(seconds);
      ASSERT_EQ(
          Run("--headless --autopilot --seed 7 --ghost '" + runs[0].string() + "' --data-dir " +
              Quoted("other") + " --seconds " + std::to_string(seconds) + " --dump " + Quoted("raced.json")),
          0)
          << Stderr();
      const json raced = ReadDump("raced.json");
      EXPECT_EQ(raced["scene"], scene);
      const json* ghost = ObjectAt(raced, "Ghost");
      const json* car = ObjectTagged(raced, names::tag::kCar);
      ASSERT_TRUE(ghost && car);
      EXPECT_TRUE((*ghost)["live"].get<bool>());
      EXPECT_GT((*ghost)["position"][0].get<double>(), 8.0 + 4 * seconds)
          << "the ghost has moved off the start";
      for (int axis : {0, 1})  // the autopilot drives the same way again
        EXPECT_NEAR((*ghost)["position"][axis].get<double>(), (*car)["position"][axis].get<double>(), 0.05);
      EXPECT_TRUE((*ObjectAt(raced, "BestRun"))["components"]["BestRun"]["racingShared"].get<bool>());
      EXPECT_FALSE(raced["store"].contains("best_distance." + std::string(scene)))
          << "another's run is no best of this player";
      EXPECT_FALSE(fs::exists(dir / "other" / "ghosts" / (std::string(scene) + ".ghost")));
    }
    EXPECT_NE(Stdout().find("racing a shared run's ghost"), std::string::npos) << Stdout();
  }

  // The run's road and the road the command line names must agree.
  const std::string file = SavedRuns().at(0).string();
  const std::pair<const char*, const char*> refused[] = {
      {"--scene Level_01_02", "is a run of Endless_03, not of --scene Level_01_02"},
      {"--endless 4", "is a run of Endless_03, not of --endless 4"},
      {"--daily", "is a run of Endless_03, not of --daily (today's road)"},
  };
  for (const auto& [road, message] : refused) {
    SCOPED_TRACE(road);
    EXPECT_EQ(Run("--headless --ghost '" + file + "' " + road + " --frames 1"), 1);
    EXPECT_NE(Stderr().find(message), std::string::npos) << Stderr();
  }
  EXPECT_EQ(Run("--headless --ghost '" + file + "' --endless 3 --frames 1"), 0) << Stderr();
}

TEST_F(SharedRunEndToEnd, WithoutABestRunTheShareButtonSaysSoAndSavesNothing) {
  ASSERT_EQ(RunCommand(RaceAndShare("")), 0) << Stderr();  // no data folder: no best run is kept
  EXPECT_TRUE(SavedRuns().empty());
  EXPECT_NE(Stdout().find("no best run on this road yet"), std::string::npos) << Stdout();
}

TEST_F(SharedRunEndToEnd, HostileFilesAreRefusedBeforeAnythingSavedIsOpened) {
  ASSERT_EQ(RunCommand(RaceAndShare(" --data-dir " + Quoted("data"))), 0) << Stderr();
  ASSERT_EQ(SavedRuns().size(), 1u);
  const std::string good = Bytes(SavedRuns()[0]);
  const std::string store = Bytes(dir / "data" / "progress.db");
  std::string otherVersion = good;
  otherVersion[4] = 7;
  std::mt19937 random(26);
  std::string noise(3000, '\0');
  for (char& c : noise) c = static_cast<char>(random());
  WriteFile("a folder/x", "");
  const std::pair<std::string, std::string> files[] = {
      {"cut.run", good.substr(0, good.size() / 3)},
      {"version.run", otherVersion},
      {"random.run", noise},
      {"ghost.run", Bytes(dir / "data" / "ghosts" / "Level_01_01.ghost")},
  };
  for (const auto& [name, bytes] : files) std::ofstream(dir / name, std::ios::binary) << bytes;
  std::ofstream(dir / "huge.run").close();
  fs::resize_file(dir / "huge.run", 3u << 20);
  const std::pair<const char*, const char*> cases[] = {
      {"cut.run", "check sum"},       {"version.run", "version 7"}, {"random.run", "not a shared run"},
      {"ghost.run", "data folder"},   {"huge.run", "larger than"},  {"a folder", "directory"},
      {"absent.run", "No such file"},
  };
  for (const auto& [name, reason] : cases) {
    SCOPED_TRACE(name);
    EXPECT_EQ(Run("--headless --frames 1 --data-dir " + Quoted("data") + " --ghost " + Quoted(name)), 1);
    EXPECT_NE(Stderr().find("--ghost " + PathOf(name) + " cannot be raced: "), std::string::npos) << Stderr();
    EXPECT_NE(Stderr().find(reason), std::string::npos) << Stderr();
  }
  EXPECT_EQ(Bytes(dir / "data" / "progress.db"), store) << "the saved game is as it was";
}

}  // namespace
}  // namespace gh::test
