// How much the engine's drawing costs on top of SDL's software renderer: one
// 1280x720 frame of a race-like scene built in code (a terrain, 100 sprites of
// which 3 are backdrops covering the view, 300 live particles, 20 text
// labels) drawn by RenderSystem, against a floor that draws the very same
// picture with the fewest SDL calls, from arrays made once (FloorScene). The
// two pictures are compared pixel for pixel.
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench_report.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/color_bytes.h"
#include "platform/render/draw_record.h"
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

// Both sides are built from the same placement functions, so a change to the scene made there
// reaches the engine and the bare loop alike. EngineScene has to be built first: its constructor
// steps the world until the particles are out, and BareScene then copies their positions, sizes
// and colours once. Neither Draw() steps the world, so the picture stays still from frame to frame
// and the copy stays true. main() warms up both scenes, times them in turn through TimeFrames,
// keeps the fastest mean of each and at the end compares the two surfaces.
constexpr int kWidth = 1280, kHeight = 720;
constexpr int kSprites = 100;
constexpr int kParticlesEach = 100;  // per emitter, three emitters
constexpr int kLabels = 20;
constexpr Vec2 kCamera{0, 3};
constexpr float kCameraHalfHeight = 10;
// 720 / (2 * 10) = 36 pixels per world unit, so the 1280 pixel width shows about 35.6 units.
constexpr float kPixelsPerUnit = kHeight / (2 * kCameraHalfHeight);
constexpr Color kSky{0.08f, 0.07f, 0.14f, 1};

// ---- The scene as plain data, shared by both sides ----

struct SpritePlacement {
  const char* sprite;
  Vec2 position, size;
  float rotation;
  // The sign picks the layer on the bare side: below zero goes to the backdrops, drawn before the
  // terrain, and the rest to the props, drawn after it.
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
// The view reaches down to y = 3 - 10 = -7, so a bottom at -60 keeps the lower edge of the fill
// well out of the picture.
constexpr float kTerrainBottom = -60, kTileSize = 8, kOutlineWidth = 0.35f;
constexpr Color kTerrainFill{0.16f, 0.11f, 0.18f, 1}, kTerrainOutline{0.37f, 0.56f, 0.23f, 1};
constexpr float kParticleSize = 0.6f;
constexpr Color kParticleColor{0.85f, 0.85f, 0.88f, 0.5f};

// The two waves add up to at most 1.9 either way. The terrain points and the props both take their
// height from here, so the props follow the ground.
float SurfaceY(float x) { return 1.5f * std::sin(x * 0.21f) + 0.4f * std::sin(x * 0.9f); }

// Right to left, as the courses list them; one point per metre.
std::vector<Vec2> TerrainPoints() {
  std::vector<Vec2> points;
  for (int i = 100; i >= -100; --i)
    points.push_back({static_cast<float>(i), SurfaceY(static_cast<float>(i))});
  return points;
}

// Sprite i takes its column from i % 17, its row from i / 17, and its picture, size, angle and
// order from other remainders. For i = 20 that gives x = -10, one row up, a crate 2.0 units wide
// turned by 100 degrees, order 3. The result is the same on each call, which both scenes rely on.
std::vector<SpritePlacement> Sprites() {
  // Three parallax layers behind everything, as a race has.
  std::vector<SpritePlacement> s = {
      {"sprites/bg_sky.svg", {0, 3}, {36, 20}, 0, -12},
      {"sprites/bg_far.svg", {0, 2}, {36, 10}, 0, -11},
      {"sprites/bg_near.svg", {0, 0}, {36, 6}, 0, -10},
  };
  const char* props[] = {"sprites/crate.svg", "sprites/tombstone.svg", "sprites/zombie.svg",
                         "sprites/wheel_1.svg", "sprites/saw.svg"};
  // The count includes the three backdrops, so i runs from 0 to 96 and 97 props are added.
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

// Twenty labels in four columns, 320 pixels apart, and five rows, 130 apart. The text with its
// suffix repeats after ten labels, but the size goes round in threes, so no two labels share both
// text and size: label 0 is 28 and label 10, with the same words, is 34.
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

// ---- The engine side: objects and components, drawn by RenderSystem ----

struct EngineScene {
  SoftwareCanvas canvas{kWidth, kHeight};  // outlives the world's textures
  World world;
  // This and the emitters point at components owned by the world; they hold as long as the scene
  // does, since nothing here removes an object.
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
      // No steady emission: the particles come from the Emit calls at the end of the constructor,
      // so their number is known.
      p.emissionRate = 0;
      p.startColor = kParticleColor;
      p.startSize = kParticleSize;
      p.startLifetime = 1000;  // they stay for the whole run
      p.startSpeed = 2;
      p.spread = 360;
      // Equal to what the ten puffs of ten ask for; a lower cap would leave fewer particles than
      // the bench sets out to draw.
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
    // SDL may queue draw calls. Flushing makes the software renderer do the work inside the timed
    // frame, and puts the pixels on the surface before the pictures are compared.
    SDL_RenderFlush(canvas.renderer());
  }
  int liveParticles() const {
    int n = 0;
    for (ParticleSystem* p : emitters) n += p->particleCount();
    return n;
  }
};

// ---- The floor: the engine's frame as the fewest plain SDL calls ----

// The draws of one engine frame, recorded once, replayed from arrays on the
// same renderer with the same textures: each draw's own SDL call, a state
// call only where the state changes, and no fill that the next one covers
// (the engine clears the output and then fills it with the sky). The
// picture is the engine's to the pixel; what is left over the floor is the
// engine's own work: walking the scene, sorting, placing, looking up.
struct FloorScene {
  using Recorded = DrawRecord::Draw;
  using Kind = DrawRecord::Kind;
  struct Op {
    Recorded draw;
    bool setClip = false, setDrawColor = false, setDrawBlend = false, setTextureState = false;
  };
  SDL_Renderer* renderer;
  std::vector<Op> ops;
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;

