// How much the engine's drawing costs on top of SDL's software renderer: one
// 1280x720 frame of a race-like scene built in code (a terrain, 100 sprites of
// which 3 are backdrops covering the view, 300 live particles, 20 text
// labels) drawn by RenderSystem, against a bare SDL loop that draws the same
// textures, quads and terrain triangles from arrays made once. Prints both
// per-frame times and their ratio; the engine aims at 1.5 or less. The two
// pictures are compared too, so both sides are known to draw the same.
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench_report.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/color_bytes.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_system.h"
#include "platform/render/software_canvas.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/terrain_mesh.h"
#include "platform/render/terrain_renderer.h"
#include "platform/render/texture_cache.h"
#include "platform/ui/canvas.h"
#include "platform/ui/font_library.h"
#include "platform/ui/text_label.h"

namespace gh {
namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr int kSprites = 100;
constexpr int kParticlesEach = 100;  // per emitter, three emitters
constexpr int kLabels = 20;
constexpr Vec2 kCamera{0, 3};
constexpr float kCameraHalfHeight = 10;
constexpr float kPixelsPerUnit = kHeight / (2 * kCameraHalfHeight);
constexpr Color kSky{0.08f, 0.07f, 0.14f, 1};

// ---- The scene as plain data, shared by both sides ----

struct SpritePlacement {
  const char* sprite;
  Vec2 position, size;
  float rotation;
  int order;
};

struct LabelPlacement {
  std::string text;
  Vec2 position;  // canvas pixels from the centre, y up
  float fontSize;
};

struct EmitterPlacement {
  Vec2 position;
};

const char* const kTerrainTile = "sprites/ground_tile.svg";
const char* const kSmoke = "sprites/smoke.svg";
constexpr float kTerrainBottom = -60, kTileSize = 8, kOutlineWidth = 0.35f;
constexpr Color kTerrainFill{0.16f, 0.11f, 0.18f, 1}, kTerrainOutline{0.37f, 0.56f, 0.23f, 1};
constexpr float kParticleSize = 0.6f;
constexpr Color kParticleColor{0.85f, 0.85f, 0.88f, 0.5f};

float SurfaceY(float x) { return 1.5f * std::sin(x * 0.21f) + 0.4f * std::sin(x * 0.9f); }

// Right to left, as the courses list them; one point per metre.
std::vector<Vec2> TerrainPoints() {
  std::vector<Vec2> points;
  for (int i = 100; i >= -100; --i)
    points.push_back({static_cast<float>(i), SurfaceY(static_cast<float>(i))});
  return points;
}

std::vector<SpritePlacement> Sprites() {
  // Three parallax layers behind everything, as a race has.
  std::vector<SpritePlacement> s = {
      {"sprites/bg_sky.svg", {0, 3}, {36, 20}, 0, -12},
      {"sprites/bg_far.svg", {0, 2}, {36, 10}, 0, -11},
      {"sprites/bg_near.svg", {0, 0}, {36, 6}, 0, -10},
  };
  const char* props[] = {"sprites/crate.svg", "sprites/tombstone.svg", "sprites/zombie.svg",
                         "sprites/wheel_1.svg", "sprites/saw.svg"};
  for (int i = 0; static_cast<int>(s.size()) < kSprites; ++i) {
    float x = -16 + static_cast<float>(i % 17) * 2.0f;
    float y = SurfaceY(x) + 1 + static_cast<float>(i / 17) * 1.8f;
    float side = 1.2f + static_cast<float>(i % 3) * 0.4f;
    // A quarter turned, as wheels, parts and the tilting car are.
    float rotation = i % 4 == 0 ? 10.0f + 15.0f * static_cast<float>(i % 7) : 0;
    s.push_back({props[i % 5], {x, y}, {side, side}, rotation, 1 + i % 3});
  }
  return s;
}

std::vector<LabelPlacement> Labels() {
  const char* texts[] = {"Distance 1234 m", "$ 25 000", "100", "Out of fuel", "Zombies 17"};
  std::vector<LabelPlacement> labels;
  for (int i = 0; i < kLabels; ++i)
    labels.push_back({texts[i % 5] + std::string(i % 2 ? "" : " !"),
                      {-480.0f + static_cast<float>(i % 4) * 320, 300.0f - static_cast<float>(i / 4) * 130},
                      28.0f + static_cast<float>(i % 3) * 6});
  return labels;
}

std::vector<EmitterPlacement> Emitters() { return {{{-8, 2}}, {{0, 4}}, {{8, 2}}}; }

SDL_FPoint ToScreen(Vec2 world) {
  return {kWidth * 0.5f + (world.x - kCamera.x) * kPixelsPerUnit,
          kHeight * 0.5f - (world.y - kCamera.y) * kPixelsPerUnit};
}

// ---- The engine side: objects and components, drawn by RenderSystem ----

struct EngineScene {
  SoftwareCanvas canvas{kWidth, kHeight};  // outlives the world's textures
  World world;
  TerrainRenderer* terrain = nullptr;
  std::vector<ParticleSystem*> emitters;

