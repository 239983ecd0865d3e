/*
 * Steps particle emitters through a small world and checks how many particles are alive, how fast
 * they move and where they show on the canvas. Each test makes its emitters through the shared
 * helper, overrides the settings it cares about and advances the world in fixed sixtieths of a
 * second, so that rates and accelerations turn into figures that can be worked out by hand.
 * Emission is checked by counts, forces by the mean velocity and fading by pixels. Counts that
 * depend on a rate allow one particle either way, because the steps are added up in floats.
 */
#include "platform/render/particle_simulation.h"
#include "platform/render/particle_system.h"
#include "platform/render/wind_zone.h"
#include "render_fixture.h"

namespace gh::test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class Particles : public RenderFixture {
 protected:
  // A lifetime of 100 s outlasts every run here, so the count falls only where a test shortens it
  // or clears the pool, and zero speed leaves motion to forces. The reference is kept while
  // further objects are created.
  ParticleSystem& AddEmitter(Vec3 position = {}) {
    SceneObject& o = world->Create("Emitter");
    o.transform().SetLocalPosition(position);
    ParticleSystem& p = o.Add<ParticleSystem>();
    p.startLifetime = 100;
    p.startSpeed = 0;
    return p;
  }
  void RunFrames(int n) {
    for (int i = 0; i < n; ++i) world->Frame(kFrame);
  }
  Vec2 MeanVelocity(const ParticleSystem& p) {
    Vec2 sum{};
    for (int i = 0; i < p.particleCount(); ++i) sum = sum + p.particles()[i].velocity;
    // The divisor is at least 1, so an empty pool gives a zero velocity instead of a division by
    // zero.
    return sum * (1.0f / std::max(1, p.particleCount()));
  }
};

TEST_F(Particles, EmitAtTheRateUpToThePoolAndDieOfAge) {
  ParticleSystem& steady = AddEmitter();
  steady.emissionRate = 50;
  ParticleSystem& capped = AddEmitter();
  capped.emissionRate = 50;
  capped.maxParticles = 20;
  ParticleSystem& brief = AddEmitter();
  brief.emissionRate = 60;
  brief.startLifetime = 0.5f;
  // One second: 50 per second gives 50, the pool stops the second emitter at 20, and 60 per second
  // living 0.5 s leaves 30.
  RunFrames(60);
  EXPECT_NEAR(steady.particleCount(), 50, 1);
  EXPECT_EQ(capped.particleCount(), 20);
  EXPECT_NEAR(brief.particleCount(), 30, 1);  // half a second's worth alive at any time

  steady.SetEmissionRate(0);
  steady.Emit(5);
  RunFrames(30);
  EXPECT_NEAR(steady.particleCount(), 55, 1);
  // If a stopped emitter still emitted, these 30 frames would add 25 to the 55.
  steady.playing = false;
  steady.emissionRate = 50;
  RunFrames(30);
  EXPECT_NEAR(steady.particleCount(), 55, 1);
  steady.Clear();
  EXPECT_EQ(steady.particleCount(), 0);
}