  explicit FloorScene(EngineScene& engine) : renderer(engine.canvas.renderer()) {
    DrawRecord record;
    record.Begin(renderer, kWidth, kHeight);
    engine.world.System<RenderSystem>().Render(renderer, kWidth, kHeight);
    record.End();
    const std::vector<Recorded>& draws = record.draws();
    auto covers = [](const Recorded& d, const Recorded& under) {
      SDL_Rect both;
      return d.params.kind == Kind::Fill && d.params.blend == SDL_BLENDMODE_NONE &&
             SDL_IntersectRect(&d.bounds, &under.bounds, &both) && SDL_RectEquals(&both, &under.bounds);
    };
    // The state each call leaves, to leave out the calls that would set it again.
    const DrawRecord::Params* lastFill = nullptr;
    const DrawRecord::Params* lastClip = nullptr;
    SDL_BlendMode drawBlend = SDL_BLENDMODE_INVALID;
    for (size_t i = 0; i < draws.size(); ++i) {
      const Recorded& d = draws[i];
      if (d.params.kind == Kind::Fill && i + 1 < draws.size() && covers(draws[i + 1], d)) continue;
      Op op{d};
      op.draw.firstVertex = static_cast<int>(vertices.size());
      op.draw.firstIndex = static_cast<int>(indices.size());
      vertices.insert(vertices.end(), record.verticesOf(d), record.verticesOf(d) + d.vertexCount);
      if (const int* from = record.indicesOf(d)) indices.insert(indices.end(), from, from + d.indexCount);
      const DrawRecord::Params& p = d.params;
      op.setClip = !lastClip || lastClip->clipped != p.clipped ||
                   (p.clipped && !SDL_RectEquals(&lastClip->clip, &p.clip));
      lastClip = &p;
      const bool usesDrawBlend = p.kind == Kind::Fill || (p.kind == Kind::Geometry && !p.texture);
      if (usesDrawBlend) {
        op.setDrawBlend = drawBlend != p.blend;
        drawBlend = p.blend;
      }
      if (p.kind == Kind::Fill) {
        op.setDrawColor = !lastFill || std::memcmp(&lastFill->color, &p.color, sizeof p.color) != 0;
        lastFill = &p;
      }
      // A texture's colour, alpha and blending, where its last draw (in
      // frame order, the last of the frame before the first) left others.
      if (p.texture) {
        const DrawRecord::Params* before = nullptr;
        for (size_t k = 1; k <= draws.size() && !before; ++k) {
          const Recorded& e = draws[(i + draws.size() - k) % draws.size()];
          if (e.params.texture == p.texture) before = &e.params;
        }
        op.setTextureState = !before || before == &p ||
                             std::memcmp(&before->color, &p.color, sizeof p.color) != 0 ||
                             before->textureBlend != p.textureBlend;
      }
      ops.push_back(op);
    }
  }

