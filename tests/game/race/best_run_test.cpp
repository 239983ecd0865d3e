// The best distance of a map: a completed race further than the best so far
// becomes the new best; a shorter one, or a race left unfinished, keeps it.
// The pennant and the progress-bar tick stand at the best once the race runs.
#include "race/best_run.h"

#include <gtest/gtest.h>

#include "game/support/race_fixture.h"
#include "garage/shared_prefs.h"
#include "platform/render/sprite_renderer.h"
#include "race/game_manager.h"
#include "vehicle/car_controller.h"

namespace gh::test {
namespace {

BestRun& Best(RaceFixture& race) { return *race.world.FindByPath("BestRun")->Get<BestRun>(); }

TEST(BestRun, OnlyACompletedRaceFurtherThanTheBestReplacesIt) {
  constexpr int32_t kCourseEnd = -1;  // the map's length, whatever its recipe says
  struct Case {
    const char* what;
    int32_t before;
    float reached;
    bool completed;
    int32_t after;
  };
  const Case cases[] = {
      {"a first completed race", 0, 320.6f, true, 320},
      {"further than the best", 200, 320.6f, true, 320},
      {"shorter than the best", 500, 320.6f, true, 500},
      {"left unfinished", 200, 320.6f, false, 200},
      {"past the finish counts as the course's end", 0, 5200.0f, true, kCourseEnd},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FreshStoreAndSilence();
    if (c.before) SharedPrefs::SetBestDistance("Level_01_01", c.before);
    RaceFixture race;
    race.StartRace();
    EXPECT_EQ(Best(race).bestDistance(), c.before);
    Transform& car = race.carObject().transform();
    car.SetPosition({c.reached, car.position().y + 40, 0});
    race.Frames(2);
    if (c.completed) race.gm().CompleteGame(7, 12.0f);
    race.Frames(3);
    EXPECT_EQ(SharedPrefs::GetBestDistance("Level_01_01"),
              c.after == kCourseEnd ? race.gm().GetMaxDistance() : c.after);
  }
}

TEST(BestRun, ThePennantAndTheTickStandAtTheBestAndHideWithoutOne) {
  for (int32_t best : {0, 1205}) {
    SCOPED_TRACE(best);
    FreshStoreAndSilence();
    if (best) SharedPrefs::SetBestDistance("Level_01_01", best);
    RaceFixture race;
    race.Frames(3);
    SceneObject* flag = race.world.FindByPath("BestFlag");
    SceneObject* tick = race.world.FindByPath("Canvas/PositionPanel/BestTick");
    ASSERT_TRUE(flag && tick);
    EXPECT_EQ(flag->live(), best > 0);
    EXPECT_EQ(tick->live(), best > 0);
    EXPECT_FALSE(race.world.FindByPath("Ghost")->live()) << "an in-memory store keeps no ghost";
    if (!best) continue;
    EXPECT_FLOAT_EQ(flag->transform().position().x, 1205.0f);
    // The stage of this map runs from the bar's left end to its first marker.
    PositionPanel* panel = race.gm().GetPositionPanel();
    EXPECT_FLOAT_EQ(tick->transform().localPosition().x,
                    panel->StageX(100.0f * 1205 / race.gm().GetMaxDistance()));
    EXPECT_LT(panel->StageX(0), tick->transform().localPosition().x);
    EXPECT_LT(tick->transform().localPosition().x, panel->StageX(100));
  }
}

}  // namespace
}  // namespace gh::test
