#pragma once
// A particle emitter: particles leave the object's position in a cone around
// `direction` (degrees in the object's frame, 90 = up), then live in world
// space under gravity and every wind zone, fading and growing over their
// lifetime. The pool holds maxParticles and never grows while running.
#include <cstdint>
#include <vector>

#include "platform/core/scene_object.h"
#include "platform/render/render_system.h"

namespace gh {

class ParticleSystem : public Component, public WorldDrawable {
 public:
  // Beyond these an emitter costs seconds per frame (or its pool all memory).
  static constexpr float kMaxEmissionRate = 10000;  // per second
  static constexpr int kMaxParticles = 10000;

  float emissionRate = 10;  // particles per second while playing
  Color startColor{1, 1, 1, 1};
  float startSize = 0.5f;      // world units
  float startLifetime = 1.5f;  // seconds
  float startSpeed = 3;        // units per second
  float direction = 90;        // degrees, object's frame
  float spread = 30;           // degrees, the whole cone
  Vec2 gravity{0, 0};          // acceleration, world units/s^2
  int maxParticles = 500;
  AssetPath sprite;  // empty: a soft square
  bool playing = true;
  bool fadeOut = true;  // alpha falls to 0 over the lifetime
  float growth = 1;     // size at the end of life, times startSize
  // Share of the emitter's own velocity each particle leaves with: a boost
  // flame (near 1) stays at the nozzle of a speeding car, smoke (0) is left behind.
  float inheritVelocity = 0;

  static void Describe(FieldBuilder<ParticleSystem>& b);

  void SetEmissionRate(float perSecond) { emissionRate = perSecond; }  // held to kMaxEmissionRate
  void SetStartColor(Color c) { startColor = c; }                      // for particles emitted from now on
  void Play() { playing = true; }
  void Stop() { playing = false; }  // no new particles; the living ones carry on
  void Emit(int count);             // now, at the object's position
  void Clear();
  int particleCount() const { return static_cast<int>(live_); }

  struct Particle {
    Vec2 position, velocity;
    float age, lifetime, size;
    Color color;
  };
  const Particle* particles() const { return pool_.data(); }  // particleCount() of them

  // One step of the simulation: `wind` is the summed acceleration of the wind zones.
  void Simulate(float dt, Vec2 wind);

  int sortingOrder() const override { return order_; }
  void SetSortingOrder(int order) { order_ = order; }
  float depth() const override { return transform().position().z; }
  bool visible() const override { return object().live() && live_ > 0; }
  void Draw(SDL_Renderer* renderer, TextureCache& textures, const CameraView& view) override;

  void OnCreate() override;
  void OnRemove() override;

 private:
  void EnsurePool();
  // A particle that left `origin` preAge seconds ago, moving since.
  void Spawn(Vec2 origin, float preAge, Vec2 acceleration, Vec2 carried = {});
  float Random01();

  int order_ = 0;  // the "sortingOrder" field
  std::vector<Particle> pool_;
  size_t live_ = 0;
  float pending_ = 0;  // fractional particles owed by the emission rate
  Vec2 lastOrigin_{};  // where the emitter was a frame ago
  bool hasLastOrigin_ = false;
  Vec2 emitterVelocity_{};
  uint32_t randomState_ = 0x9e3779b9u;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace gh
