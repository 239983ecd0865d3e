// The garage end to end, through the binary's dump: buying with a scripted
// session, the garage after a race that reached the finish, and the garage
// once every map is completed.
#include <sqlite3.h>

#include <string>

#include "binary_run.h"
#include "names/shared_names.h"
#include "platform/store/folder_lock.h"
#include "platform/store/key_value_store.h"

namespace gh::test {
namespace {

using nlohmann::json;
using GarageRun = BinaryRun;

const json& Field(const json& dump, const std::string& path, const char* component, const char* field) {
  const json* o = ObjectAt(dump, path);
  EXPECT_NE(o, nullptr) << path;
  static const json none;
  return o ? (*o)["components"][component][field] : none;
}
bool Live(const json& dump, const std::string& path) {
  const json* o = ObjectAt(dump, path);
  return o && (*o)["live"] == true;
}
std::string Text(const json& dump, const std::string& path) { return TextAt(dump, path); }
// Filled (orange) marks among the shown ones under a marks holder.
int Filled(const json& dump, const std::string& holder) {
  int n = 0;
  for (int i = 1; i <= 8; ++i) {
    const std::string mark = holder + "/Mark" + std::to_string(i);
    const json& c = Field(dump, mark, "ImageControl", "color");
    n += Live(dump, mark) && c[1].get<double>() < 0.5;  // orange: green 0.4375
  }
  return n;
}

// In the order of the option ids in the store: index 0 is Level_01_1, index 3 is Level_01_4. The
// starting levels checked after the race are indexed the same way.
const char* const kCards[] = {"BoostButton", "EngineButton", "WheelButton",
                              "GunButton",   "FuelButton",   "DefenseButton"};

TEST_F(GarageRun, AScriptedSessionOpensTheBoostPanelAndBuysWithTheHundredItHas) {
  // The temporary store is gone at the end of this statement, before the binary opens the same
  // folder.
  KeyValueStore::Open(StorePathIn(PathOf("data")))->SetInt("cash", 100);
  // The panel has to be open before its button can be clicked, hence the ten frames between the
  // clicks. The run ends at frame 30, leaving ten more for the purchase to show.
  WriteFile("buy.json", R"([{"frame": 10, "click": "Canvas/Screen/BoostButton"},
                            {"frame": 20, "click": "Canvas/BuyPanel/Card/BuyButton"}])");
  ASSERT_EQ(Run("--headless --ads off --frames 30 --data-dir " + Quoted("data") + " --input " +
                Quoted("buy.json") + " --dump " + Quoted("bought.json")),
            0)
      << Stderr();
  const json dump = ReadDump("bought.json");
  EXPECT_EQ(dump["scene"], "Garage") << "the game opens in the garage";
  EXPECT_EQ(dump["store"]["Level_01_1"], 1);
  EXPECT_EQ(dump["store"]["cash"], 0);
  EXPECT_EQ(Text(dump, "Canvas/CashDisplay/Amount"), "$0");
  EXPECT_TRUE(Live(dump, "Canvas/BuyPanel"));
  EXPECT_EQ(Filled(dump, "Canvas/BuyPanel/Card/Levels"), 1);
  EXPECT_EQ(Filled(dump, "Canvas/Screen/BoostButton/Levels"), 1);
  // The first level took the whole 100, so panel and card now both show the price of the next one.
  EXPECT_EQ(Text(dump, "Canvas/BuyPanel/Card/Price"), "$ 120");
  EXPECT_EQ(Text(dump, "Canvas/Screen/BoostButton/Price"), "$ 120");
  EXPECT_TRUE(Live(dump, "Car_01/Boost")) << "the display car shows its boost";
}

// Another program holding the progress file for the whole run: the purchase
// waits, is kept, is tried once more as the game closes (and says so while it
// can still say anything), and never reaches the file half done.
TEST_F(GarageRun, APurchaseThatMeetsALockHeldThroughoutIsKeptAndTriedAgainAtExit) {
  const std::string path = StorePathIn(PathOf("data"));
  KeyValueStore::Open(path)->SetInt("cash", 100);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
  // A writer's lock: the game can still read its progress, not write it.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  WriteFile("buy.json", R"([{"frame": 10, "click": "Canvas/Screen/BoostButton"},
                            {"frame": 20, "click": "Canvas/BuyPanel/Card/BuyButton"}])");
  const int status = Run("--headless --ads off --frames 30 --data-dir " + Quoted("data") + " --input " +
                         Quoted("buy.json") + " --dump " + Quoted("bought.json"));
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  ASSERT_EQ(status, 0) << Stderr();
  EXPECT_NE(Stderr().find("kept for the next save"), std::string::npos) << Stderr();
  EXPECT_NE(Stderr().find("could not be written before the game closed"), std::string::npos) << Stderr();
  const json dump = ReadDump("bought.json");
  EXPECT_EQ(dump["store"]["cash"], 0) << "the run went on with what it bought";
  EXPECT_EQ(dump["store"]["Level_01_1"], 1);
  auto after = KeyValueStore::Open(path);
  EXPECT_EQ(after->GetInt("cash", -1), 100);
  EXPECT_FALSE(after->HasKey("Level_01_1"));
}

