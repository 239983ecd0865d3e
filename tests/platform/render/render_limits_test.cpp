/*
 * Pushes extreme values at the renderer at each stage where they can enter. Scene loading has to
 * refuse them with a message that names the field, the conversion to pixel sizes has to clamp
 * them, and values set on live components have to be drawn without exceeding the particle pool.
 * The last test draws very large textured quads straight through the clipping helper and looks for
 * holes.
 */
#include <algorithm>
#include <limits>
#include <string>

#include "platform/core/scene_file.h"
#include "platform/render/clipped_geometry.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/terrain_renderer.h"
#include "platform/render/texture_cache.h"
#include "render_fixture.h"
#include "support/parsed_json.h"

namespace gh::test {
namespace {

class RenderLimits : public RenderFixture {};

TEST_F(RenderLimits, ScenesWithValuesTheRendererCannotDrawAreRefusedNamingTheField) {
  struct Case {
    const char* component;
    const char* field;
  } cases[] = {
      // 2.5e38 once reached a float-to-int conversion; 1e9 made 300 frames take 11 s.
      {R"({"type": "ParticleSystem", "emissionRate": 2.5e38})", "ParticleSystem.emissionRate"},
      {R"({"type": "ParticleSystem", "emissionRate": 1e9})", "ParticleSystem.emissionRate"},
      {R"({"type": "ParticleSystem", "maxParticles": 1000000000})", "ParticleSystem.maxParticles"},
      {R"({"type": "ParticleSystem", "startSize": 1e30})", "ParticleSystem.startSize"},
      {R"({"type": "Camera", "orthographicSize": 0})", "Camera.orthographicSize"},
      {R"({"type": "TerrainRenderer", "fillTileSize": [0, 1]})", "TerrainRenderer.fillTileSize"},
      {R"({"type": "TerrainRenderer", "points": [[0, 0], [1e9, 0]]})", "TerrainRenderer.points"},
      {R"({"type": "SpriteRenderer", "size": [1e30, 1]})", "SpriteRenderer.size"},
      {R"({"type": "TextLabel", "fontSize": 1e6})", "TextLabel.fontSize"},
      // 4 GB and seconds a frame for one picture.
      {R"({"type": "ImageControl", "size": [32767, 32767]})", "ImageControl.size"},
      {R"({"type": "RectControl", "size": [100, -1]})", "RectControl.size"},
  };
  for (const Case& c : cases) {
    JsonDocument doc = ParsedJson(std::string(R"({"objects": [{"id": 1, "name": "Thing", "components": [)") +
                                  c.component + "]}]}");
    // A new world for each case, so nothing a refused scene had already built reaches the next.
    World w;
    try {
      BuildScene(w, SceneData{"level.json", std::move(doc)});
      // Reached only when nothing was thrown. An exception of another type is not caught here and
      // fails the test as well.
      ADD_FAILURE() << c.component << " was accepted";
    } catch (const SceneError& e) {
      std::string message = e.what();
      // The message has to lead an author to the spot: the scene file, the object's name, the
      // component's field and the allowed range.
      for (const char* part : {"level.json", "'Thing'", c.field, "expected a number from"})
        EXPECT_NE(message.find(part), std::string::npos) << message << "\nlacks " << part;
    }
  }
}

TEST_F(RenderLimits, PixelSizesAreWholeAndBounded) {
  // NaN has its own case because every ordered comparison with it is false, so a plain check for
  // values below zero lets it through. Small sizes round up, 0.2 to 1, so that something visible
  // never asks for an empty texture.
  struct Case {
    float px;
    int expected;
  } cases[] = {{0, 0},
               {-5, 0},
               {std::numeric_limits<float>::quiet_NaN(), 0},
               {0.2f, 1},
               {31.5f, 32},
               {1e30f, TextureCache::kMaxBucket},
               {std::numeric_limits<float>::infinity(), TextureCache::kMaxBucket}};
  for (const Case& c : cases) EXPECT_EQ(TextureCache::PixelsFor(c.px), c.expected) << c.px;
}

// Values within each field's bounds can still combine into extremes at run
// time; drawing them stays finite and takes no more than the pool and caps allow.
TEST_F(RenderLimits, ExtremesReachedAtRunTimeAreDrawnWithinBounds) {
  // 0.02 units of height on 180 pixels make 9000 pixels per unit.
  AddCamera(0, 0, 0.01f);
  SceneObject& giant = world->Create("Giant");
  giant.transform().SetLocalScale({1000, 1000, 1});
  SceneObject& sprite = world->Create("Sprite", &giant);
  sprite.Add<SpriteRenderer>().sprite = {WriteSvg("red", "#ff0000")};
  // Scaled by its parent the side is 1e4 * 1000 = 1e7 units, or 9e10 pixels, far beyond what an
  // int holds.
  sprite.Get<SpriteRenderer>()->size = {1e4f, 1e4f};
  SceneObject& ground = world->Create("Ground", &giant);
  TerrainRenderer& terrain = ground.Add<TerrainRenderer>();
  terrain.points = {{-1e5f, 0}, {1e5f, 1e3f}};
  terrain.fillSprite = {WriteSvg("dirt", "#884422")};
  // The outline is 2e5 units wide before scaling, so tiles of 0.01 would make 2e7 across; covering
  // it tile by tile would not finish in reasonable time.
  terrain.fillTileSize = {0.01f, 0.01f};
  ParticleSystem& sparks = world->Create("Sparks").Add<ParticleSystem>();
  sparks.startSize = 1000;
  sparks.growth = 100;
  sparks.maxParticles = 20;
  // Set on the live component, since loading a scene refuses this value. One frame's share, about
  // 4e36 particles, does not fit an int either.
  sparks.SetEmissionRate(2.5e38f);
  for (int i = 0; i < 5; ++i) DrawFrame();
  EXPECT_LE(sparks.particleCount(), sparks.maxParticles);
  sparks.SetEmissionRate(std::numeric_limits<float>::infinity());
  // Adding this to a pool that already holds particles would overflow an int, so the request has
  // to be limited before any sum is made.
  sparks.Emit(std::numeric_limits<int>::max());
  DrawFrame();
  EXPECT_LE(sparks.particleCount(), sparks.maxParticles);
}

// The software renderer's textured triangles overflow once a triangle's
// box times its texture's side is large: a sprite of 80 by 120 units in view
// crashed every headless screenshot. Each of these once did.
TEST_F(RenderLimits, LargeTexturedTrianglesAreDrawnWhole) {
  // The clamps on the sampled pixels below, 1279 and 719, belong to this size and change with it.
  UseCanvas(1280, 720);
  struct Case {
    int textureW, textureH;
    SDL_FPoint from, to;  // the quad's corners
  } cases[] = {
      {1024, 1024, {0, 0}, {1024, 600}},
      {4096, 16, {0, 0}, {1280, 720}},
      {16, 4096, {100, 50}, {1200, 700}},
      {2730, 4096, {-935, -2250}, {2665, 3150}},  // the sprite, partly beyond the output
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.textureW) + "x" + std::to_string(c.textureH));
    SDL_Renderer* r = canvas->renderer();
    // Made as a render target so that a clear can fill it with red, without uploading pixels.
    SDL_Texture* texture =
        SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, c.textureW, c.textureH);
    ASSERT_NE(texture, nullptr) << SDL_GetError();
    SDL_SetRenderTarget(r, texture);
    SDL_SetRenderDrawColor(r, 255, 0, 0, 255);
    SDL_RenderClear(r);
    // Drawing goes back to the canvas, which is cleared to black so that an undrawn part cannot
    // pass for red.
    SDL_SetRenderTarget(r, nullptr);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    const SDL_Color white{255, 255, 255, 255};
    const SDL_Vertex quad[4] = {{c.from, white, {0, 0}},
                                {{c.to.x, c.from.y}, white, {1, 0}},
                                {c.to, white, {1, 1}},
                                {{c.from.x, c.to.y}, white, {0, 1}}};
    // Two triangles share the diagonal from the first corner to the third.
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    RenderGeometryClipped(r, texture, quad, 4, indices, 6);
    // The quad's centre, held inside the output. For the last case it is (865, 450).
    const int midX = static_cast<int>(std::clamp((c.from.x + c.to.x) / 2, 0.0f, 1279.0f));
    const int midY = static_cast<int>(std::clamp((c.from.y + c.to.y) / 2, 0.0f, 719.0f));
    EXPECT_TRUE(ColorNear(Pixel(midX, midY), kRed));
    // The centre lies on the shared diagonal, so this second pixel, near the left edge, tests the
    // lower left triangle on its own. A quad that starts off screen is sampled at column 0.
    EXPECT_TRUE(ColorNear(Pixel(std::max(0, static_cast<int>(c.from.x) + 2), 360), kRed));
    SDL_DestroyTexture(texture);
  }
}

}  // namespace
}  // namespace gh::test
