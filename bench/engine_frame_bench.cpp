// How much the engine adds on top of Box2D in a busy frame: a World of about
// 300 objects (60 bodies tumbling into a chain valley and piling up, the rest
// plain objects whose behaviours read transforms every frame and physics
// step), run for a number of 1/60 s frames, against bare Box2D as shipped
// stepping the same bodies as many fixed steps, in a program of its own
// (probe/bare_box2d.cpp). Everything the game brings counts against it,
// its steady sine and cosine in Box2D's steps included.
#include <box2d/box2d.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bench_report.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/chain_collider.h"
#include "platform/physics/circle_collider.h"
#include "platform/physics/rigid_body.h"
#include "probe/valley_scene.h"

namespace gh {
namespace {

using namespace valley;
constexpr int kPlainObjects = 239;  // + the ground + the bodies = 300
constexpr float kFrame = 1.0f / 60.0f;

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
  std::vector<Vec2> points;
  for (const Point& p : kValley) points.push_back({p.x, p.y});
  ground.Add<ChainCollider>().points = points;
  StepCounter& counter = ground.Add<StepCounter>();
  std::vector<RigidBody*> bodies;
  for (int i = 0; i < kBodies; ++i) {
    SceneObject& o = w.Create(IsBall(i) ? "Ball" : "Crate");
    const Point p = StartOf(i);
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

// The floor: the same scene in bare Box2D, in a program of its own
// (probe/bare_box2d.cpp), so Box2D runs as shipped. Its fastest of `rounds`.
bool RunBareBox2D(int steps, int rounds, double& seconds, float& pileTop) {
  const std::string command =
      std::string("'") + GH_BARE_BOX2D + "' " + std::to_string(steps) + " " + std::to_string(rounds);
  std::FILE* out = popen(command.c_str(), "r");
  if (!out) return false;
  const bool read = std::fscanf(out, "%lf %f", &seconds, &pileTop) == 2;
  return pclose(out) == 0 && read;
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
    double bare = 0;
    if (!RunBareBox2D(steps, 1, bare, bareTop)) {
      std::fprintf(stderr, "engine_frame_bench: the bare Box2D floor did not run\n");
      return 2;
    }
    bareBest = std::min(bareBest, bare);
  }
  double enginePerFrame = engineBest / frames * 1e6;
  double barePerFrame = bareBest / frames * 1e6;
  std::printf("engine frame bench: %d frames (%d physics steps), %d bodies, %d objects\n", frames, steps,
              kBodies, 1 + kBodies + kPlainObjects);
  std::printf("  engine World frame : %8.2f us/frame (pile top %.2f m)\n", enginePerFrame, engineTop);
  std::printf("  bare Box2D         : %8.2f us/frame (pile top %.2f m)\n", barePerFrame, bareTop);
  bool met =
      ReportRow("engine_frame.ratio", enginePerFrame / barePerFrame, "x", AtMost(1.1),
                "frame of 300 objects and 60 bodies, engine over Box2D as shipped in a program of its own");
  return met ? 0 : 1;
}