// Two copies on one save: the second says so, shows the progress as saved,
// and its purchases never reach the file the first one saves in.
TEST_F(GarageRun, ASecondCopyOnTheSameSaveSaysSoAndSavesNothing) {
  const std::string path = StorePathIn(PathOf("data"));
  {
    auto saved = KeyValueStore::Open(path);
    saved->SetInt("cash", 10000);
    saved->SetInt("Level_01_1", 2);
  }
  FolderLock::Outcome outcome;
  std::string why;
  auto firstCopy = FolderLock::Take(PathOf("data"), outcome, why);
  ASSERT_NE(firstCopy, nullptr) << why;
  WriteFile("buy.json", R"([{"frame": 10, "click": "Canvas/Screen/BoostButton"},
                            {"frame": 20, "click": "Canvas/BuyPanel/Card/BuyButton"}])");
  ASSERT_EQ(Run("--headless --ads off --frames 30 --data-dir " + Quoted("data") + " --input " +
                Quoted("buy.json") + " --dump " + Quoted("bought.json")),
            0)
      << Stderr();
  EXPECT_NE(Stderr().find("another copy of the game is running on the saved progress in " + PathOf("data")),
            std::string::npos)
      << Stderr();
  const json dump = ReadDump("bought.json");
  EXPECT_EQ(dump["store"]["Level_01_1"], 3) << "the run went on from the saved progress";
  EXPECT_EQ(dump["store"]["cash"], 10000 - 140);
  auto after = KeyValueStore::Open(path);
  EXPECT_EQ(after->GetInt("cash", -1), 10000);
  EXPECT_EQ(after->GetInt("Level_01_1", -1), 2);
}

// A player's window with nowhere to keep the progress says so (on screen
// too, from the same words); a headless run keeps none on purpose, silently.
TEST_F(GarageRun, AWindowWithNoHomeFolderSaysItSavesNothing) {
  const std::string noHome = "env -u HOME -u XDG_DATA_HOME SDL_VIDEODRIVER=dummy";
  ASSERT_EQ(RunWithVideo(noHome, "--ads off --mute --frames 3"), 0) << Stderr();
  EXPECT_NE(Stderr().find("no home folder to keep the progress in"), std::string::npos) << Stderr();
  ASSERT_EQ(RunWithVideo(noHome, "--headless --frames 3"), 0) << Stderr();
  EXPECT_EQ(Stderr().find("no home folder"), std::string::npos) << Stderr();
}

