// End-to-end runs of the hazards: an autopilot race with a gun and a full
// tank leaves zombies hit, and a scripted press of fire spends one bullet on
// a shell whose explosion is gone 0.8 seconds after it appears.
#include <fstream>
#include <string>

#include "binary_run.h"
#include "names/shared_names.h"
#include "platform/store/key_value_store.h"

namespace gh::test {
namespace {

using nlohmann::json;

class HazardsRun : public BinaryRun {
 protected:
  // Saved progress for Level_01: the options given, in the data folder.
  void SeedStore(std::initializer_list<std::pair<int, int>> options) {
    auto store = KeyValueStore::Open(StorePathIn(dir.string()));
    for (auto [option, level] : options) store->SetInt("Level_01_" + std::to_string(option), level);
  }
  json RunFor(double seconds, const std::string& extra = "") {
    EXPECT_EQ(Run("--headless --scene Level_01_01 --seconds " + std::to_string(seconds) + " --data-dir " +
                  Quoted("") + " " + extra + " --dump " + Quoted("race.json")),
              0)
        << Stderr();
    return ReadDump("race.json");
  }
};

int LiveTagged(const json& dump, const std::string& tag) {
  int n = 0;
  for (const json& o : dump["objects"])
    if (o["tag"] == tag && o["live"] == true) ++n;
  return n;
}

const json* ObjectAt(const json& dump, const std::string& path) {
  for (const json& o : dump["objects"])
    if (o["path"] == path) return &o;
  return nullptr;
}

TEST_F(HazardsRun, AnAutopilotRaceWithAGunAndAFullTankHitsZombies) {
  SeedStore({{4, 3}, {5, 8}});
  const json dump = RunFor(200, "--autopilot");
  const json* gm = ObjectTagged(dump, names::tag::kRaceController);
  ASSERT_NE(gm, nullptr);
  const int hit = (*gm)["components"]["GameManager"]["zombiesHitCount"].get<int>();
  EXPECT_GT(hit, 0);

  std::ifstream sceneFile(GH_ASSETS_DIR "/scenes/Level_01_01.json");
  const json scene = json::parse(sceneFile);
  int inScene = 0;
  for (const json& o : scene["objects"])
    if (o.value("tag", "") == names::tag::kZombie) ++inScene;
  EXPECT_LT(LiveTagged(dump, names::tag::kZombie), inScene);
  EXPECT_LT(LiveTagged(dump, names::tag::kZombie) + hit, inScene + 1);

  // A race that ended shows the same count on its results panel.
  if ((*gm)["components"]["GameManager"]["state"] == 4) {
    const json* label = ObjectAt(dump, "Canvas/CompletedPanel/Card/ZombiesHitLabelRow/ZombiesHit");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ((*label)["components"]["TextLabel"]["text"], std::to_string(hit));
  }
}

TEST_F(HazardsRun, APressOfFireInPlaySpendsOneBulletOnAShellThatExplodes) {
  SeedStore({{4, 1}});
  const std::string gun = names::tag::kGunButton;
  WriteFile("fire.json", R"([{"at": 5, "down": ")" + gun + R"("}, {"at": 5.05, "up": ")" + gun + R"("}])");
  const std::string script = "--input " + Quoted("fire.json");
  struct Moment {
    double seconds;
    int explosions;
  };
  // The shell bursts 0.5 s after the shot; its explosion lasts 0.8 s.
  for (Moment m : {Moment{5.3, 0}, Moment{5.8, 1}, Moment{6.2, 1}, Moment{6.6, 0}}) {
    SCOPED_TRACE(m.seconds);
    const json dump = RunFor(m.seconds, script);
    const json* label = ObjectTagged(dump, names::tag::kCurrentBulletText);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ((*label)["components"]["TextLabel"]["text"], "3");
    EXPECT_EQ(LiveTagged(dump, names::tag::kExplosion), m.explosions);
  }
}

}  // namespace
}  // namespace gh::test