  EngineScene() {
    SceneObject& camera = world.Create("Main Camera");
    camera.transform().SetLocalPosition({kCamera.x, kCamera.y, -10});
    Camera& c = camera.Add<Camera>();
    c.orthographicSize = kCameraHalfHeight;
    c.backgroundColor = kSky;

    terrain = &world.Create("Ground").Add<TerrainRenderer>();
    terrain->points = TerrainPoints();
    terrain->bottom = kTerrainBottom;
    terrain->fillColor = kTerrainFill;
    terrain->fillSprite = {kTerrainTile};
    terrain->fillTileSize = {kTileSize, kTileSize};
    terrain->outlineColor = kTerrainOutline;
    terrain->outlineWidth = kOutlineWidth;

    for (const SpritePlacement& place : Sprites()) {
      SceneObject& o = world.Create("Prop");
      o.transform().SetLocalPosition({place.position.x, place.position.y, 0});
      o.transform().SetLocalRotation(place.rotation);
      SpriteRenderer& sprite = o.Add<SpriteRenderer>();
      sprite.sprite = {place.sprite};
      sprite.size = place.size;
      sprite.SetSortingOrder(place.order);
    }

    for (const EmitterPlacement& place : Emitters()) {
      SceneObject& o = world.Create("Smoke");
      o.transform().SetLocalPosition({place.position.x, place.position.y, 0});
      ParticleSystem& p = o.Add<ParticleSystem>();
      p.emissionRate = 0;
      p.startColor = kParticleColor;
      p.startSize = kParticleSize;
      p.startLifetime = 1000;  // they stay for the whole run
      p.startSpeed = 2;
      p.spread = 360;
      p.maxParticles = kParticlesEach;
      p.sprite = {kSmoke};
      p.growth = 1;
      p.SetSortingOrder(6);
      emitters.push_back(&p);
    }

    SceneObject& canvasObject = world.Create("Canvas");
    canvasObject.Add<Canvas>();
    for (const LabelPlacement& place : Labels()) {
      SceneObject& o = world.Create("Label", &canvasObject);
      o.transform().SetLocalPosition({place.position.x, place.position.y, 0});
      TextLabel& label = o.Add<TextLabel>();
      label.size = {300, 60};
      label.fontSize = place.fontSize;
      label.SetText(place.text);
    }

    world.AttachPending();
    // Puffs at a tenth of a second apart spread the particles out.
    for (int k = 0; k < 10; ++k) {
      for (ParticleSystem* p : emitters) p->Emit(kParticlesEach / 10);
      world.Frame(0.1f);
    }
  }

  void Draw() {
    world.System<RenderSystem>().Render(canvas.renderer(), kWidth, kHeight);
    SDL_RenderFlush(canvas.renderer());
  }
  int liveParticles() const {
    int n = 0;
    for (ParticleSystem* p : emitters) n += p->particleCount();
    return n;
  }
};

// ---- The bare side: SDL calls over arrays ----

struct BareScene {
  struct Quad {
    SDL_Texture* texture;
    SDL_FRect dest;
    double angle;  // screen degrees, clockwise
  };
  struct Dot {
    Vec2 position;
    float size;
    SDL_Color color;
  };
  struct Emitter {
    SDL_Texture* texture;
    std::vector<Dot> dots;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
  };
  struct Label {
    SDL_Texture* texture;
    SDL_Rect dest;
  };

  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  // Only for making the textures, once, at the sizes the engine picks.
  std::unique_ptr<TextureCache> textures = std::make_unique<TextureCache>(renderer);
  FontLibrary fonts;
  std::vector<Quad> backdrops, props;
  MeshBuffers fill, tiles, outline;
  SDL_Texture* tileTexture = nullptr;
  std::vector<Emitter> emitters;
  std::vector<Label> labels;

