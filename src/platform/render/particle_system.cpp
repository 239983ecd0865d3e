/*
 * Runs an emitter's particles from a pool whose first live_ slots are the living ones. Simulate
 * ages and moves them, then emits what the rate owes through Spawn, which Emit also uses; Draw
 * turns those in view into one batch of quads. Pool and index list are sized together before
 * particles are added, and Draw relies on that match.
 */
#include "platform/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/core/world.h"
#include "platform/render/clipped_geometry.h"
#include "platform/render/color_bytes.h"
#include "platform/render/draw_calls.h"
#include "platform/render/particle_simulation.h"

namespace gh {

GH_COMPONENT(ParticleSystem);

namespace {
constexpr float kVelocitySmoothing = 0.1f;  // seconds
// A particle's size, growth and life are bounded so its quad stays a sane
// number of pixels and its path finite.
constexpr float kMaxParticleSize = 1000;  // world units
constexpr float kMaxGrowth = 100;
constexpr float kMaxLifetime = 1e4f;  // seconds
}  // namespace

void ParticleSystem::Describe(FieldBuilder<ParticleSystem>& b) {
  b.Field("emissionRate", &ParticleSystem::emissionRate)
      .Within(0, kMaxEmissionRate)
      .Field("startColor", &ParticleSystem::startColor)
      .Field("startSize", &ParticleSystem::startSize)
      .Within(0, kMaxParticleSize)
      .Field("startLifetime", &ParticleSystem::startLifetime)
      .Within(0, kMaxLifetime)
      .Field("startSpeed", &ParticleSystem::startSpeed)
      .Within(-kMaxCoordinate, kMaxCoordinate)
      .Field("direction", &ParticleSystem::direction)
      .Field("spread", &ParticleSystem::spread)
      .Field("gravity", &ParticleSystem::gravity)
      .Within(-kMaxCoordinate, kMaxCoordinate)
      .Field("maxParticles", &ParticleSystem::maxParticles)
      .Within(0, kMaxParticles)
      .Field("sprite", &ParticleSystem::sprite)
      .Field("sortingOrder", &ParticleSystem::order_)
      .Field("playing", &ParticleSystem::playing)
      .Field("fadeOut", &ParticleSystem::fadeOut)
      .Field("growth", &ParticleSystem::growth)
      .Within(0, kMaxGrowth)
      .Field("inheritVelocity", &ParticleSystem::inheritVelocity)
      .Within(-kMaxGrowth, kMaxGrowth);
  b.Method("Play", &ParticleSystem::Play).Method("Stop", &ParticleSystem::Stop);
  b.Method("Clear", &ParticleSystem::Clear).Method("Emit", &ParticleSystem::Emit);
  b.State("particleCount", &ParticleSystem::live_);
}

void ParticleSystem::OnCreate() {
  EnsurePool();
  randomState_ ^= object().handle().index * 2654435761u + 1;
  world().System<RenderSystem>().AddDrawable(this);
  world().System<ParticleSimulation>().Add(this);
}

void ParticleSystem::OnRemove() {
  if (auto* r = world().FindSystem<RenderSystem>()) r->RemoveDrawable(this);
  if (auto* s = world().FindSystem<ParticleSimulation>()) s->Remove(this);
}

void ParticleSystem::EnsurePool() {
  // maxParticles is a public member that code may set to anything, so it is held to its range here
  // too; a negative one gives an empty pool.
  size_t capacity = static_cast<size_t>(std::clamp(maxParticles, 0, kMaxParticles));
  if (pool_.size() == capacity) return;
  pool_.resize(capacity);
  // Keeps live_ within the pool, which the room sums elsewhere subtract it from. Shrinking drops
  // the newest particles, as they sit last.
  live_ = std::min(live_, capacity);
  vertices_.reserve(capacity * 4);
  indices_.clear();
  indices_.reserve(capacity * 6);
  // Two triangles per quad: quad 2 owns vertices 8 to 11 and gets 8, 9, 10, 8, 10, 11.
  for (int i = 0; i < static_cast<int>(capacity); ++i)
    for (int k : {0, 1, 2, 0, 2, 3}) indices_.push_back(4 * i + k);
}

float ParticleSystem::Random01() {
  // xorshift32: the particles' own sequence, so effects never shift the
  // game's seeded random numbers.
  randomState_ ^= randomState_ << 13;
  randomState_ ^= randomState_ >> 17;
  randomState_ ^= randomState_ << 5;
  // The top 24 bits fit a float exactly, so the result can be 0 but never reaches 1.
  return static_cast<float>(randomState_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::Spawn(Vec2 origin, float preAge, Vec2 acceleration, Vec2 carried) {
  if (live_ >= pool_.size()) return;
  float angle = transform().rotation() + direction + (Random01() - 0.5f) * spread;
  Vec2 v = Rotate({startSpeed, 0}, angle) + carried;
  Particle& p = pool_[live_++];
  // Velocity and position after preAge seconds of steady acceleration: leaving upward at 3 under
  // -10 for 0.1 s gives speed 2 and a rise of 0.3 - 0.05 = 0.25.
  p.velocity = v + acceleration * preAge;
  p.position = origin + v * preAge + acceleration * (0.5f * preAge * preAge);
  p.age = preAge;
  // Draw divides the age by this, so it must not be zero.
  p.lifetime = std::max(startLifetime, 1e-4f);
  p.size = startSize;
  p.color = startColor;
}

void ParticleSystem::Emit(int count) {
  EnsurePool();
  Vec2 origin = transform().position().xy();
  // Taken once before the loop, since Spawn advances live_.
  const size_t room = pool_.size() - live_;
  for (size_t i = 0; i < std::min(static_cast<size_t>(std::max(count, 0)), room); ++i) Spawn(origin, 0, {});
}

void ParticleSystem::Clear() {
  live_ = 0;
  pending_ = 0;
}

void ParticleSystem::Simulate(float dt, Vec2 wind) {
  EnsurePool();
  // A frozen frame changes nothing, and the division by dt below stays valid.
  if (dt <= 0) return;
  const Vec2 acceleration = gravity + wind;
  // Packs the survivors to the front in order; kept never passes i, so no unread particle is
  // overwritten.
  size_t kept = 0;
  for (size_t i = 0; i < live_; ++i) {
    Particle p = pool_[i];
    p.age += dt;
    if (p.age >= p.lifetime) continue;
    p.velocity = p.velocity + acceleration * dt;
    p.position = p.position + p.velocity * dt;
    pool_[kept++] = p;
  }
  live_ = kept;

  const Vec2 origin = transform().position().xy();
  const Vec2 from = hasLastOrigin_ ? lastOrigin_ : origin;
  // Noted even while stopped, so that playing again does not lay a trail from where emission last
  // ended.
  lastOrigin_ = origin;
  hasLastOrigin_ = true;
  if (!playing || !(emissionRate > 0)) {
    pending_ = 0;
    return;
  }
  pending_ += std::min(emissionRate, kMaxEmissionRate) * dt;
  // No more than the pool has room for: the rest would be dropped anyway.
  const float room = static_cast<float>(pool_.size() - live_);
  // The small addition absorbs rounding: 0.99999 owed still emits one, and the -0.00001 left over
  // becomes 0 below. Capping the remainder at the room keeps a full pool from saving up a burst.
  const int due = static_cast<int>(std::min(std::floor(pending_ + 1e-4f), room));
  pending_ = std::max(0.0f, std::min(pending_ - due, room));
  // The emitter's velocity, smoothed: a body moves in fixed physics steps, so
  // some frames it moves twice and some not at all.
  const float blend = dt / (kVelocitySmoothing + dt);
  // The blend stays below 1, so it never overshoots: 0.5 for a 0.1 s step, about 0.14 at 60 frames
  // a second.
  emitterVelocity_ = emitterVelocity_ + ((origin - from) * (1 / dt) - emitterVelocity_) * blend;
  const Vec2 carried = emitterVelocity_ * inheritVelocity;
  // Spread this frame's particles over the frame and along the emitter's path,
  // so a fast car leaves a trail rather than clumps.
  for (int k = 0; k < due; ++k) {
    // With two due, they leave at 0.25 and 0.75 of the frame, already aged 0.75 and 0.25 of dt.
    float share = (k + 0.5f) / due;  // of the frame gone when it left
    Spawn(from + (origin - from) * share, dt * (1 - share), acceleration, carried);
  }
}

void ParticleSystem::Draw(SDL_Renderer* renderer, TextureCache& textures, const CameraView& view) {
  const float ppu = view.pixelsPerUnit();
  SDL_Texture* texture = nullptr;
  if (!sprite.empty()) {
    // Asks for the largest size a particle reaches in its life, so a growing one is not stretched
    // from a small picture.
    int px = TextureCache::PixelsFor(startSize * std::max(growth, 1.0f) * ppu);
    texture = textures.Get(sprite, px, px);
  }
  if (!texture) texture = textures.SoftSquare();
  if (texture) {
    // These settings stay on a texture between draws, so they are reset; the tint comes from the
    // vertices.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);  // the particles fade
  }
  vertices_.clear();
  for (size_t i = 0; i < live_; ++i) {
    const Particle& p = pool_[i];
    float t = p.age / p.lifetime;
    // Goes from the start size to growth times it: 0.5 with growth 3 is 1.0 at half life.
    float size = p.size * (1 + (growth - 1) * t);
    if (!view.Overlaps(p.position, {size, size})) continue;
    Color c = p.color;
    if (fadeOut) c.a *= 1 - t;
    const SDL_Color color = ToSdlColor(c);
    const SDL_FPoint centre = view.ToScreen(p.position);
    const float h = size * ppu * 0.5f;
    vertices_.push_back({{centre.x - h, centre.y - h}, color, {0, 0}});
    vertices_.push_back({{centre.x + h, centre.y - h}, color, {1, 0}});
    vertices_.push_back({{centre.x + h, centre.y + h}, color, {1, 1}});
    vertices_.push_back({{centre.x - h, centre.y + h}, color, {0, 1}});
  }
  // Skipped particles leave no gap in vertices_, so the first quads * 6 indices fit whatever was
  // kept.
  const int quads = static_cast<int>(vertices_.size() / 4);
  if (quads > 0) {
    CountDrawCall();
    RenderGeometryClipped(renderer, texture, vertices_.data(), quads * 4, indices_.data(), quads * 6);
  }
}

}  // namespace gh