  void Draw() {
    // The engine's frame, drawn in between, leaves the renderer as it likes.
    SDL_RenderSetClipRect(renderer, nullptr);
    bool first = true;
    for (const Op& op : ops) {
      const DrawRecord::Params& p = op.draw.params;
      if (op.setClip || first) SDL_RenderSetClipRect(renderer, p.clipped ? &p.clip : nullptr);
      if (op.setDrawBlend || (first && p.kind == Kind::Fill)) SDL_SetRenderDrawBlendMode(renderer, p.blend);
      if (op.setDrawColor || (first && p.kind == Kind::Fill))
        SDL_SetRenderDrawColor(renderer, p.color.r, p.color.g, p.color.b, p.color.a);
      if (op.setTextureState) {
        SDL_SetTextureColorMod(p.texture, p.color.r, p.color.g, p.color.b);
        SDL_SetTextureAlphaMod(p.texture, p.color.a);
        SDL_SetTextureBlendMode(p.texture, p.textureBlend);
      }
      first = false;
      DrawRecord::Issue(renderer, p, vertices.data() + op.draw.firstVertex, op.draw.vertexCount,
                        op.draw.indexCount > 0 ? indices.data() + op.draw.firstIndex : nullptr,
                        op.draw.indexCount);
    }
    SDL_RenderFlush(renderer);
  }
};

// One loop for both scenes, so the timing around them is the same. Returns mean seconds per frame;
// frames must be above zero, which main() checks.
template <class Scene>
double TimeFrames(Scene& scene, int frames) {
  const auto start = BenchClock::now();
  for (int f = 0; f < frames; ++f) scene.Draw();
  return SecondsSince(start) / frames;
}

// The picture the canvas holds now.
std::vector<Uint32> PixelsOf(SDL_Surface* s) {
  std::vector<Uint32> out(static_cast<size_t>(s->w) * s->h);
  for (int y = 0; y < s->h; ++y)
    std::memcpy(&out[static_cast<size_t>(y) * s->w], static_cast<const Uint8*>(s->pixels) + y * s->pitch,
                sizeof(Uint32) * s->w);
  return out;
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
  // Warm up: sprites rasterised, labels rendered, caches filled.
  for (int i = 0; i < 3; ++i) engine.Draw();
  FloorScene floor(engine);
  floor.Draw();
  engine.Draw();
  const std::vector<Uint32> enginePicture = PixelsOf(engine.canvas.surface());
  floor.Draw();
  const std::vector<Uint32> floorPicture = PixelsOf(engine.canvas.surface());
  long long differing = 0;
  for (size_t i = 0; i < enginePicture.size(); ++i) differing += enginePicture[i] != floorPicture[i];
  // The fastest of several rounds of each, alternating, to keep out noise.
  double engineBest = 1e9, floorBest = 1e9;
  for (int r = 0; r < rounds; ++r) {
    engineBest = std::min(engineBest, TimeFrames(engine, frames));
    floorBest = std::min(floorBest, TimeFrames(floor, frames));
  }

  std::printf("render frame bench: %dx%d software renderer, %d frames x %d rounds\n", kWidth, kHeight, frames,
              rounds);
  std::printf("  scene              : terrain (%d triangles), %d sprites, %d particles, %d labels\n",
              engine.terrain->trianglesDrawn(), kSprites, engine.liveParticles(), kLabels);
  std::printf("  engine RenderSystem: %8.3f ms/frame, %d draw calls\n", engineBest * 1e3,
              engine.world.System<RenderSystem>().lastDrawCalls());
  std::printf("  floor, SDL calls   : %8.3f ms/frame, %zu draws\n", floorBest * 1e3, floor.ops.size());
  bool met = ReportRow("render_frame.ratio", engineBest / floorBest, "x", AtMost(1.1),
                       "1280x720 software frame, engine over the fewest SDL calls drawing its picture");
  met &= ReportRow("render_frame.differing_pixels", static_cast<double>(differing), "pixels", AtMost(0),
                   "pixels where the floor's picture is not the engine's");
  std::string error;
  if (picture) {
    engine.Draw();
    if (!engine.canvas.SavePng(picture, error)) {
      std::fprintf(stderr, "render_frame_bench: cannot write %s: %s\n", picture, error.c_str());
      return 1;
    }
  }
  return met ? 0 : 1;
}