  explicit BareScene(const EngineScene& engine) {
    for (const SpritePlacement& place : Sprites()) {
      const float w = place.size.x * kPixelsPerUnit, h = place.size.y * kPixelsPerUnit;
      SDL_Texture* t =
          textures->Get({place.sprite}, static_cast<int>(std::ceil(w)), static_cast<int>(std::ceil(h)));
      // Sampled between pixels where drawn turned, as the engine does.
      if (place.rotation != 0) SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
      const SDL_FPoint c = ToScreen(place.position);
      (place.order < 0 ? backdrops : props)
          .push_back({t, {c.x - w * 0.5f, c.y - h * 0.5f, w, h}, -place.rotation});
    }
    MakeTerrain();
    for (const ParticleSystem* p : engine.emitters) {
      Emitter e;
      const int px = static_cast<int>(std::ceil(kParticleSize * kPixelsPerUnit));
      e.texture = textures->Get({kSmoke}, px, px);
      for (int i = 0; i < p->particleCount(); ++i) {
        const ParticleSystem::Particle& q = p->particles()[i];
        Color c = q.color;
        c.a *= 1 - q.age / q.lifetime;
        e.dots.push_back({q.position, q.size, ToSdlColor(c)});
      }
      for (int i = 0; i < static_cast<int>(e.dots.size()); ++i)
        for (int k : {0, 1, 2, 0, 2, 3}) e.indices.push_back(4 * i + k);
      e.vertices.reserve(e.dots.size() * 4);
      emitters.push_back(std::move(e));
    }
    for (const LabelPlacement& place : Labels()) {
      TTF_Font* font = fonts.Get(static_cast<int>(place.fontSize), false);
      SDL_Surface* s =
          font ? TTF_RenderUTF8_Blended(font, place.text.c_str(), {255, 255, 255, 255}) : nullptr;
      if (!s) continue;
      SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, s);
      SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
      const int x = static_cast<int>(std::lround(kWidth * 0.5f + place.position.x - s->w * 0.5f));
      const int y = static_cast<int>(std::lround(kHeight * 0.5f - place.position.y - s->h * 0.5f));
      labels.push_back({t, {x, y, s->w, s->h}});
      SDL_FreeSurface(s);
    }
  }
  ~BareScene() {
    for (Label& l : labels) SDL_DestroyTexture(l.texture);
    textures.reset();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  BareScene(const BareScene&) = delete;
  BareScene& operator=(const BareScene&) = delete;

  // The terrain's triangles in view, made once with the same mesh code.
  void MakeTerrain() {
    std::vector<Vec2> points = TerrainPoints();
    std::reverse(points.begin(), points.end());
    const float halfWidth = kCameraHalfHeight * kWidth / kHeight;
    auto byX = [](Vec2 p, float x) { return p.x < x; };
    size_t first =
        std::lower_bound(points.begin(), points.end(), kCamera.x - halfWidth, byX) - points.begin();
    size_t last = std::lower_bound(points.begin(), points.end(), kCamera.x + halfWidth, byX) - points.begin();
    first = first >= 2 ? first - 2 : 0;
    last = std::min(last + 2, points.size() - 1);
    const SurfaceSpan span{points.data() + first, last - first + 1, kTerrainBottom};
    const SDL_FPoint origin = ToScreen({0, 0});
    Affine toScreen;
    toScreen.a = kPixelsPerUnit;
    toScreen.d = -kPixelsPerUnit;
    toScreen.tx = origin.x;
    toScreen.ty = origin.y;
    AppendFill(fill, span, toScreen, ToSdlColor(kTerrainFill));
    AppendTiles(tiles, span, {kTileSize, kTileSize}, toScreen);
    AppendOutline(outline, span, toScreen, kOutlineWidth * kPixelsPerUnit, ToSdlColor(kTerrainOutline));
    const int tilePx = static_cast<int>(std::ceil(kTileSize * kPixelsPerUnit));
    tileTexture = textures->Get({kTerrainTile}, tilePx, tilePx);
  }
  int terrainTriangles() const {
    return static_cast<int>((fill.indices.size() + tiles.indices.size() + outline.indices.size()) / 3);
  }

  void DrawMesh(const MeshBuffers& m, SDL_Texture* texture) {
    SDL_RenderGeometry(renderer, texture, m.vertices.data(), static_cast<int>(m.vertices.size()),
                       m.indices.data(), static_cast<int>(m.indices.size()));
  }
  void DrawQuads(const std::vector<Quad>& quads) {
    for (const Quad& q : quads)
      if (q.angle == 0)
        SDL_RenderCopyF(renderer, q.texture, nullptr, &q.dest);
      else
        SDL_RenderCopyExF(renderer, q.texture, nullptr, &q.dest, q.angle, nullptr, SDL_FLIP_NONE);
  }

  void Draw() {
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    const SDL_Color sky = ToSdlColor(kSky);
    SDL_SetRenderDrawColor(renderer, sky.r, sky.g, sky.b, 255);
    SDL_RenderFillRect(renderer, nullptr);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    DrawQuads(backdrops);
    DrawMesh(fill, nullptr);
    DrawMesh(tiles, tileTexture);
    DrawMesh(outline, nullptr);
    DrawQuads(props);
    for (Emitter& e : emitters) {
      e.vertices.clear();
      for (const Dot& d : e.dots) {
        const SDL_FPoint c = ToScreen(d.position);
        const float h = d.size * kPixelsPerUnit * 0.5f;
        e.vertices.push_back({{c.x - h, c.y - h}, d.color, {0, 0}});
        e.vertices.push_back({{c.x + h, c.y - h}, d.color, {1, 0}});
        e.vertices.push_back({{c.x + h, c.y + h}, d.color, {1, 1}});
        e.vertices.push_back({{c.x - h, c.y + h}, d.color, {0, 1}});
      }
      SDL_RenderGeometry(renderer, e.texture, e.vertices.data(), static_cast<int>(e.vertices.size()),
                         e.indices.data(), static_cast<int>(e.indices.size()));
    }
    for (const Label& l : labels) SDL_RenderCopy(renderer, l.texture, nullptr, &l.dest);
    SDL_RenderFlush(renderer);
  }
};

template <class Scene>
double TimeFrames(Scene& scene, int frames) {
  const auto start = BenchClock::now();
  for (int f = 0; f < frames; ++f) scene.Draw();
  return SecondsSince(start) / frames;
}

// The share of pixels whose colour differs by more than a rounding step.
double DifferingShare(SDL_Surface* a, SDL_Surface* b) {
  long long differing = 0;
  for (int y = 0; y < kHeight; ++y) {
    const auto* rowA = static_cast<const Uint8*>(a->pixels) + y * a->pitch;
    const auto* rowB = static_cast<const Uint8*>(b->pixels) + y * b->pitch;
    for (int x = 0; x < kWidth * 4; x += 4) {
      int worst = 0;
      for (int k = 0; k < 3; ++k) worst = std::max(worst, std::abs(rowA[x + k] - rowB[x + k]));
      differing += worst > 8;
    }
  }
  return static_cast<double>(differing) / (static_cast<double>(kWidth) * kHeight);
}

}  // namespace
}  // namespace gh

