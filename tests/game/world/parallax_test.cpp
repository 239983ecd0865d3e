// Background layers move with the camera by their depth against maxZ.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/support/race_fixture.h"
#include "game/world/world_rig.h"
#include "names/shared_names.h"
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

// The camera moves at the same speed whatever the frame rate; the layers must
// too, as they do at 60 frames a second. (Eased by the frame step, the sky ran
// ahead of the camera at 18 frames a second.)
TEST(Parallaxing, LayersMoveTheSameWhateverTheFrameRate) {
  const float speed = 15;  // units per second
  const float seconds = 2;
  for (int fps : {20, 30, 60, 144}) {
    SCOPED_TRACE(fps);
    World world;
    SceneObject& camera = AddMainCamera(world, {0, 0, -10}, 10);
    SceneObject& sky = world.Create("Sky");
    sky.transform().SetPosition({0, 0, 130});
    Parallaxing& parallax = world.Create("Parallax").Add<Parallaxing>();
    parallax.smoothing = 1;
    parallax.backgrounds = {sky.handle()};
    const float step = 1.0f / static_cast<float>(fps);
    world.Frame(step);
    for (int f = 0; f < static_cast<int>(seconds * static_cast<float>(fps)); ++f) {
      MoveBy(camera, speed * step);
      world.Frame(step);
    }
    // At 60 frames a second: the camera's move x (z - maxZ) x smoothing / 60.
    EXPECT_NEAR(sky.transform().position().x, speed * seconds * 30 * 1.0f / 60, 0.01f);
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

namespace gh::test {
namespace {

TEST(Parallaxing, ALayerRemovedFromTheSceneIsSkippedAndTheOthersMoveOn) {
  World world;
  SceneObject& camera = AddMainCamera(world, {0, 0, -10}, 10);
  SceneObject& gone = world.Create("Gone");
  SceneObject& kept = world.Create("Kept");
  gone.transform().SetPosition({0, 0, 150});
  kept.transform().SetPosition({0, 0, 150});
  Parallaxing& parallax = world.Create("Parallax").Add<Parallaxing>();
  parallax.smoothing = 1000;
  parallax.backgrounds = {gone.handle(), kept.handle()};
  world.Frame(kFrame);
  world.Remove(gone);
  world.Frame(kFrame);
  MoveBy(camera, 1);
  world.Frame(kFrame);
  EXPECT_FLOAT_EQ(kept.transform().position().x, 50);
}

// The race controller removes backgrounds left far behind the car; a layer
// root that moves with the camera must never be one of them.
TEST(Parallaxing, NoLayerOfTheRaceIsTaggedAsABackgroundToRemove) {
  FreshStoreAndSilence();
  RaceFixture race;
  int layers = 0;
  race.world.ForEachObject([&](SceneObject& o) {
    if (Parallaxing* p = o.Get<Parallaxing>())
      for (ObjectHandle h : p->backgrounds) {
        ASSERT_TRUE(h);
        EXPECT_NE(h->tag(), names::tag::kBackground) << h->Path();
        ++layers;
      }
  });
  EXPECT_GT(layers, 0);
}

}  // namespace
}  // namespace gh::test
