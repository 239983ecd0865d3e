// The first race's hazards in play: the autopilot, with a full tank, splits
// a crate on its way.
#include <gtest/gtest.h>

#include "drive/autopilot.h"
#include "game/support/race_fixture.h"
#include "garage/shared_prefs.h"

namespace gh::test {
namespace {

TEST(HazardsRace, TheAutopilotSplitsACrateOnItsWay) {
  FreshStoreAndSilence();
  SharedPrefs::SetOption("Level_01", 5, 8);
  RaceFixture race;
  Autopilot pilot;
  auto planksLoose = [&] {
    SceneObject* hazards = race.world.FindByPath("Hazards");
    if (!hazards) return false;
    for (Transform* t : hazards->transform().children())
      if (t->object().name().rfind("part_", 0) == 0 && t->object().live()) return true;
    return false;
  };
  bool split = false;
  for (int frame = 0; frame < 90 * 60 && !split; ++frame) {
    pilot.Drive(race.world);
    race.Frame();
    split = planksLoose();
  }
  EXPECT_TRUE(split) << "no crate split within 90 s; the car reached x = "
                     << race.carObject().transform().position().x;
}

}  // namespace
}  // namespace gh::test
