// Background layers move with the camera by their depth against maxZ.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/world/world_rig.h"
#include "world/parallaxing.h"

namespace gh::test {
namespace {

TEST(Parallaxing, EachLayerFollowsTheCamerasMoveByItsDepthAndTheEasing) {
  struct Case {
    float smoothing;
    float t;  // the share of the parallax applied per frame of 1/60 s
  };
  for (Case c : {Case{1, kFrame}, Case{30, 0.5f}, Case{1000, 1}, Case{0, 0}}) {
    SCOPED_TRACE(c.smoothing);
    World world;
    SceneObject& camera = AddMainCamera(world, {0, 2, -10}, 10);
    const float depths[] = {100, 101, 150, 90};  // at, just behind, far behind, in front of maxZ
    SceneObject* layers[4];
    Parallaxing& parallax = world.Create("Parallax").Add<Parallaxing>();
    parallax.smoothing = c.smoothing;
    for (int i = 0; i < 4; ++i) {
      layers[i] = &world.Create("Layer");
      layers[i]->transform().SetPosition({5, 3, depths[i]});
      parallax.backgrounds.push_back(layers[i]->handle());
    }
    world.Frame(kFrame);  // records the camera's place; nothing moves yet
    for (SceneObject* layer : layers) EXPECT_FLOAT_EQ(layer->transform().position().x, 5);

    const int frames = 6;
    for (int f = 0; f < frames; ++f) {
      MoveBy(camera, 3);
      world.Frame(kFrame);
    }
    world.Frame(kFrame);  // a frame without a camera move moves nothing
    for (int i = 0; i < 4; ++i) {
      Vec3 p = layers[i]->transform().position();
      float expected = 5 + frames * 3 * (depths[i] - 100) * c.t;
      EXPECT_NEAR(p.x, expected, 1e-3f * std::max(1.0f, std::abs(expected))) << "layer at z " << depths[i];
      EXPECT_FLOAT_EQ(p.y, 3);
      EXPECT_FLOAT_EQ(p.z, depths[i]);
    }
  }
}

TEST(Parallaxing, ALayerOneDeeperThanMaxZMovesExactlyWithTheCameraOnceTheEasingIsFull) {
  World world;
  SceneObject& camera = AddMainCamera(world, {0, 0, -10}, 10);
  SceneObject& layer = world.Create("Layer");
  layer.transform().SetPosition({0, 0, 41});
  Parallaxing& parallax = world.Create("Parallax").Add<Parallaxing>();
  parallax.maxZ = 40;
  parallax.smoothing = 120;
  parallax.backgrounds = {layer.handle()};
  world.Frame(kFrame);
  for (float dx : {2.5f, -7.0f, 0.0f, 11.0f}) {
    MoveBy(camera, dx);
    world.Frame(kFrame);
    EXPECT_FLOAT_EQ(layer.transform().position().x - camera.transform().position().x, 0);
  }
}

}  // namespace
}  // namespace gh::test
