// How a frame's cost grows with loose bodies along the course: "Level_01_01"
// without its hazards, plus 15 x N loose crates placed at rest on the ground
// along it (N = 1, 4, 16, 64), raced by the autopilot with a full tank.
// Crates far from the car wait out of the simulation and the others sleep,
// so the frame should barely grow (goal: 16x the crates at most 2x the 1x
// frame).
//
// The crates stand on a layer of their own that the car does not touch, so
// every size drives the same course to the same place and the frames compare
// like for like. A car that does touch them pushes every one it meets ahead
// of it as a growing row, all awake beside it, and is slowed by them: that
// pair of runs (1x and 16x) is reported too, without a goal.
//
// Where the car pushes the crates, the frame is measured against Box2D doing
// those very contacts: the time spent inside Box2D's own step, in the same
// run (this program stands in for the step and hands it to Box2D's, timing
// it), so what is left is the engine and the game around it (goal: the
// frame at most 1.15 times Box2D's share, at 1x, 4x and 16x).
//
// Headless 1/60 s frames, silent, an in-memory store; each run is raced a
// few times and the fastest counts. Prints microseconds per frame and the
// bodies simulated and awake at the end.
// Arguments: [game seconds per run, default 60] [rounds, default 3]
// [only this size, e.g. 16, for profiling one of them].
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>
#include <dlfcn.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>

#include "bench_report.h"
#include "drive/autopilot.h"
#include "garage/shared_prefs.h"
#include "names/shared_names.h"
#include "platform/audio/audio_device.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/store/key_value_store.h"
#include "race/game_manager.h"
#include "vehicle/upgrade_table.h"

namespace gh {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kBaseCrates = 15;
constexpr int kFuelOption = option::kFuel;
constexpr int kFullTankLevel = MaxOptionLevel(option::kFuel);
constexpr float kCourseStart = 30;
constexpr uint16_t kCrateLayer = 1 << 3;

// Time spent inside Box2D's steps since the last reset.
double box2dSeconds = 0;

struct Run {
  double microsPerFrame = 0;
  double box2dMicrosPerFrame = 0;
  size_t bodies = 0, simulated = 0, awake = 0;
  float carX = 0;
};

// The height of the first solid surface below y = 1000 at x.
class GroundProbe : public b2RayCastCallback {
 public:
  float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2&, float fraction) override {
    if (f->IsSensor() || f->GetBody()->GetType() != b2_staticBody) return -1;
    y = point.y;
    return fraction;
  }
  float y = 0;
};

float GroundAt(PhysicsWorld& physics, float x) {
  GroundProbe probe;
  physics.box2d().RayCast(&probe, b2Vec2(x, 1000), b2Vec2(x, -1000));
  return probe.y;
}

// Evenly from the start to the finish line, each resting on the ground.
void PlaceCrates(World& world, int count, bool carTouchesThem) {
  PhysicsWorld& physics = world.System<PhysicsWorld>();
  float courseEnd = 4800;
  if (SceneObject* gm = world.FindWithTag(names::tag::kRaceController))
    if (GameManager* g = gm->Get<GameManager>()) courseEnd = static_cast<float>(g->GetMaxDistance());
  const float spacing = (courseEnd - kCourseStart) / static_cast<float>(count);
  for (int i = 0; i < count; ++i) {
    float x = kCourseStart + spacing * (static_cast<float>(i) + 0.5f);
    SceneObject& crate = world.Create("Loose Crate");
    crate.transform().SetPosition({x, GroundAt(physics, x) + 0.55f, 0});
    RigidBody& body = crate.Add<RigidBody>();
    body.SetMass(15);
    body.SetStartAsleep(true);
    BoxCollider& box = crate.Add<BoxCollider>();
    box.size = {1, 1};
    if (!carTouchesThem) box.collisionLayers = kCrateLayer;
  }
  world.AttachPending();
}

// Every collider of the car and its wheels stops touching the crates' layer.
void KeepOffCrates(SceneObject& part) {
  for (const auto& component : part.components())
    if (auto* collider = dynamic_cast<Collider*>(component.get())) {
      collider->touchesLayers &= static_cast<uint16_t>(~kCrateLayer);
      collider->Rebuild();
    }
  for (Transform* child : part.transform().children()) KeepOffCrates(child->object());
}

