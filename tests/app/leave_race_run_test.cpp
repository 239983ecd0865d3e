// Leaving a race end to end, through input scripts: the pause panel's restart
// behind the loading panel, and its garage button with and without the
// finish-race advert, also when that advert never closes.
#include <filesystem>
#include <string>

#include "binary_run.h"
#include "names/shared_names.h"

namespace gh::test {
namespace {

using nlohmann::json;
using LeaveRaceRun = BinaryRun;

constexpr const char* kLoading = "Canvas/Loading/LoadingPanel";
constexpr const char* kNotice = "Canvas/Loading/LoadFailedText";

// Drives a little, pauses at frame 240 and presses a pause-panel button at 250.
std::string PauseThenPress(const std::string& button, const std::string& more = "") {
  return R"([{"frame": 120, "down": ")" + std::string(names::tag::kGasButton) +
         R"("}, {"frame": 240, "click": "Canvas/PauseButton"},
             {"frame": 250, "click": "Canvas/PausePanel/Card/)" +
         button + "\"}" + more + "]";
}

bool Live(const json& dump, const std::string& path) {
  const json* o = ObjectAt(dump, path);
  return o && (*o)["live"] == true;
}
std::string Text(const json& dump, const std::string& path) {
  const json* o = ObjectAt(dump, path);
  return o && o->contains("text") ? (*o)["text"].get<std::string>() : "";
}
int Percent(const json& dump) { return std::stoi(Text(dump, std::string(kLoading) + "/ProgressText")); }

bool GarageExists() { return std::filesystem::exists(GH_ASSETS_DIR "/scenes/Garage.json"); }

// The garage was asked for: it replaced the race, its load is under way (the
// panel shown alone stays at 0%), or (until the garage scene exists) its load
// was refused with the notice naming it.
bool AskedForTheGarage(const json& dump) {
  if (dump["scene"] == "Garage") return true;
  if (dump["scene"] != "Level_01_01") return false;
  if (Live(dump, kLoading)) return Percent(dump) > 0;
  return Live(dump, kNotice) && Text(dump, kNotice).find("\"Garage\"") != std::string::npos;
}

TEST_F(LeaveRaceRun, RestartShowsTheLoadingPanelRisingAndStartsTheMapAgainFromTheCountdown) {
  WriteFile("restart.json", PauseThenPress("Restart"));
  const std::string script = " --headless --scene Level_01_01 --input " + Quoted("restart.json");
  int percents[2] = {0, 0};
  for (int i = 0; i < 2; ++i) {
    const std::string name = "loading" + std::to_string(i) + ".json";
    ASSERT_EQ(Run(script + " --frames " + std::to_string(252 + 3 * i) + " --dump " + Quoted(name)), 0)
        << Stderr();
    const json dump = ReadDump(name);
    ASSERT_EQ(dump["scene"], "Level_01_01");
    ASSERT_TRUE(Live(dump, kLoading)) << "frame " << dump["frame"];
    percents[i] = Percent(dump);
  }
  EXPECT_GT(percents[0], 0);
  EXPECT_GT(percents[1], percents[0]) << "the percentage follows the load";

  // The new race: 400 frames after its load, out of its countdown, the car
  // where it starts (the old one had driven off).
  ASSERT_EQ(Run(script + " --frames 400 --dump " + Quoted("again.json")), 0) << Stderr();
  const json dump = ReadDump("again.json");
  EXPECT_EQ(dump["scene"], "Level_01_01");
  EXPECT_EQ(dump["frame"], 400) << "the scene started again";
  const json* gm = ObjectTagged(dump, names::tag::kRaceController);
  ASSERT_NE(gm, nullptr);
  EXPECT_EQ((*gm)["components"]["GameManager"]["state"], 1);  // PLAY
  EXPECT_EQ((*gm)["components"]["GameManager"]["completed"], false);
  EXPECT_FALSE(Live(dump, kLoading));
  const json* car = ObjectTagged(dump, names::tag::kCar);
  ASSERT_NE(car, nullptr);
  EXPECT_LT((*car)["position"][0].get<double>(), 10);
}

// Paused in the countdown and restarted: the autopilot's new race counts down
// from 3 at the start line, its clock one frame a frame from the load on.
// (--frames counts the frames of the scene running, so a run to frame 90
// ends in the new race, which had its first frame once the load was done.)
TEST_F(LeaveRaceRun, AHeadlessRestartStartsTheNewRaceInItsCountdownAtTheStartLine) {
  WriteFile("restart.json", R"([{"frame": 100, "click": "Canvas/PauseButton"},
                                {"frame": 102, "click": "Canvas/PausePanel/Card/Restart"}])");
  ASSERT_EQ(Run("--headless --scene Level_01_01 " + std::string(kSeededAutopilot) + " --input " +
                Quoted("restart.json") + " --frames 90 --dump " + Quoted("new.json")),
            0)
      << Stderr();
  const json dump = ReadDump("new.json");
  EXPECT_EQ(dump["frame"], 90);
  EXPECT_NEAR(dump["time"].get<double>(), 90 / 60.0, 1e-5) << "not the load's time nor the old race's";
  const json* gm = ObjectTagged(dump, names::tag::kRaceController);
  ASSERT_NE(gm, nullptr);
  EXPECT_EQ((*gm)["components"]["GameManager"]["state"], 0);  // COUNT
  EXPECT_NEAR((*gm)["components"]["GameManager"]["countDown"].get<double>(), 4 - 90 / 60.0, 1e-4);
  EXPECT_EQ(Text(dump, "Canvas/CountdownText"), "2");
  const json* car = ObjectTagged(dump, names::tag::kCar);
  ASSERT_NE(car, nullptr);
  EXPECT_NEAR((*car)["position"][0].get<double>(), 8, 0.5) << "at the start line";
}

