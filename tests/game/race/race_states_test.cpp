// The race controller's states: the first frame's set-up, pause and resume
// from the pause button, the pause panel and the application-pause hook, and
// the end of the race with its map index.
#include <gtest/gtest.h>

#include <functional>

#include "controls/press_button.h"
#include "controls/turn_button.h"
#include "game/race/race_probe.h"
#include "game/support/race_fixture.h"
#include "garage/shared_prefs.h"
#include "names/shared_names.h"
#include "vehicle/car_controller.h"

namespace gh::test {
namespace {

using State = GameManager::GameState;

TEST(RaceStart, FirstFrameRunsTimeHidesTheLoadingPanelAndStartsTheMusic) {
  FreshStoreAndSilence();
  // A nonzero count gives the later check against 0 something to prove; starting from 0, it would
  // pass even if the race never reset the counter.
  GameManager::zombiesHitCount = 7;  // left over from an earlier race
  RaceFixture race;
  // Stopped only after the fixture is built, so the scale of 1 seen below must have been written
  // during the first frame and not while the race was being created.
  race.world.SetTimeScale(0);
  // Null here and set after the frame: code that runs between creation and the first frame cannot
  // count on the car.
  EXPECT_EQ(race.gm().car(), nullptr);
  race.Frame();

  EXPECT_EQ(race.world.time().timeScale, 1);
  EXPECT_EQ(race.gm().gameState(), State::COUNT);
  EXPECT_EQ(GameManager::zombiesHitCount, 0);
  EXPECT_FALSE(Shown(race.world, kLoadingPanel));
  EXPECT_FALSE(Shown(race.world, kPausePanel));
  EXPECT_TRUE(Shown(race.world, kControls));
  // Asserted because the next line dereferences the player.
  ASSERT_NE(MusicPlayer(names::music::kRace), nullptr);
  EXPECT_TRUE(MusicPlayer(names::music::kRace)->isPlaying());
  EXPECT_EQ(race.gm().car(), &race.car()) << "the car is found on the first frame";
}

TEST(RacePause, PauseDuringTheCountdownFreezesItAndResumeGoesBackToCount) {
  FreshStoreAndSilence();
  RaceFixture race;
  // Sixty frames stay inside the countdown with more than a second left, which resume needs to go
  // back to COUNT. A much longer run here would turn the resume below into the PLAY case of the
  // next test.
  race.Frames(60);
  ASSERT_EQ(race.gm().gameState(), State::COUNT);
  Tap(race.world, "PauseButton");
  // Read after the tap, so the comparison covers only the frames spent paused.
  const float left = CountdownLeft(race.gm());
  race.Frames(300);
  EXPECT_EQ(race.gm().gameState(), State::PAUSED);
  EXPECT_EQ(race.world.time().timeScale, 0);
  EXPECT_FLOAT_EQ(CountdownLeft(race.gm()), left) << "the countdown stands still while paused";
  EXPECT_TRUE(Shown(race.world, kPausePanel));
  EXPECT_FALSE(Shown(race.world, kControls));

  Tap(race.world, kResumeButton);
  EXPECT_EQ(race.gm().gameState(), State::COUNT) << "more than a second was left";
  EXPECT_EQ(race.world.time().timeScale, 1);
  EXPECT_FALSE(Shown(race.world, kPausePanel));
  EXPECT_TRUE(Shown(race.world, kControls));
  // The rest of the countdown still has to run.
  double before = race.world.time().time;
  race.StartRace();
  // The race enters PLAY with one second of the countdown still to run, so the wait is one second
  // shorter than the time left: 2.5 seconds left would mean 1.5 to wait. The tolerance takes up
  // the whole frames in which time advances.
  EXPECT_NEAR(race.world.time().time - before, left - 1, 0.05);
}

// Resume chooses its state by the time left on the countdown: above one second it returns to
// COUNT, as in the test before, and below that it goes to PLAY.
TEST(RacePause, ResumeWithLessThanOneSecondLeftGoesToPlayWhateverTheStateBefore) {
  // Paused from the countdown's last second (already PLAY), and after it ran out.
  for (int extraFrames : {0, 90}) {
    SCOPED_TRACE(extraFrames);
    FreshStoreAndSilence();
    RaceFixture race;
    race.StartRace();
    race.Frames(extraFrames);
    Tap(race.world, "PauseButton");
    ASSERT_EQ(race.gm().gameState(), State::PAUSED);
    Tap(race.world, kResumeButton);
    EXPECT_EQ(race.gm().gameState(), State::PLAY);
    EXPECT_EQ(race.world.time().timeScale, 1);
  }
}

// Brings a fresh race into one state before the application is sent away.
struct PauseCase {
  const char* name;
  // Run on a newly built race; it has to leave the controller in the state named by the next
  // field.
  std::function<void(RaceFixture&)> reach;
  // Asserted before the hook is sent, so a row whose set-up went wrong stops there and does not
  // compare from the wrong state.
  State before;
  // Picks the set of checks: true expects a full pause, false expects state, panel and time scale
  // to be just as they were.
  bool pauses;
};

TEST(RacePause, ApplicationPausePausesOnlyARaceInPlay) {
  const PauseCase cases[] = {
      {"countdown", [](RaceFixture& r) { r.Frames(30); }, State::COUNT, false},
      {"play", [](RaceFixture& r) { r.StartRace(); }, State::PLAY, true},
      {"paused", [](RaceFixture& r) { r.StartRace(), r.gm().PauseGame(); }, State::PAUSED, false},
      {"finished", [](RaceFixture& r) { r.StartRace(), r.gm().FinishGame(); }, State::FINISHED, false},
      {"completed", [](RaceFixture& r) { r.StartRace(), r.gm().CompleteGame(40, 12); }, State::COMPLETED,
       false},
  };
  // Five rows in two directions make ten races, each built anew so that no pause carries over into
  // the next.
  for (const PauseCase& c : cases) {
    // The hook carries no direction the race looks at: going away and coming back act alike.
    for (bool goingAway : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (goingAway ? " going away" : " coming back"));
      FreshStoreAndSilence();
      RaceFixture race;
      c.reach(race);
      ASSERT_EQ(race.gm().gameState(), c.before);
      // Recorded and not assumed, since the rows start differently: a paused race already has the
      // panel up and time stopped, while one in its countdown has neither.
      const bool panelBefore = Shown(race.world, kPausePanel);
      const float scaleBefore = race.world.time().timeScale;

      race.world.SendApplicationPause(goingAway);
      if (c.pauses) {
        EXPECT_EQ(race.gm().gameState(), State::PAUSED);
        EXPECT_TRUE(Shown(race.world, kPausePanel));
        EXPECT_FALSE(Shown(race.world, kControls));
        EXPECT_EQ(race.world.time().timeScale, 0);
      } else {
        EXPECT_EQ(race.gm().gameState(), c.before);
        EXPECT_EQ(Shown(race.world, kPausePanel), panelBefore);
        EXPECT_EQ(race.world.time().timeScale, scaleBefore);
      }
    }
  }
}

TEST(RacePause, PausingReleasesTheHeldControlsStopsTheEngineAndPausesTheMusic) {
  FreshStoreAndSilence();
  RaceFixture race;
  race.StartRace();
  // Both buttons are held and the engine is running before the pause; the assertions below confirm
  // it, as the checks for released controls would otherwise pass on a race that never drove.
  race.Press(names::tag::kGasButton);
  race.Press(names::tag::kTurnUpButton);
  race.Frames(30);
  AudioManager& audio = *AudioManager::instance;
  ASSERT_TRUE(audio.IsEngine());
  ASSERT_TRUE(SoundPlayer(names::sound::kEngine)->isPlaying());
  ASSERT_TRUE(race.car().turningUp());

  race.world.SendApplicationPause(true);
  EXPECT_FALSE(race.world.FindWithTag(names::tag::kGasButton)) << "the controls are hidden";
  // A lookup by tag no longer finds the hidden buttons, so they are fetched by path. The pointers
  // are used again after the resume.
  auto* gas = race.world.FindByPath("Canvas/Controls/GasButton")->Get<PressButton>();
  auto* up = race.world.FindByPath("Canvas/Controls/TurnUpButton")->Get<TurnButton>();
  EXPECT_FALSE(gas->buttonPressed);
  EXPECT_FALSE(up->buttonPressed);
  EXPECT_FALSE(race.car().turningUp());
  EXPECT_FALSE(audio.IsEngine());
  EXPECT_FALSE(SoundPlayer(names::sound::kEngine)->isPlaying());
  EXPECT_TRUE(MusicPlayer(names::music::kRace)->isPaused());

  const Vec3 parked = race.carObject().transform().position();
  race.Frames(60);
  // Exact equality is meant: with the time scale at 0 the car may not move at all, not even by a
  // rounding step.
  EXPECT_EQ(race.carObject().transform().position().x, parked.x) << "time stands still";

  Tap(race.world, kResumeButton);
  EXPECT_EQ(race.gm().gameState(), State::PLAY);
  EXPECT_TRUE(MusicPlayer(names::music::kRace)->isPlaying());
  // A few running frames give a press that survived the pause time to show up as a held button or
  // an engine sound.
  race.Frames(5);
  EXPECT_FALSE(gas->buttonPressed) << "a resumed race does not drive on by itself";
  EXPECT_FALSE(audio.IsEngine());
}

TEST(RaceEnd, CompleteGameStopsTheRaceAndMovesToTheNextMapOnlyAtTheWholeDistance) {
  struct Case {
    int percent;
    int savedIndex;
    // Differs from the saved index in one case only: 100 percent with index 0 gives 1. At 99
    // percent 0 stays 0, and at 100 percent an index of 1 or 4 stays as it is.
    int expectedIndex;
  };
  // On Level_01_01. Saved index 1: the map was finished before and restarted
  // from its results; index 4: it was replayed from the garage's map list.
  // Finishing it again must not skip the map the index names.
  for (Case c : {Case{100, 0, 1}, Case{100, 4, 4}, Case{99, 0, 0}, Case{0, 2, 2}, Case{100, 1, 1}}) {
    SCOPED_TRACE(testing::Message() << c.percent << "% from map " << c.savedIndex);
    FreshStoreAndSilence();
    // Stored before the race is built, so the race finds the index in place from its creation on.
    SharedPrefs::SetMapIndex(c.savedIndex);
    RaceFixture race;
    race.StartRace();
    // Gas is held so that the engine is sounding when the race completes; only then do the checks
    // for a silent engine and a released button prove anything.
    race.Press(names::tag::kGasButton);
    race.Frames(10);
    ASSERT_TRUE(AudioManager::instance->IsEngine());
    race.gm().CompleteGame(c.percent, 31.5f);
    EXPECT_EQ(race.gm().gameState(), State::COMPLETED);
    EXPECT_EQ(race.world.time().timeScale, 0);
    EXPECT_TRUE(Shown(race.world, kCompletedPanel));
    EXPECT_FALSE(Shown(race.world, kControls));
    EXPECT_TRUE(MusicPlayer(names::music::kRace)->isPaused());
    EXPECT_FALSE(AudioManager::instance->IsEngine());
    EXPECT_FALSE(race.world.FindByPath("Canvas/Controls/GasButton")->Get<PressButton>()->buttonPressed);
    EXPECT_EQ(SharedPrefs::GetMapIndex(), c.expectedIndex);
    race.Frames(10);
    EXPECT_EQ(SharedPrefs::GetMapIndex(), c.expectedIndex) << "raised once, not every frame";
  }
}

}  // namespace
}  // namespace gh::test
