// What the player feels of a race: a hard knock in play is a crash pulse
// (the drop onto the start line and driving over the flat are not), and
// crossing the end of the course is one finish pulse.
#include <gtest/gtest.h>

#include <functional>

#include "game/vehicle/car_probe.h"
#include "names/shared_names.h"
#include "platform/input/haptics.h"

namespace gh::test {
namespace {

int Sent(RaceFixture& race, HapticKind kind) { return race.world.System<Haptics>().sent(kind); }

void Lift(RaceFixture& race, float up, float rotation) {
  Transform& t = race.carObject().transform();
  const Vec3 p = t.position();
  t.SetPosition({p.x, p.y + up, p.z});
  t.SetRotation(rotation);
}

TEST(RacePulses, AHardKnockInPlayIsACrashAndGentleDrivingIsNot) {
  struct Case {
    const char* what;
    std::function<void(RaceFixture&)> act;  // after the countdown
    bool crash;
  };
  const Case cases[] = {
      {"only the drop onto the start line, in the countdown", [](RaceFixture&) {}, false},
      {"two seconds of gas over the flat start",
       [](RaceFixture& race) {
         race.Press(names::tag::kGasButton);
         race.Frames(120);
       },
       false},
      {"dropped onto its roof from six metres",
       [](RaceFixture& race) {
         Lift(race, 6, 180);
         race.Frames(120);
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FreshStoreAndSilence();
    RaceFixture race;
    Lift(race, 1.5f, 0);
    race.StartRace();
    c.act(race);
    EXPECT_EQ(Sent(race, HapticKind::Crash) > 0, c.crash);
    EXPECT_EQ(Sent(race, HapticKind::Finish), 0);
  }
}

TEST(RacePulses, CrossingTheEndOfTheCourseIsOneFinishPulse) {
  FreshStoreAndSilence();
  RaceFixture race;
  race.StartRace();
  race.gm().maxDistance = static_cast<int32_t>(race.carObject().transform().position().x) + 3;
  race.Press(names::tag::kGasButton);
  ASSERT_TRUE(race.RunUntil([&] { return race.car().isFinished(); }, 10));
  EXPECT_EQ(Sent(race, HapticKind::Finish), 1);
  race.Frames(120);  // past the end, coming to rest, the results
  EXPECT_EQ(Sent(race, HapticKind::Finish), 1) << "once";
}

}  // namespace
}  // namespace gh::test
