// The smoke effect keeps the offset it had from the object tagged
// "SmokeSource" before its first frame.
#include "world/white_smoke.h"

#include <gtest/gtest.h>

#include "game/world/world_rig.h"
#include "names/shared_names.h"

namespace gh::test {
namespace {

TEST(WhiteSmoke, KeepsItsFirstOffsetFromTheSourceAndSitsAtDepthZero) {
  World world;
  SceneObject& source = AddTagged(world, "MistAnchor", names::tag::kSmokeSource, {5, 3, 7});
  SceneObject& smoke = world.Create("GraveMist");
  smoke.transform().SetPosition({8, 1, 4});
  smoke.Add<WhiteSmoke>();
  // The offset is (8 - 5, 1 - 3) = (3, -2), so the first frame leaves x and y alone and only z
  // changes, from 4 to 0.
  world.Frame(kFrame);
  Vec3 p = smoke.transform().position();
  EXPECT_FLOAT_EQ(p.x, 8);
  EXPECT_FLOAT_EQ(p.y, 1);
  EXPECT_FLOAT_EQ(p.z, 0);

  // The kept offset gives 20 + 3 = 23 and 10 - 2 = 8. The source's own z of -3 has no effect.
  source.transform().SetPosition({20, 10, -3});
  world.Frame(kFrame);
  p = smoke.transform().position();
  EXPECT_FLOAT_EQ(p.x, 23);
  EXPECT_FLOAT_EQ(p.y, 8);
  EXPECT_FLOAT_EQ(p.z, 0);
}

// Without a source even the depth is left alone: z stays 4 and is not set to 0 as in the test
// above.
TEST(WhiteSmoke, WithoutASourceBeforeItsFirstFrameItStaysWhereItIs) {
  World world;
  SceneObject& smoke = world.Create("GraveMist");
  smoke.transform().SetPosition({8, 1, 4});
  smoke.Add<WhiteSmoke>();
  world.Frame(kFrame);
  AddTagged(world, "MistAnchor", names::tag::kSmokeSource, {-40, 2, 0});  // too late: looked up once
  for (int i = 0; i < 5; ++i) world.Frame(kFrame);
  Vec3 p = smoke.transform().position();
  EXPECT_FLOAT_EQ(p.x, 8);
  EXPECT_FLOAT_EQ(p.y, 1);
  EXPECT_FLOAT_EQ(p.z, 4);
}

}  // namespace
}  // namespace gh::test
