// How much the engine adds on top of Box2D in a busy frame: a World of about
// 300 objects (60 bodies tumbling into a chain valley and piling up, the rest
// plain objects whose behaviours read transforms every frame and physics
// step), run for a number of 1/60 s frames, against a bare Box2D world with
// the same bodies stepped as many fixed steps. Prints both per-frame times
// and their ratio; the bridge aims at 1.3 or less.
#include <box2d/box2d.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "bench_report.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/chain_collider.h"
#include "platform/physics/circle_collider.h"
#include "platform/physics/rigid_body.h"

namespace gh {
namespace {

constexpr int kBodies = 60;
constexpr int kPlainObjects = 239;  // + the ground + the bodies = 300
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kBoxSize = 0.8f;
constexpr float kBallRadius = 0.4f;

// Right to left, so the valley is solid from inside.
const std::vector<Vec2> kValley = {{12, 8}, {6, 0}, {-6, 0}, {-12, 8}};

Vec2 StartOf(int i) {
  return {-4.5f + 1.0f * static_cast<float>(i % 10), 2 + 1.1f * static_cast<float>(i / 10)};
}
bool IsBall(int i) { return i % 3 == 0; }

// Stands in for the game's many small behaviours: reads its transform.
class TransformReader : public Behaviour {
 public:
  static void Describe(FieldBuilder<TransformReader>&) {}
  void OnFrame() override { sum += transform().position().x; }
  void OnPhysicsStep() override { sum += transform().rotation(); }
  static inline double sum = 0;
};

class StepCounter : public Behaviour {
 public:
  static void Describe(FieldBuilder<StepCounter>&) {}
  void OnPhysicsStep() override { ++steps; }
  int steps = 0;
};

GH_COMPONENT(TransformReader);
GH_COMPONENT(StepCounter);

struct EngineRun {
  double seconds;
  int steps;
  float pileTop;
};

EngineRun RunEngine(int frames) {
  World w;
  SceneObject& ground = w.Create("Ground");
  ground.Add<ChainCollider>().points = kValley;
  StepCounter& counter = ground.Add<StepCounter>();
  std::vector<RigidBody*> bodies;
  for (int i = 0; i < kBodies; ++i) {
    SceneObject& o = w.Create(IsBall(i) ? "Ball" : "Crate");
    Vec2 p = StartOf(i);
    o.transform().SetPosition({p.x, p.y, 0});
    bodies.push_back(&o.Add<RigidBody>());
    if (IsBall(i))
      o.Add<CircleCollider>().radius = kBallRadius;
    else
      o.Add<BoxCollider>().size = {kBoxSize, kBoxSize};
  }
  // Plain objects in small trees, as scenery, props and interface would be.
  SceneObject* parent = nullptr;
  for (int i = 0; i < kPlainObjects; ++i) {
    SceneObject& o = w.Create("Prop", i % 4 == 0 ? nullptr : parent);
    o.transform().SetLocalPosition({static_cast<float>(i % 7), static_cast<float>(i % 5), 0});
    o.Add<TransformReader>();
    if (i % 4 == 0) parent = &o;
  }
  w.AttachPending();

  auto start = BenchClock::now();
  for (int f = 0; f < frames; ++f) w.Frame(kFrame);
  double seconds = SecondsSince(start);
  float top = -1e9f;
  for (RigidBody* rb : bodies) top = std::max(top, rb->transform().position().y);
  return {seconds, counter.steps, top};
}

double RunBareBox2D(int steps, float& pileTop) {
  b2World world(b2Vec2(0, -9.81f));
  b2BodyDef groundDef;
  b2Body* ground = world.CreateBody(&groundDef);
  std::vector<b2Vec2> valley;
  for (Vec2 p : kValley) valley.emplace_back(p.x, p.y);
  b2ChainShape chain;
  b2Vec2 first = valley[0], second = valley[1], last = valley.back(), beforeLast = valley[valley.size() - 2];
  chain.CreateChain(valley.data(), static_cast<int32>(valley.size()), first + (first - second),
                    last + (last - beforeLast));
  b2FixtureDef chainDef;
  chainDef.shape = &chain;
  chainDef.friction = 0.4f;
  ground->CreateFixture(&chainDef);

  std::vector<b2Body*> bodies;
  for (int i = 0; i < kBodies; ++i) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    Vec2 p = StartOf(i);
    def.position.Set(p.x, p.y);
    def.angularDamping = 0.05f;
    b2Body* b = world.CreateBody(&def);
    b2CircleShape ball;
    ball.m_radius = kBallRadius;
    b2PolygonShape box;
    box.SetAsBox(kBoxSize / 2, kBoxSize / 2);
    b2FixtureDef fd;
    fd.shape = IsBall(i) ? static_cast<b2Shape*>(&ball) : &box;
    fd.friction = 0.4f;
    // 1 kg, like the engine's default mass.
    fd.density = IsBall(i) ? 1 / (b2_pi * kBallRadius * kBallRadius) : 1 / (kBoxSize * kBoxSize);
    b->CreateFixture(&fd);
    bodies.push_back(b);
  }

  auto start = BenchClock::now();
  for (int s = 0; s < steps; ++s) world.Step(0.02f, 8, 3);
  double seconds = SecondsSince(start);
  pileTop = -1e9f;
  for (b2Body* b : bodies) pileTop = std::max(pileTop, b->GetPosition().y);
  return seconds;
}

}  // namespace
}  // namespace gh

int main(int argc, char** argv) {
  using namespace gh;
  const int frames = IntArg(argc, argv, 1, 600);
  const int rounds = IntArg(argc, argv, 2, 7);
  if (frames <= 0 || rounds <= 0) return UsageError("engine_frame_bench [frames > 0] [rounds > 0]");
  // The fastest of several rounds of each, alternating, to keep out noise.
  double engineBest = 1e9, bareBest = 1e9;
  int steps = 0;
  float engineTop = 0, bareTop = 0;
  for (int r = 0; r < rounds; ++r) {
    EngineRun e = RunEngine(frames);
    engineBest = std::min(engineBest, e.seconds);
    steps = e.steps;
    engineTop = e.pileTop;
    bareBest = std::min(bareBest, RunBareBox2D(steps, bareTop));
  }
  double enginePerFrame = engineBest / frames * 1e6;
  double barePerFrame = bareBest / frames * 1e6;
  std::printf("engine frame bench: %d frames (%d physics steps), %d bodies, %d objects\n", frames, steps,
              kBodies, 1 + kBodies + kPlainObjects);
  std::printf("  engine World frame : %8.2f us/frame (pile top %.2f m)\n", enginePerFrame, engineTop);
  std::printf("  bare Box2D         : %8.2f us/frame (pile top %.2f m)\n", barePerFrame, bareTop);
  bool met = ReportRow("engine_frame.ratio", enginePerFrame / barePerFrame, "x", AtMost(1.3),
                       "frame of 300 objects and 60 bodies, engine over bare Box2D");
  return met ? 0 : 1;
}
