// The car's companions: the chassis balances on the centre of mass the scene
// gives it, and a part broken off the car clears itself away ten seconds
// after it fell off.
#include <gtest/gtest.h>

#include <string>

#include "game/vehicle/car_probe.h"
#include "names/shared_names.h"

namespace gh::test {
namespace {

TEST(CenterOfMass, TheChassisTakesTheScenesCentreOfMassBeforeItsFirstFrame) {
  FreshStoreAndSilence();
  RaceFixture race;
  race.Frame();
  Vec2 local = Chassis(race).centerOfMass();
  // The pickup's mark, ballasted 0.65 forward and 0.9 down.
  EXPECT_FLOAT_EQ(local.x, 0.75f);
  EXPECT_FLOAT_EQ(local.y, -1.25f);
  Vec3 at = race.carObject().transform().position();
  Vec2 world = Chassis(race).worldCenterOfMass();
  EXPECT_NEAR(world.x - at.x, 0.75f, 0.02f) << "low and forward of the body's origin";
  EXPECT_NEAR(world.y - at.y, -1.25f, 0.02f);
}

TEST(CarPartDestroyable, ABrokenOffPartIsRemovedTenSecondsAfterItFirstBecameActive) {
  FreshStoreAndSilence();
  RaceFixture race;
  race.StartRace();
  SceneObject* part = race.world.FindByPath(std::string("Car/") + names::child::kSawDrop);
  ASSERT_NE(part, nullptr);
  ASSERT_FALSE(part->activeSelf()) << "carried along inactive until the defense breaks";
  race.Frames(120);
  ASSERT_NE(race.world.FindByPath(std::string("Car/") + names::child::kSawDrop), nullptr)
      << "an inactive part stays";

  part->SetActive(true);
  double t = 0;
  auto frame = [&] {
    race.car().ResetInactiveCountdown();  // keep the race running while the car stands
    race.Frame();
    t += kFrameStep;
  };
  while (t < 9.9) frame();
  EXPECT_NE(race.world.FindByPath(std::string("Car/") + names::child::kSawDrop), nullptr)
      << "still there after " << t << " s";
  while (t < 10.1) frame();
  EXPECT_EQ(race.world.FindByPath(std::string("Car/") + names::child::kSawDrop), nullptr)
      << "gone after " << t << " s";
  EXPECT_NE(race.world.FindByPath(std::string("Car/") + names::child::kIronStickDrop), nullptr)
      << "its inactive neighbour stays";
}

}  // namespace
}  // namespace gh::test