TEST_F(LeaveRaceRun, WithoutAdvertsTheGarageButtonAsksForTheGarageAtOnceAndTheRaceStaysUsable) {
  // Resume afterwards: when the garage cannot be loaded the race goes on.
  WriteFile("garage.json",
            PauseThenPress("Garage", R"(, {"frame": 300, "click": "Canvas/PausePanel/Card/Resume"})"));
  ASSERT_EQ(Run("--headless --scene Level_01_01 --ads off --frames 256 --input " + Quoted("garage.json") +
                " --dump " + Quoted("asked.json")),
            0)
      << Stderr();
  const json asked = ReadDump("asked.json");
  EXPECT_TRUE(AskedForTheGarage(asked));
  EXPECT_EQ(ObjectAt(asked, "AdvertCard"), nullptr);
  if (GarageExists()) return;
  EXPECT_NE(Stderr().find("scenes/Garage.json"), std::string::npos) << "the log names the file looked for";

  ASSERT_EQ(Run("--headless --scene Level_01_01 --ads off --frames 330 --input " + Quoted("garage.json") +
                " --dump " + Quoted("resumed.json")),
            0)
      << Stderr();
  const json resumed = ReadDump("resumed.json");
  const json* gm = ObjectTagged(resumed, names::tag::kRaceController);
  ASSERT_NE(gm, nullptr);
  EXPECT_EQ((*gm)["components"]["GameManager"]["state"], 1);  // PLAY again
}

// With adverts, the garage button shows the loaded finish-race advert when
// its draw is above 50. Draws depend on the seed, so seeds are tried until
// one shows the card; with every seed the garage is asked for at once or
// only after the card.
class AdvertBeforeTheGarage : public LeaveRaceRun {
 protected:
  // Runs to `frames` with the seed; the dump.
  json RunTo(int seed, const std::string& ads, int frames) {
    const std::string name = std::string("s")
                                 .append(std::to_string(seed))
                                 .append("-")
                                 .append(std::to_string(frames))
                                 .append(".json");
    EXPECT_EQ(
        Run("--headless --scene Level_01_01 --ads " + ads + " --seed " + std::to_string(seed) + " --frames " +
            std::to_string(frames) + " --input " + Quoted("garage.json") + " --dump " + Quoted(name)),
        0)
        << Stderr();
    return ReadDump(name);
  }
  // A seed whose draw shows the card, checking the others on the way.
  int SeedThatShowsTheCard(const std::string& ads) {
    for (int seed = 1; seed <= 12; ++seed) {
      const json dump = RunTo(seed, ads, 280);
      if (!ObjectAt(dump, "AdvertCard")) {
        EXPECT_TRUE(AskedForTheGarage(dump)) << "seed " << seed << ": no advert, so the garage at once";
        continue;
      }
      // The card is up, the loading panel behind it, and nothing is loading yet.
      EXPECT_TRUE(Live(dump, kLoading));
      EXPECT_FALSE(Live(dump, kNotice));
      EXPECT_EQ(dump["scene"], "Level_01_01");
      return seed;
    }
    ADD_FAILURE() << "no seed showed the advert";
    return 0;
  }
};

TEST_F(AdvertBeforeTheGarage, TheCardShowsFirstAndTheGarageFollowsItsClose) {
  // The close button shows after 3 s; it is pressed at frame 460.
  WriteFile("garage.json", PauseThenPress("Garage", R"(, {"frame": 460, "click": "AdvertCloseButton"})"));
  const int seed = SeedThatShowsTheCard("on");
  if (!seed) return;
  EXPECT_FALSE(AskedForTheGarage(RunTo(seed, "on", 455))) << "not before the close";
  const json closed = RunTo(seed, "on", 470);
  EXPECT_TRUE(AskedForTheGarage(closed));
}

TEST_F(AdvertBeforeTheGarage, AnAdvertThatNeverClosesGivesWayAfterTheBound) {
  WriteFile("garage.json", PauseThenPress("Garage"));
  const int seed = SeedThatShowsTheCard("never-close");
  if (!seed) return;
  const int bound = 250 + 30 * 60;
  EXPECT_FALSE(AskedForTheGarage(RunTo(seed, "never-close", bound - 10)));
  const json after = RunTo(seed, "never-close", bound + 15);
  EXPECT_TRUE(AskedForTheGarage(after));
  EXPECT_EQ(ObjectAt(after, "AdvertCard"), nullptr) << "the card is taken down";
}

}  // namespace
}  // namespace gh::test
