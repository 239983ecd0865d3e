// How the car ends a race: at the end of the course it finishes at once,
// locks its wheels and completes the race with full distance once at rest;
// resting on its roof it is out of service; left standing without gas it
// pauses the race after five seconds.
#include <gtest/gtest.h>

#include "game/vehicle/car_probe.h"
#include "garage/shared_prefs.h"
#include "names/shared_names.h"

namespace gh::test {
namespace {

using State = GameManager::GameState;

// A frame with the clock stopped: no physics step moves or measures the car, so
// the per-frame checks see it exactly where the test put it, at its last speed.
void FrameWithoutPhysics(RaceFixture& race) {
  race.world.SetTimeScale(0);
  race.Frame();
  race.world.SetTimeScale(1);
}

void MoveCarTo(RaceFixture& race, float x) {
  Transform& t = race.carObject().transform();
  Vec3 p = t.position();
  t.SetPosition({x, p.y, p.z});
}

TEST(CarFinish, ACarThatNeverSampledItsSpeedAveragesZero) {
  FreshStoreAndSilence();
  RaceFixture race;
  race.Frame();  // still in the countdown: no speed sample has been taken
  EXPECT_EQ(race.car().AverageSpeed(), 0);
}

TEST(CarFinish, TheEndOfTheCourseIsReachedAtMaxDistanceItself) {
  FreshStoreAndSilence();
  RaceFixture race;
  race.StartRace();
  CarController& car = race.car();
  GameManager& gm = race.gm();
  gm.maxDistance = 9;  // a metre ahead of the car at rest on the flat start
  PhysicsFrames(race, 5);

  MoveCarTo(race, 8.999f);
  FrameWithoutPhysics(race);
  EXPECT_FALSE(car.isFinished()) << "just short of the end";
  EXPECT_EQ(gm.gameState(), State::PLAY);

  MoveCarTo(race, 9);
  FrameWithoutPhysics(race);
  EXPECT_TRUE(car.isFinished());
  ExpectMotor(Joint(race, "Front", 1), kLocked, "front");
  ExpectMotor(Joint(race, "Back", 1), kLocked, "back");
  EXPECT_EQ(gm.gameState(), State::COMPLETED) << "a car at rest completes in the same frame";
  EXPECT_EQ(SharedPrefs::GetMapIndex(), 1) << "completed with 100 percent: the next map";
}

TEST(CarFinish, AMovingCarFinishesAtOnceAndCompletesOnceItHasComeToRest) {
  FreshStoreAndSilence();
  RaceFixture race;
  race.StartRace();
  CarController& car = race.car();
  GameManager& gm = race.gm();
  race.Press(names::tag::kGasButton);
  PhysicsFrames(race, 120);
  ASSERT_GT(car.currentSpeedIndicator_(), 20);
  gm.maxDistance = static_cast<int32_t>(race.carObject().transform().position().x) - 1;

  race.Frame();
  EXPECT_TRUE(car.isFinished());
  EXPECT_EQ(gm.gameState(), State::FINISHED);
  const float fuel = car.fuelVolume;
  int finishedFrames = 0;
  while (gm.gameState() == State::FINISHED && finishedFrames < 600) {
    ExpectMotor(Joint(race, "Front", 1), kLocked, "front wheel after the finish");
    ExpectMotor(Joint(race, "Back", 1), kLocked, "back wheel after the finish");
    EXPECT_EQ(FlameRate(race), 0);
    race.Frame();
    ++finishedFrames;
  }
  EXPECT_GT(finishedFrames, 10) << "the locked car slid on before it stopped";
  EXPECT_EQ(gm.gameState(), State::COMPLETED);
  EXPECT_LT(car.currentSpeedIndicator_(), 1);
  EXPECT_EQ(car.fuelVolume, fuel) << "past the end the held gas burns nothing";
  EXPECT_EQ(SharedPrefs::GetMapIndex(), 1);

  race.Frames(30);
  EXPECT_EQ(gm.gameState(), State::COMPLETED);
  EXPECT_EQ(SharedPrefs::GetMapIndex(), 1) << "completed once";
}

// The car turned over a little above the start, so that it lands on its roof
// during the countdown.
void PutOnItsRoof(RaceFixture& race) {
  Transform& t = race.carObject().transform();
  Vec3 p = t.position();
  t.SetPosition({p.x, p.y + 1.5f, p.z});
  t.SetRotation(180);
}

bool Shown(RaceFixture& race, const char* path) {
  SceneObject* o = race.world.FindByPath(path);
  return o && o->live();
}

TEST(CarUpsideDown, ACarRestingOnItsRoofIsOutOfServiceAndEndsTheRaceGasHeldOrNot) {
  struct Case {
    const char* name;
    bool gas;
    double completedBy;  // seconds into the race
  };
  // Without gas the three seconds without it are over by then; a held pedal
  // counted as driving until the roof, and the three seconds follow.
  for (Case c : {Case{"gas let go", false, 3.1}, Case{"gas held", true, 5.1}}) {
    SCOPED_TRACE(c.name);
    FreshStoreAndSilence();
    RaceFixture race;
    PutOnItsRoof(race);
    race.StartRace();
    CarController& car = race.car();
    ASSERT_TRUE(car.ChassisUpsideDown());
    if (c.gas) race.Press(names::tag::kGasButton);
    double t = 0, roofAt = -1;
    while (race.gm().IsGameStarted() && t < 20) {
      race.Frame();
      t += kFrameStep;
      if (roofAt < 0 && car.upsideDown()) roofAt = t;
    }
    ASSERT_EQ(race.gm().gameState(), State::COMPLETED) << "neither paused nor left running";
    EXPECT_NEAR(roofAt, 2, 0.05) << "two seconds resting on the roof";
    EXPECT_LE(t, c.completedBy);
    EXPECT_EQ(car.outOfServiceCause(), RaceEnding::UpsideDown);
    EXPECT_TRUE(Shown(race, "Canvas/UpsideDownText"));
    ExpectMotor(Joint(race, "Front", 1), kLocked, "front");
    ExpectMotor(Joint(race, "Back", 1), kLocked, "back");
    EXPECT_TRUE(Shown(race, "Canvas/CompletedPanel/Card/UpsideDownEnding"));
    EXPECT_FALSE(Shown(race, "Canvas/CompletedPanel/Card/OutOfFuelEnding"));
    EXPECT_EQ(SharedPrefs::GetMapIndex(), 0) << "short of the end: the map is not passed";
  }
}

// The chassis's rotation counts every whole turn of a flip: its pitch and
// whether it is on its roof are read from the turn it is in.
TEST(CarUpsideDown, ThePitchIsReadWithinOneTurnWhateverTurnsTheCarHasMade) {
  struct Case {
    float rotation, pitch;
    bool upsideDown;
  };
  const Case cases[] = {
      {0, 0, false},     {45, 45, false},    {-80, -80, false},  {90, 90, false},   {91, 91, true},
      {180, 180, true},  {-180, -180, true}, {270, -90, false},  {300, -60, false}, {540, 180, true},
      {700, -20, false}, {-700, 20, false},  {-500, -140, true}, {2537, 17, false}, {1250, 170, true},
  };
  FreshStoreAndSilence();
  RaceFixture race;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rotation);
    race.carObject().transform().SetRotation(c.rotation);
    EXPECT_NEAR(race.car().ChassisPitch(), c.pitch, 1e-3f);
    EXPECT_EQ(race.car().ChassisUpsideDown(), c.upsideDown);
  }
}