TEST_F(Particles, WindAndGravityPushThemAndTimeScaleZeroFreezesThem) {
  ParticleSystem& p = AddEmitter();
  p.emissionRate = 0;
  p.startSpeed = 1;
  p.spread = 0;  // straight up
  p.gravity = {0, -2};
  SceneObject& windObject = world->Create("Wind");
  WindZone& wind = windObject.Add<WindZone>();
  wind.mainStrength = 4;
  wind.direction = {2, 0};  // only its direction counts
  world->Frame(kFrame);
  p.Emit(100);
  RunFrames(60);
  // After one second x is 4 * 1 = 4, and y starts at 1 and loses 2 to gravity.
  Vec2 v = MeanVelocity(p);
  EXPECT_NEAR(v.x, 4, 0.1f);
  EXPECT_NEAR(v.y, 1 - 2, 0.1f);
  EXPECT_NEAR(p.particles()[0].position.x, 2, 0.1f);  // half of 4 units/s^2 over 1 s squared

  // An equal push the other way for an equal time takes back the 4 units per second gained before.
  wind.SetMainStrength(-4);
  RunFrames(60);
  EXPECT_NEAR(MeanVelocity(p).x, 0, 0.1f);

  world->SetTimeScale(0);
  Vec2 before = p.particles()[0].position;
  RunFrames(30);
  EXPECT_EQ(p.particles()[0].position, before);
  EXPECT_EQ(p.particleCount(), 100);

  world->SetTimeScale(1);
  windObject.SetActive(false);  // only live wind zones blow
  Vec2 was = MeanVelocity(p);
  RunFrames(30);
  // Only x is compared, because gravity goes on changing y.
  EXPECT_NEAR(MeanVelocity(p).x, was.x, 1e-4f);
}

TEST_F(Particles, AMovingEmitterHandsOnItsShareOfItsVelocity) {
  for (float share : {0.0f, 1.0f}) {
    ParticleSystem& p = AddEmitter({0, 0, 0});
    p.startSpeed = 0;
    p.emissionRate = 60;
    p.inheritVelocity = share;
    // One frame at the origin first, so that each later frame sees the emitter move by 6 / 60 =
    // 0.1 units.
    world->Frame(kFrame);
    for (int i = 1; i <= 30; ++i) {  // the emitter runs at 6 units per second
      p.transform().SetLocalPosition({6 * kFrame * i, 0, 0});
      world->Frame(kFrame);
    }
    // Also guards the index below, which would be -1 for an empty pool.
    ASSERT_GT(p.particleCount(), 20);
    EXPECT_NEAR(p.particles()[p.particleCount() - 1].velocity.x, 6 * share, 0.1f) << "share " << share;
    p.object().SetActive(false);
  }
}

TEST_F(Particles, LiveInWorldSpaceAndFadeOverTheirLife) {
  AddCamera(0, 0, 5);
  ParticleSystem& p = AddEmitter({0, 0, 0});
  p.emissionRate = 0;
  p.startSize = 2;
  p.startLifetime = 2;
  p.startColor = {1, 0, 0, 1};
  world->Frame(kFrame);
  p.Emit(1);
  p.transform().SetLocalPosition({4, 0, 0});  // the emitter moves on; its particle stays
  // Ten units of height on 180 pixels make 18 pixels per unit, so the origin is pixel (160, 90)
  // and the emitter, 4 units on, is 72 pixels to the right.
  Render();
  EXPECT_TRUE(ColorNear(Pixel(160, 90), kRed));
  EXPECT_TRUE(ColorNear(Pixel(160 + 72, 90), kBlack));
  RunFrames(60);  // half its life: half its alpha
  Render();
  EXPECT_TRUE(ColorNear(Pixel(160, 90), {128, 0, 0, 255}));
  p.fadeOut = false;
  p.growth = 3;  // twice the size at half life: 4 units across
  Render();
  EXPECT_TRUE(ColorNear(Pixel(160, 90), kRed));
  EXPECT_TRUE(ColorNear(Pixel(160 + 18, 90), kRed));
}

}  // namespace
}  // namespace gh::test

namespace gh::test {
namespace {

TEST_F(Particles, UnwatchedTheyAreNotMovedAndWatchedAgainTheyFlow) {
  ParticleSystem& p = AddEmitter();
  p.emissionRate = 60;
  ParticleSimulation& simulation = world->System<ParticleSimulation>();
  simulation.SetWatched(false);
  RunFrames(30);
  EXPECT_EQ(p.particleCount(), 0);
  simulation.SetWatched(true);
  RunFrames(30);
  // 30 and not 60: the half second spent unwatched is not made up for afterwards.
  EXPECT_NEAR(p.particleCount(), 30, 1);
}

}  // namespace
}  // namespace gh::test