TEST_F(GarageRun, AfterTheThirdMapOfALevelTheGarageShowsTheNextLevelWithItsOwnCarAndTheCashKept) {
  {
    auto store = KeyValueStore::Open(StorePathIn(PathOf("data")));
    const int levels[] = {8, 3, 5, 3, 8, 7};  // a loadout that reaches the finish
    for (int id = 1; id <= 6; ++id) store->SetInt("Level_01_" + std::to_string(id), levels[id - 1]);
    store->SetInt("map_index", 2);
    store->SetInt("cash", 40);
  }
  // The results' garage button, tried every ten seconds until the results show.
  std::string script = "[";
  for (int frame = 3000; frame <= 24000; frame += 600)
    script.append(frame > 3000 ? "," : "")
        .append("{\"frame\": ")
        .append(std::to_string(frame))
        .append(", \"click\": \"Canvas/CompletedPanel/Card/Garage2\"}");
  WriteFile("leave.json", script + "]");
  // The map the saved index names: only its finish moves the index on.
  ASSERT_EQ(Run("--headless --ads off --scene Level_01_03 " + std::string(kSeededAutopilot) +
                " --seconds 420 --data-dir " + Quoted("data") + " --input " + Quoted("leave.json") +
                " --dump " + Quoted("garage.json")),
            0)
      << Stderr();
  const json dump = ReadDump("garage.json");
  ASSERT_EQ(dump["scene"], "Garage");
  EXPECT_EQ(dump["store"]["map_index"], 3);
  EXPECT_EQ(Text(dump, "Canvas/LevelDisplay/Amount"), "2/10");
  for (int level = 1; level <= 10; ++level) {
    const std::string car = "Car_" + std::string(level < 10 ? "0" : "") + std::to_string(level);
    EXPECT_EQ(Live(dump, car), level == 2) << car;
  }
  // Every option of the new level at its starting level.
  const int initial[] = {0, 1, 1, 0, 1, 0};
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(Filled(dump, std::string("Canvas/Screen/") + kCards[i] + "/Levels"), initial[i]) << kCards[i];
  EXPECT_EQ(Field(dump, "Car_02", "CarController", "wheelType"), 1);
  EXPECT_FALSE(Live(dump, "Car_02/Boost"));
  const int cash = dump["store"]["cash"].get<int>();
  EXPECT_GT(cash, 40 + 100) << "the race's income, success included, on top of what there was";
  EXPECT_EQ(Field(dump, "GarageManager", "GarageManager", "cash"), cash);
  EXPECT_EQ(Field(dump, "GarageManager", "GarageManager", "mapLevel"), "Level_02");
}

TEST_F(GarageRun, OnceEveryMapIsCompletedOnlyTheCongratulationsShow) {
  {
    auto store = KeyValueStore::Open(StorePathIn(PathOf("data")));
    store->SetInt("map_index", 30);
    store->SetInt("cash", 900);
  }
  ASSERT_EQ(Run("--headless --frames 60 --data-dir " + Quoted("data") + " --dump " + Quoted("done.json")), 0)
      << Stderr();
  const json dump = ReadDump("done.json");
  EXPECT_TRUE(Live(dump, "Canvas/CongratulationsPanel"));
  for (const char* card : kCards) EXPECT_FALSE(Live(dump, std::string("Canvas/Screen/") + card)) << card;
  for (const char* path :
       {"Canvas/Screen/PlayButton", "Canvas/Screen/RestartButton", "Canvas/Screen/WatchAdButton",
        "Canvas/CashDisplay", "Canvas/LevelDisplay", "Canvas/BuyPanel", "Canvas/RestartPanel"})
    EXPECT_FALSE(Live(dump, path)) << path;
  for (const json& o : dump["objects"])
    EXPECT_FALSE(o["tag"] == names::tag::kCar && o["live"] == true) << o["path"];
  EXPECT_EQ(dump["store"]["cash"], 900);
}

}  // namespace
}  // namespace gh::test
