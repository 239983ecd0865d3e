// Vibration end to end, through the binary's dump: the zombies an autopilot
// race runs down are pulses the player feels, and with vibration turned off
// in the saved settings the same race sends none.
#include <string>

#include "binary_run.h"
#include "names/shared_names.h"
#include "platform/store/key_value_store.h"

namespace gh::test {
namespace {

using nlohmann::json;
using HapticsRun = BinaryRun;

TEST_F(HapticsRun, AZombieHitIsAPulseUnlessVibrationIsOff) {
  struct Case {
    const char* what;
    int stored;  // settings.haptics; -1: never set
  };
  for (const Case c : {Case{"by default", -1}, Case{"turned off", 0}}) {
    SCOPED_TRACE(c.what);
    const std::string data = std::string("data-") + (c.stored < 0 ? "default" : "off");
    if (c.stored >= 0) KeyValueStore::Open(StorePathIn(PathOf(data)))->SetInt("settings.haptics", c.stored);
    ASSERT_EQ(Run("--headless --scene Level_01_01 --autopilot --seconds 120 --data-dir " + Quoted(data) +
                  " --dump " + Quoted("race.json")),
              0)
        << Stderr();
    const json dump = ReadDump("race.json");
    const json* gm = ObjectTagged(dump, names::tag::kRaceController);
    ASSERT_NE(gm, nullptr);
    const int zombies = (*gm)["components"]["GameManager"]["zombiesHitCount"].get<int>();
    ASSERT_GT(zombies, 0) << "the race ran no zombie down";
    const int hits = dump["haptics"]["hit"].get<int>();
    if (c.stored == 0) {
      EXPECT_EQ(dump["haptics"], (json{{"hit", 0}, {"crash", 0}, {"finish", 0}}));
    } else {
      EXPECT_GT(hits, 0);
      EXPECT_LE(hits, zombies) << "one pulse a zombie at most";
    }
  }
}

}  // namespace
}  // namespace gh::test