TEST(CarUpsideDown, ACarTurnedBackOntoItsWheelsInTimeDrivesOn) {
  FreshStoreAndSilence();
  RaceFixture race;
  PutOnItsRoof(race);
  race.StartRace();
  CarController& car = race.car();
  race.Frames(90);  // a second and a half on the roof
  Transform& t = race.carObject().transform();
  t.SetPosition({t.position().x, t.position().y + 2.5f, 0});
  t.SetRotation(0);
  race.Press(names::tag::kGasButton);
  race.Frames(300);
  EXPECT_FALSE(car.upsideDown()) << "the time on the roof starts again";
  EXPECT_FALSE(Shown(race, "Canvas/UpsideDownText"));
  EXPECT_TRUE(race.gm().IsGameStarted());
  EXPECT_GT(race.carObject().transform().position().x, 20) << "it drove off";
}

struct Interruption {
  const char* name;
  const char* button;  // held for a tenth of a second two seconds into the race; nullptr: none
};

TEST(CarInactivity, ACarLeftStandingPausesTheRaceFiveSecondsAfterItWasLastPlayed) {
  const Interruption cases[] = {
      {"standing still", nullptr},
      {"a tilt up", names::tag::kTurnUpButton},
      {"a tilt down", names::tag::kTurnDownButton},
      {"a touch of boost", names::tag::kBoostButton},
      {"a touch of gas", names::tag::kGasButton},
  };
  for (const Interruption& c : cases) {
    SCOPED_TRACE(c.name);
    FreshStoreAndSilence();
    SharedPrefs::SetOption("Level_01", 1, 1);
    RaceFixture race;
    race.StartRace();
    GameManager& gm = race.gm();
    double t = 0;
    double lastPlayed = 0;
    auto frame = [&] {
      race.Frame();
      t += kFrameStep;
    };
    if (c.button) {
      while (t < 2) frame();
      race.Press(c.button);
      while (t < 2.1) frame();
      race.Release(c.button);
      lastPlayed = t;
    }
    while (gm.IsGameStarted() && t < 20) frame();
    ASSERT_EQ(gm.gameState(), State::PAUSED);
    EXPECT_TRUE(race.world.FindByPath("Canvas/PausePanel")->activeSelf());
    if (!c.button) {
      EXPECT_NEAR(t, 5, 0.05);
    } else {
      EXPECT_GE(t, lastPlayed + 5 - 0.05) << "paused " << t - lastPlayed << " s after the last touch";
      EXPECT_LT(t, lastPlayed + 10);
    }

    // Resumed, the car gets another five seconds.
    gm.ResumeGame();
    const double resumed = t;
    while (gm.IsGameStarted() && t < resumed + 20) frame();
    EXPECT_EQ(gm.gameState(), State::PAUSED);
    EXPECT_NEAR(t - resumed, 5, 0.05);
  }
}

TEST(CarInactivity, AMovingCarIsNotLeftStanding) {
  FreshStoreAndSilence();
  RaceFixture race;
  race.StartRace();
  CarController& car = race.car();
  PacedCar paced(race);
  for (int i = 0; i < 400; ++i) paced.Step(5);  // 8 s crawling just above 4 without gas
  EXPECT_TRUE(race.gm().IsGameStarted());
  EXPECT_FLOAT_EQ(CarState<float>(car, "_inactiveCountdown"), 5);
  for (int i = 0; i < 300 && race.gm().IsGameStarted(); ++i) paced.Step(3.5f);
  EXPECT_EQ(race.gm().gameState(), State::PAUSED) << "below 4 it counts as standing";
}

}  // namespace
}  // namespace gh::test
