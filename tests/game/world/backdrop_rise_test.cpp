// The backdrop rises and falls by its share of the camera's climb, while the
// parallax on the same layer keeps moving it sideways.
#include "world/backdrop_rise.h"

#include <gtest/gtest.h>

#include "game/world/world_rig.h"
#include "world/parallaxing.h"

namespace gh::test {
namespace {

TEST(BackdropRise, FollowsItsShareOfTheCamerasRiseAndLeavesTheParallaxAlone) {
  for (float share : {1.0f, 0.85f, 0.0f}) {
    SCOPED_TRACE(share);
    World world;
    SceneObject& camera = AddMainCamera(world, {0, 4, -10}, 10);
    SceneObject& layer = world.Create("FarHills");
    layer.transform().SetPosition({0, 1, 101});
    layer.Add<BackdropRise>().share = share;
    Parallaxing& parallax = world.Create("Parallax").Add<Parallaxing>();
    parallax.smoothing = 1000;  // the whole parallax every frame
    parallax.backgrounds.push_back(layer.handle());
    world.Frame(kFrame);

    MoveBy(camera, 2, 10);  // over a crest
    world.Frame(kFrame);
    EXPECT_NEAR(layer.transform().position().y, 1 + 10 * share, 1e-4f);
    EXPECT_NEAR(layer.transform().position().x, 2, 1e-4f) << "one deeper than maxZ: with the camera";

    MoveBy(camera, 2, -25);  // down into a ravine
    world.Frame(kFrame);
    EXPECT_NEAR(layer.transform().position().y, 1 - 15 * share, 1e-4f);
    EXPECT_NEAR(layer.transform().position().x, 4, 1e-4f);
    EXPECT_FLOAT_EQ(layer.transform().position().z, 101);
  }
}

}  // namespace
}  // namespace gh::test