Run Race(int crates, double gameSeconds, bool carTouchesCrates) {
  InstallGameStore(KeyValueStore::OpenInMemory());
  SharedPrefs::SetOption("Level_01", kFuelOption, kFullTankLevel);
  World world;
  world.LoadSceneNow("Level_01_01");
  // Only the loose crates stand on the course.
  if (SceneObject* hazards = world.FindByPath("Hazards")) {
    hazards->SetActive(false);
    world.Remove(*hazards);
  }
  PlaceCrates(world, crates, carTouchesCrates);
  if (SceneObject* car = world.FindWithTag(names::tag::kCar); car && !carTouchesCrates) KeepOffCrates(*car);
  Autopilot pilot;
  pilot.Drive(world);
  world.Frame(kFrame);
  const long long frames = static_cast<long long>(gameSeconds / kFrame);
  box2dSeconds = 0;
  auto start = BenchClock::now();
  for (long long i = 0; i < frames; ++i) {
    pilot.Drive(world);
    world.Frame(kFrame);
  }
  Run run;
  run.microsPerFrame = SecondsSince(start) / static_cast<double>(frames) * 1e6;
  run.box2dMicrosPerFrame = box2dSeconds / static_cast<double>(frames) * 1e6;
  PhysicsWorld& physics = world.System<PhysicsWorld>();
  run.bodies = physics.bodyCount();
  run.simulated = physics.simulatedBodyCount();
  run.awake = physics.awakeBodyCount();
  if (SceneObject* car = world.FindWithTag(names::tag::kCar)) run.carX = car->transform().position().x;
  return run;
}

}  // namespace
}  // namespace gh

// Box2D's step, timed: this program's definition comes before the shared
// library's for every call the engine makes, and hands each to the library's.
void b2World::Step(float timeStep, int32 velocityIterations, int32 positionIterations) {
  using RealStep = void (*)(b2World*, float, int32, int32);
  static const RealStep real = reinterpret_cast<RealStep>(dlsym(RTLD_NEXT, "_ZN7b2World4StepEfii"));
  const auto start = gh::BenchClock::now();
  real(this, timeStep, velocityIterations, positionIterations);
  gh::box2dSeconds += gh::SecondsSince(start);
}

int main(int argc, char** argv) {
  using namespace gh;
  const double seconds = NumberArg(argc, argv, 1, 60);
  const int rounds = IntArg(argc, argv, 2, 3);
  const int only = IntArg(argc, argv, 3, 0);
  if (seconds <= 0 || rounds < 1 || only < 0)
    return UsageError("body_scaling_bench [game seconds > 0] [rounds >= 1] [only size: 1, 4, 16 or 64]");
  AudioDevice::Get().SetMuted(true);
  std::printf(
      "body scaling: Level_01_01 without hazards, loose crates along it on a layer the car does not touch "
      "(except the pushing pair), %.0f game s, best of %d\n",
      seconds, rounds);
  auto best = [&](int factor, bool carTouchesCrates) {
    Run fastest;
    for (int r = 0; r < rounds; ++r) {
      Run run = Race(kBaseCrates * factor, seconds, carTouchesCrates);
      if (r == 0 || run.microsPerFrame < fastest.microsPerFrame) fastest = run;
    }
    return fastest;
  };
  auto print = [](const char* label, int factor, const Run& run, double base) {
    std::printf(
        "  %-8s %2dx (%4d crates): %8.1f us per frame, %.2fx the 1x frame; bodies %zu, simulated %zu, "
        "awake %zu; car at x = %.0f\n",
        label, factor, kBaseCrates * factor, run.microsPerFrame, run.microsPerFrame / std::max(base, 1e-9),
        run.bodies, run.simulated, run.awake, run.carX);
  };
  double base = 0;
  bool met = true;
  for (int factor : {1, 4, 16, 64}) {
    if (only != 0 && factor != only) continue;
    const Run run = best(factor, false);
    if (base == 0) base = run.microsPerFrame;
    print("passing", factor, run, base);
    const std::string at = "body_scaling." + std::to_string(factor) + "x";
    const std::string crates = std::to_string(kBaseCrates * factor) +
                               " loose crates along the course, on a layer the car does not touch";
    ReportRow((at + "_us").c_str(), run.microsPerFrame, "us", NoGoal(), ("frame with " + crates).c_str());
    ReportRow((at + "_awake").c_str(), static_cast<double>(run.awake), "bodies", NoGoal(),
              ("bodies awake at the end, " + crates).c_str());
    if (factor == 16 && only == 0)
      met &= ReportRow("body_scaling.16x_ratio", run.microsPerFrame / base, "x", AtMost(2),
                       "frame with 16x the crates over the 1x frame, the car passing them (it does not touch "
                       "their layer)");
  }
  if (only == 0) {
    double pushedBase = 0, pushed16 = 0;
    for (int factor : {1, 4, 16}) {
      const Run run = best(factor, true);
      if (pushedBase == 0) pushedBase = run.microsPerFrame;
      if (factor == 16) pushed16 = run.microsPerFrame;
      print("pushing", factor, run, pushedBase);
      std::printf("           Box2D's step: %8.1f us of it\n", run.box2dMicrosPerFrame);
      char name[64], what[128];
      std::snprintf(name, sizeof name, "body_scaling.pushing_%dx_overhead", factor);
      std::snprintf(what, sizeof what,
                    "frame with the car pushing %d crates over Box2D's own step doing those contacts",
                    kBaseCrates * factor);
      met &= ReportRow(name, run.microsPerFrame / std::max(run.box2dMicrosPerFrame, 1e-9), "x", AtMost(1.15),
                       what);
    }
    ReportRow("body_scaling.16x_pushing_ratio", pushed16 / pushedBase, "x", NoGoal(),
              "frame with 16x the crates over the 1x frame, the car pushing the crates it meets");
  }
  return met ? 0 : 1;
}