int main(int argc, char** argv) {
  using namespace gh;
  const int frames = IntArg(argc, argv, 1, 60);
  const int rounds = IntArg(argc, argv, 2, 5);
  const char* picture = argc > 3 ? argv[3] : nullptr;  // a PNG of the engine's frame, to look at
  if (frames <= 0 || rounds <= 0)
    return UsageError("render_frame_bench [frames > 0] [rounds > 0] [picture.png]");
  EngineScene engine;
  if (!engine.canvas.ok()) {
    std::fprintf(stderr, "render_frame_bench: no software renderer: %s\n", SDL_GetError());
    return 1;
  }
  BareScene bare(engine);
  // Warm up: sprites rasterised, labels rendered, caches filled.
  for (int i = 0; i < 3; ++i) {
    engine.Draw();
    bare.Draw();
  }
  // The fastest of several rounds of each, alternating, to keep out noise.
  double engineBest = 1e9, bareBest = 1e9;
  for (int r = 0; r < rounds; ++r) {
    engineBest = std::min(engineBest, TimeFrames(engine, frames));
    bareBest = std::min(bareBest, TimeFrames(bare, frames));
  }
  const double differing = DifferingShare(engine.canvas.surface(), bare.surface);

  std::printf("render frame bench: %dx%d software renderer, %d frames x %d rounds\n", kWidth, kHeight, frames,
              rounds);
  std::printf(
      "  scene              : terrain (%d triangles engine, %d bare), %d sprites, %d particles, %zu labels\n",
      engine.terrain->trianglesDrawn(), bare.terrainTriangles(), kSprites, engine.liveParticles(),
      bare.labels.size());
  std::printf("  engine RenderSystem: %8.3f ms/frame\n", engineBest * 1e3);
  std::printf("  bare SDL           : %8.3f ms/frame\n", bareBest * 1e3);
  const bool met = ReportRow("render_frame.ratio", engineBest / bareBest, "x", AtMost(1.5),
                             "1280x720 software frame, engine over bare SDL drawing the same");
  std::printf("  pictures differ in : %8.2f%% of pixels\n", differing * 100);
  std::string error;
  if (picture && !engine.canvas.SavePng(picture, error)) {
    std::fprintf(stderr, "render_frame_bench: cannot write %s: %s\n", picture, error.c_str());
    return 1;
  }
  return met ? 0 : 1;
}
