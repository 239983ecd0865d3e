// A race's statistics and the achievements they earn are saved with its
// result in one commit, shown by a toast, and kept when the game starts over.
#include <gtest/gtest.h>

#include <string>

#include "game/race/race_probe.h"
#include "game/support/race_fixture.h"
#include "garage/achievement_toast.h"
#include "garage/achievements.h"
#include "garage/shared_prefs.h"
#include "garage/statistics.h"
#include "platform/store/key_value_store.h"
#include "platform/ui/rect_control.h"
#include "race/game_manager.h"
#include "race/race_tally.h"
#include "race/stunt_tracker.h"
#include "vehicle/car_controller.h"

namespace gh::test {
namespace {

// Reads the store directly under the "stats." prefix. A key that was never written reads as 0,
// just like a stored 0.
int32_t StatOf(const char* name) { return GameStore().GetInt(std::string("stats.") + name, 0); }

// Plays a race's figures in and completes it.
void RaceWith(RaceFixture& race, int percent, int zombies, const RaceTally& tally) {
  race.StartRace();
  // The zombie count is a static of GameManager, apart from the tally. Both go in between the
  // start and CompleteGame, which turns them into saved statistics.
  GameManager::zombiesHitCount = zombies;
  // Replaces the whole tally, so fields the caller left alone take their initial values.
  RaceTally::Current() = tally;
  race.gm().CompleteGame(percent, 20.0f);
}

// Figures reach the race by three routes: the static zombie count, the tally written directly, and
// the real gun and stunt tracker. CompleteGame then has to gather them all into one commit.
TEST(RaceRecords, TheStatisticsAndTheAchievementsTheyEarnLandWithTheResultInOneCommit) {
  FreshStoreAndSilence();
  // Cleared first so that the toast read further down starts with this race's achievements.
  Achievements::ClearAnnouncements();
  SharedPrefs::SetOption("Level_01", 4, 1);  // a gun with four shells
  RaceFixture race;
  race.StartRace();
  GameManager::zombiesHitCount = 21;
  RaceTally& tally = RaceTally::Current();
  tally.obstaclesBroken = 3;
  // Two shots here and the one thrown below make the 3 expected under "shots".
  tally.shotsFired = 2;
  tally.furthestX = 9000;    // past the course's end: counted as its length
  race.car().ThrowBullet();  // one more, counted by the gun itself
  StuntTracker* stunts = race.world.FindByPath("Canvas/Stunts")->Get<StuntTracker>();
  ASSERT_NE(stunts, nullptr);
  StuntLanding landing;
  // Two flips in one landing count twice under "flips", set the best for one jump to 2 and earn
  // both flip achievements.
  landing.stunts[0] = {StuntKind::Flip, 2};
  // The panel shows 2.34 s to the tenth, "2.3 s", while the statistic keeps 2340 whole
  // milliseconds.
  landing.stunts[1] = {StuntKind::AirTime, 2.34f};
  // Only the first two entries are filled, so the panel's third row has to stay hidden.
  landing.count = 2;
  stunts->Land(landing);
  EXPECT_TRUE(Shown(race.world, "Canvas/Stunts/StuntPanel"));
  EXPECT_EQ(race.world.FindByPath("Canvas/Stunts/StuntPanel/Stunt1/Caption")->Get<TextLabel>()->text(),
            "multi flip!");
  EXPECT_EQ(race.world.FindByPath("Canvas/Stunts/StuntPanel/Stunt2/Figure")->Get<TextLabel>()->text(),
            "2.3 s");
  EXPECT_FALSE(Shown(race.world, "Canvas/Stunts/StuntPanel/Stunt3"));

  // Cash and commits are read just before completion, so that writes made while setting up don't
  // count towards the result.
  const int32_t cashBefore = SharedPrefs::GetCash();
  const long long commits = GameStore().commitCount();
  race.gm().CompleteGame(100, 20.0f);
  EXPECT_EQ(GameStore().commitCount() - commits, 1) << "result, statistics and achievements together";
  // Measured as a difference, so "cash_earned" is held to what was really credited and not to a
  // second copy of the income rule.
  const int32_t income = SharedPrefs::GetCash() - cashBefore;
  struct Expect {
    const char* stat;
    int32_t value;
  };
  for (const Expect& e :
       {Expect{"races", 1}, Expect{"finishes", 1}, Expect{"distance_m", race.gm().GetMaxDistance()},
        Expect{"zombies", 21}, Expect{"obstacles", 3}, Expect{"shots", 3}, Expect{"flips", 2},
        Expect{"most_flips_in_one_jump", 2}, Expect{"longest_air_ms", 2340}, Expect{"cash_earned", income},
        Expect{"replays_finished", 0}}) {
    EXPECT_EQ(StatOf(e.stat), e.value) << e.stat;
  }
  for (const char* id : {"first_race", "first_finish", "rampage", "first_flip", "double_flip", "air_2s"})
    EXPECT_EQ(GameStore().GetInt(std::string("achievements.") + id, 0), 1) << id;
  // The counterpart: achievements this race has not earned must stay at 0, so granting too many
  // fails as well.
  for (const char* id : {"air_4s", "zombies_100", "level_1", "old_haunts"})
    EXPECT_EQ(GameStore().GetInt(std::string("achievements.") + id, 0), 0) << id;

  // The toast comes over the results, one achievement after the other, in real time.
  race.Frame();
  ASSERT_TRUE(Shown(race.world, "Canvas/AchievementToast/Toast"));
  EXPECT_EQ(race.world.FindByPath("Canvas/AchievementToast/Toast/Name")->Get<TextLabel>()->text(),
            "First drive");
  // It leaves the results readable: it covers nothing on their card but its rim.
  const Rect toast = race.world.FindByPath("Canvas/AchievementToast/Toast")->Get<RectControl>()->rect();
  const SceneObject* card = race.world.FindByPath("Canvas/CompletedPanel/Card");
  race.world.ForEachObject([&](SceneObject& o) {
    const RectControl* r = o.Get<RectControl>();
    // Only live direct children of the card are compared. The card itself is left out, which is
    // what lets the toast overlap its rim.
    if (o.parent() != card || !o.live() || !r) return;
    const Rect c = r->rect();
    // Two rectangles overlap when they do so on both axes. The comparisons are strict, so merely
    // touching edges pass.
    EXPECT_FALSE(toast.x < c.x + c.width && c.x < toast.x + toast.width && toast.y < c.y + c.height &&
                 c.y < toast.y + toast.height)
        << "the toast covers " << o.Path();
  });
  // After 182 more frames the next name must be up; a first toast that stays longer fails here.
  race.Frames(3 * 60 + 2);
  EXPECT_EQ(race.world.FindByPath("Canvas/AchievementToast/Toast/Name")->Get<TextLabel>()->text(),
            "Over the line");
}

// The first race has the better jump, air time and zombie count, the second the greater distance
// and the finish. Keeping the last value or adding up the bests would therefore give wrong
// figures: the jump would read 41 or 105 instead of 64.
TEST(RaceRecords, TotalsAddUpBestsAreKeptAndAReplayedFinishIsCounted) {
  FreshStoreAndSilence();
  SharedPrefs::SetMapIndex(5);  // Level_01_01 was finished long ago
  {
    RaceFixture race;
    RaceTally t;
    // Stored in whole metres with the fraction dropped: 64.7 gives 64.
    t.longestJumpMetres = 64.7f;
    t.longestAirSeconds = 3.0f;
    t.furthestX = 1200.6f;
    RaceWith(race, 24, 5, t);
  }
  {
    RaceFixture race;
    RaceTally t;
    t.longestJumpMetres = 41;
    t.longestAirSeconds = 1.7f;
    t.furthestX = 2300;  // the whole course
    RaceWith(race, 100, 2, t);
  }
  EXPECT_EQ(StatOf("races"), 2);
  // The first race stopped at 24 percent, so it counts as a race but not as a finish.
  EXPECT_EQ(StatOf("finishes"), 1);
  EXPECT_EQ(StatOf("distance_m"), 1200 + 2300);
  EXPECT_EQ(StatOf("zombies"), 7);
  EXPECT_EQ(StatOf("most_zombies_in_one_race"), 5);
  EXPECT_EQ(StatOf("longest_jump_m"), 64) << "the best jump, not the last";
  EXPECT_EQ(StatOf("longest_air_ms"), 3000);
  EXPECT_EQ(StatOf("replays_finished"), 1);
  EXPECT_EQ(GameStore().GetInt("achievements.old_haunts", 0), 1);
  EXPECT_EQ(GameStore().GetInt("achievements.long_jump", 0), 1);
  // Finishing a map that was already completed leaves the index where it was.
  EXPECT_EQ(SharedPrefs::GetMapIndex(), 5);

  // Starting the game over keeps the player's record.
  SharedPrefs::DeleteAllPrefs();
  EXPECT_EQ(SharedPrefs::GetMapIndex(), 0);
  EXPECT_EQ(SharedPrefs::GetCash(), 0);
  // Progress and cash are gone, yet the statistics and achievements in the same store must survive
  // the wipe.
  EXPECT_EQ(StatOf("races"), 2);
  EXPECT_EQ(GameStore().GetInt("achievements.old_haunts", 0), 1);
  // No frame ran after either completion here, so announcements may still be waiting; they must
  // not turn up in a later test's toast.
  Achievements::ClearAnnouncements();
}

}  // namespace
}  // namespace gh::test
