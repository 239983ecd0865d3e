#include "platform/render/terrain_renderer.h"

#include "render_fixture.h"

namespace gh::test {
namespace {

class Terrain : public RenderFixture {
 protected:
  TerrainRenderer& AddTerrain(std::vector<Vec2> points, Vec3 position = {}) {
    SceneObject& o = world->Create("Ground");
    o.transform().SetLocalPosition(position);
    TerrainRenderer& t = o.Add<TerrainRenderer>();
    t.points = std::move(points);
    t.fillColor = {0, 1, 0, 1};
    t.outlineColor = {1, 0, 0, 1};
    t.outlineWidth = 0.5f;
    return t;
  }
  SDL_Color At(Vec2 world) {
    SDL_Point p = ScreenOf(world);
    return Pixel(p.x, p.y);
  }
};

TEST_F(Terrain, FillsBelowTheSurfaceAndOutlinesIt) {
  AddCamera(0, 0, 5, {0, 0, 1, 1});
  // Right to left, as the physics wants them; the object sits one unit down.
  AddTerrain({{20, 2}, {0, 0}, {-20, -2}}, {0, -1, 0});
  DrawFrame();
  // The surface in world space: y = x / 10 - 1.
  struct Probe {
    Vec2 at;
    SDL_Color seen;
  };
  const Probe probes[] = {
      {{-5, -1.5f}, kRed},   // on the surface: the outline
      {{-5, -2.5f}, kGreen}, // below it
      {{-5, -4.8f}, kGreen},
      {{-5, -0.5f}, kBlue},  // above it
      {{5, -0.5f}, kRed},
      {{5, 0.5f}, kBlue},
      {{5, -1.0f}, kGreen},
      {{8, -0.2f}, kRed},
  };
  for (const Probe& p : probes) {
    SCOPED_TRACE(std::to_string(p.at.x) + "," + std::to_string(p.at.y));
    EXPECT_TRUE(ColorNear(At(p.at), p.seen));
  }
}

TEST_F(Terrain, StopsAtItsBottomAndDrawsOnlyWhatTheCameraSees) {
  // A course 4820 units long, one point per unit; the camera near its end.
  std::vector<Vec2> points;
  for (int x = 4820; x >= 0; --x) points.push_back({static_cast<float>(x), 0});
  AddCamera(4810, 0, 5, {0, 0, 1, 1});
  TerrainRenderer& t = AddTerrain(points);
  t.bottom = -3;
  t.outlineWidth = 0;
  DrawFrame();
  EXPECT_TRUE(ColorNear(At({4810, -1}), kGreen));
  EXPECT_TRUE(ColorNear(At({4818.8f, -1}), kGreen));  // the right edge of the view
  EXPECT_TRUE(ColorNear(At({4801.2f, -1}), kGreen));  // the left edge
  EXPECT_TRUE(ColorNear(At({4810, 1}), kBlue));
  EXPECT_TRUE(ColorNear(At({4810, -4}), kBlue));  // below the bottom line
  EXPECT_GT(t.trianglesDrawn(), 0);
  EXPECT_LT(t.trianglesDrawn(), 60);  // about 20 units in view, 2 triangles each
}

TEST_F(Terrain, TilesItsTextureFromTheLocalOrigin) {
  // Tiles 2x2 units, red on their left half and blue on their right.
  std::string tile = WriteSplitSvg("tile", "#ff0000", "#0000ff", 64, 64);
  AddCamera(0, 0, 5, {1, 1, 1, 1});
  TerrainRenderer& t = AddTerrain({{-20, 1}, {-3, 3}, {20, 1}}, {0, -2, 0});
  t.fillSprite = {tile};
  t.fillTileSize = {2, 2};
  t.outlineWidth = 0;
  DrawFrame();
  struct Probe {
    float x;
    SDL_Color seen;
  };
  const Probe probes[] = {{0.5f, kRed}, {1.5f, kBlue}, {2.5f, kRed}, {-0.5f, kBlue}, {-1.5f, kRed}, {-6.5f, kBlue}};
  for (const Probe& p : probes) {
    SCOPED_TRACE(p.x);
    EXPECT_TRUE(ColorNear(At({p.x, -3.5f}), p.seen));
  }
  EXPECT_TRUE(ColorNear(At({0, 2.5f}), kWhite));  // still nothing above the surface
}

TEST_F(Terrain, TwoGroundsMeetingAtAPointDrawOneUnbrokenOutline) {
  // A road made of pieces: each piece's outline ends where the next one's
  // starts, and no hairline of what lies beneath may show between them, at
  // any slope or wherever the meeting point falls within a pixel.
  struct Seam {
    float leftSlope, rightSlope;
  };
  const Seam seams[] = {{0, 0}, {0.1f, 0.1f}, {-0.045f, 0.02f}, {0.3f, 0.2f}, {-0.2f, 0.05f}};
  for (int step = 0; step < 12 * 5; ++step) {
    const Seam& s = seams[step % 5];
    const float x = -0.3f + 0.01f * static_cast<float>(step / 5);  // across about two pixels
    SCOPED_TRACE("seam at " + std::to_string(x) + ", slopes " + std::to_string(s.leftSlope) + " and " +
                 std::to_string(s.rightSlope));
    world = std::make_unique<World>();
    AddCamera(0, 0, 5, {0, 0, 1, 1});
    AddTerrain({{x, 0}, {x - 20, -20 * s.leftSlope}});
    AddTerrain({{x + 20, 20 * s.rightSlope}, {x, 0}});
    DrawFrame();
    const SDL_Point seam = ScreenOf({x, 0});
    // The outline is 9 pixels thick here; its inner rows, across the seam.
    for (int dx = -3; dx <= 3; ++dx)
      for (int dy = -2; dy <= 2; ++dy) {
        SCOPED_TRACE(std::to_string(dx) + "," + std::to_string(dy));
        EXPECT_TRUE(ColorNear(Pixel(seam.x + dx, seam.y + dy), kRed));
      }
  }
}

}  // namespace
}  // namespace gh::test
