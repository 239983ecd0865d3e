// The garage's display car comes to rest and stays there, braked, also
// after a wheel set is bought: an idle garage then neither simulates nor
// draws it again.
#include <gtest/gtest.h>

#include <optional>

#include "game/garage/garage_fixture.h"
#include "game/support/race_fixture.h"
#include "garage/garage_manager.h"
#include "garage/shared_prefs.h"
#include "platform/physics/physics_world.h"
#include "vehicle/car_controller.h"

namespace gh::test {
namespace {

TEST(GarageRest, TheDisplayCarFallsAsleepBrakedAndDoesSoAgainOnNewWheels) {
  FreshStoreAndSilence();
  SharedPrefs::SetCash(10000);
  std::optional<GarageFixture> fixture;
  fixture.emplace();
  GarageFixture& g = *fixture;
  PhysicsWorld& physics = g.world.System<PhysicsWorld>();
  g.RunSeconds(3);
  ASSERT_NE(g.car(), nullptr);
  EXPECT_TRUE(g.car()->Braked());
  EXPECT_EQ(physics.awakeBodyCount(), 0u);
  const Vec3 before = g.car()->transform().position();
  g.Click(CardPath(3));  // the wheel card
  g.Click(kBuyButton);
  g.Frame();
  EXPECT_TRUE(g.car()->Braked()) << "the new wheels are braked too";
  g.RunSeconds(3);
  EXPECT_EQ(physics.awakeBodyCount(), 0u);
  EXPECT_NEAR(g.car()->transform().position().x, before.x, 0.01f) << "braked, it does not roll away";
}

}  // namespace
}  // namespace gh::test
