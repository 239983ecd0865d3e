// Background tiles copy themselves to the side the view approaches, once per
// side, and each copy tiles on away from the tile it came from.
#include "world/tiling.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "game/world/world_rig.h"
#include "names/shared_names.h"
#include "platform/render/render_system.h"
#include "platform/render/sprite_renderer.h"

namespace gh::test {
namespace {

// The picture is 16:9 whatever the window's shape, so an orthographic size of
// 5.625 gives a half view width of 10, also in a 4:3 window of 1024 x 768
// (whose pixels would give 7.5). The tile's sprite is 20 wide and the tile
// scaled by 3, so copies are 60 apart; from a tile at x 0 the right edge
// point is 30 - 10 = 20, the left one -20.
struct TilingRig {
  World world;
  SceneObject& camera = AddMainCamera(world, {0, 0, -10}, 5.625f);
  SceneObject& parent = world.Create("Sky");
  SceneObject& tile = AddTagged(world, "SkyTile", names::tag::kBackground, {0, 4, 160}, &parent);
  Tiling& tiling = tile.Add<Tiling>();

  explicit TilingRig(int offsetX = 2, bool reverseScale = false) {
    world.System<RenderSystem>().SetOutputSize(1024, 768);
    tile.transform().SetLocalScale({3, 3, 1});
    tile.Add<SpriteRenderer>().size = {20, 10};
    tiling.offsetX = offsetX;
    tiling.reverseScale = reverseScale;
    world.Frame(kFrame);
  }
  void CameraTo(float x) {
    camera.transform().SetPosition({x, 0, -10});
    world.Frame(kFrame);
  }
  std::vector<float> TileXs() {
    std::vector<float> xs;
    for (SceneObject* o : AllTagged(world, names::tag::kBackground))
      xs.push_back(o->transform().position().x);
    std::sort(xs.begin(), xs.end());
    return xs;
  }
  SceneObject* TileAt(float x) {
    for (SceneObject* o : AllTagged(world, names::tag::kBackground))
      if (std::abs(o->transform().position().x - x) < 1e-3f) return o;
    return nullptr;
  }
};

TEST(Tiling, ACopyIsMadeOffsetXBeforeTheEdgePointComesIntoView) {
  // The copy to the right comes at camera x >= 20 - offsetX; a negative margin delays it.
  for (int offsetX : {2, 0, -3}) {
    SCOPED_TRACE(offsetX);
    TilingRig rig(offsetX);
    const float threshold = 20.0f - static_cast<float>(offsetX);
    rig.CameraTo(threshold - 0.01f);
    EXPECT_EQ(rig.TileXs().size(), 1u);
    rig.CameraTo(threshold);
    EXPECT_EQ(rig.TileXs(), (std::vector<float>{0, 60}));
  }
}

TEST(Tiling, TheCopyKeepsTheTilesPlaceInTheHierarchyAndTilesOnAwayFromIt) {
  TilingRig rig;
  rig.CameraTo(18);
  SceneObject* right = rig.TileAt(60);
  ASSERT_NE(right, nullptr);
  EXPECT_EQ(right->parent(), &rig.parent);
  EXPECT_FLOAT_EQ(right->transform().position().y, 4);
  EXPECT_FLOAT_EQ(right->transform().position().z, 160);
  EXPECT_FLOAT_EQ(right->transform().localScale().x, 3) << "not mirrored without reverseScale";
  EXPECT_TRUE(right->Get<Tiling>()->hasALeftBuddy);
  EXPECT_FALSE(right->Get<Tiling>()->hasARightBuddy);
  EXPECT_TRUE(rig.tiling.hasARightBuddy);

  // The copy's right edge point is 80; at 78 it adds the third tile, and it
  // does not copy back over the tile it came from.
  rig.CameraTo(77.9f);
  EXPECT_EQ(rig.TileXs(), (std::vector<float>{0, 60}));
  rig.CameraTo(78);
  EXPECT_EQ(rig.TileXs(), (std::vector<float>{0, 60, 120}));
  rig.CameraTo(61);
  EXPECT_EQ(rig.TileXs(), (std::vector<float>{0, 60, 120}));
}

TEST(Tiling, ATileWithARightCopyStillCopiesToTheLeftAndThenStops) {
  TilingRig rig;
  rig.CameraTo(18);
  rig.CameraTo(-17.9f);
  EXPECT_EQ(rig.TileXs(), (std::vector<float>{0, 60}));
  rig.CameraTo(-18);
  EXPECT_EQ(rig.TileXs(), (std::vector<float>{-60, 0, 60}));
  EXPECT_TRUE(rig.tiling.hasALeftBuddy && rig.tiling.hasARightBuddy);
  EXPECT_TRUE(rig.TileAt(-60)->Get<Tiling>()->hasARightBuddy);
  for (float x : {18.0f, -18.0f, 0.0f, 18.0f}) rig.CameraTo(x);
  EXPECT_EQ(rig.TileXs(), (std::vector<float>{-60, 0, 60}));
}

TEST(Tiling, WithReverseScaleNeighbouringTilesAlternateBetweenMirroredAndPlain) {
  TilingRig rig(2, true);
  rig.CameraTo(18);
  rig.CameraTo(78);
  rig.CameraTo(138);
  ASSERT_EQ(rig.TileXs(), (std::vector<float>{0, 60, 120, 180}));
  EXPECT_FLOAT_EQ(rig.TileAt(60)->transform().localScale().x, -3);
  EXPECT_FLOAT_EQ(rig.TileAt(120)->transform().localScale().x, 3);
  EXPECT_FLOAT_EQ(rig.TileAt(180)->transform().localScale().x, -3);
  EXPECT_FLOAT_EQ(rig.TileAt(60)->transform().localScale().y, 3) << "only x is mirrored";
  rig.CameraTo(-18);
  EXPECT_FLOAT_EQ(rig.TileAt(-60)->transform().localScale().x, -3);
}

}  // namespace
}  // namespace gh::test
