// How a frame's cost grows with loose bodies along the course: "Level_01_01"
// without its hazards, plus 15 x N loose crates standing on the ground along
// it (N = 1, 4, 16, 64), raced by the autopilot with a full tank. Crates far
// from the car sleep or wait out of the simulation, so the frame should
// barely grow (goal: 16x the crates at most 2x the 1x frame).
//
// Headless 1/60 s frames, silent, an in-memory store; each size is raced a
// few times and the fastest run counts. Prints microseconds per frame and
// the bodies simulated and awake at the end.
// Arguments: [game seconds per run, default 60] [rounds, default 3].
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "bench_report.h"
#include "controls/autopilot.h"
#include "garage/shared_prefs.h"
#include "platform/audio/audio_device.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/store/key_value_store.h"
#include "race/game_manager.h"

namespace gh {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kBaseCrates = 15;
constexpr int kFuelOption = 5;
constexpr float kCourseStart = 30;

struct Run {
  double microsPerFrame = 0;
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

// Evenly from the start to the finish line.
void PlaceCrates(World& world, int count) {
  PhysicsWorld& physics = world.System<PhysicsWorld>();
  float courseEnd = 4800;
  if (SceneObject* gm = world.FindWithTag("GM"))
    if (GameManager* g = gm->Get<GameManager>()) courseEnd = static_cast<float>(g->GetMaxDistance());
  const float spacing = (courseEnd - kCourseStart) / static_cast<float>(count);
  for (int i = 0; i < count; ++i) {
    float x = kCourseStart + spacing * (static_cast<float>(i) + 0.5f);
    SceneObject& crate = world.Create("Loose Crate");
    crate.transform().SetPosition({x, GroundAt(physics, x) + 0.55f, 0});
    crate.Add<RigidBody>().SetMass(15);
    crate.Add<BoxCollider>().size = {1, 1};
  }
  world.AttachPending();
}

Run Race(int crates, double gameSeconds) {
  InstallGameStore(KeyValueStore::OpenInMemory());
  SharedPrefs::SetOption("Level_01", kFuelOption, 8);
  World world;
  world.LoadSceneNow("Level_01_01");
  // Only the loose crates stand on the course.
  if (SceneObject* hazards = world.FindByPath("Hazards")) {
    hazards->SetActive(false);
    world.Remove(*hazards);
  }
  PlaceCrates(world, crates);
  Autopilot pilot;
  pilot.Drive(world);
  world.Frame(kFrame);
  const long long frames = static_cast<long long>(gameSeconds / kFrame);
  auto start = BenchClock::now();
  for (long long i = 0; i < frames; ++i) {
    pilot.Drive(world);
    world.Frame(kFrame);
  }
  Run run;
  run.microsPerFrame = SecondsSince(start) / static_cast<double>(frames) * 1e6;
  PhysicsWorld& physics = world.System<PhysicsWorld>();
  run.bodies = physics.bodyCount();
  run.simulated = physics.simulatedBodyCount();
  run.awake = physics.awakeBodyCount();
  if (SceneObject* car = world.FindWithTag("Car")) run.carX = car->transform().position().x;
  return run;
}

}  // namespace
}  // namespace gh

int main(int argc, char** argv) {
  using namespace gh;
  const double seconds = NumberArg(argc, argv, 1, 60);
  const int rounds = IntArg(argc, argv, 2, 3);
  if (seconds <= 0 || rounds < 1) return UsageError("body_scaling_bench [game seconds > 0] [rounds >= 1]");
  AudioDevice::Get().SetMuted(true);
  std::printf("body scaling: Level_01_01 without hazards, loose crates along it, %.0f game s, best of %d\n",
              seconds, rounds);
  double base = 0;
  bool met = true;
  for (int factor : {1, 4, 16, 64}) {
    Run best;
    for (int r = 0; r < rounds; ++r) {
      Run run = Race(kBaseCrates * factor, seconds);
      if (r == 0 || run.microsPerFrame < best.microsPerFrame) best = run;
    }
    if (factor == 1) base = best.microsPerFrame;
    const double ratio = best.microsPerFrame / std::max(base, 1e-9);
    std::printf(
        "  %2dx (%4d crates)  : %8.1f us per frame, %.2fx the 1x frame; bodies %zu, simulated %zu, "
        "awake %zu; car at x = %.0f\n",
        factor, kBaseCrates * factor, best.microsPerFrame, ratio, best.bodies, best.simulated, best.awake,
        best.carX);
    const std::string at = "body_scaling." + std::to_string(factor) + "x";
    const std::string crates = std::to_string(kBaseCrates * factor) + " loose crates along the course";
    ReportRow((at + "_us").c_str(), best.microsPerFrame, "us", NoGoal(), ("frame with " + crates).c_str());
    ReportRow((at + "_awake").c_str(), static_cast<double>(best.awake), "bodies", NoGoal(),
              ("bodies awake at the end, " + crates).c_str());
    if (factor == 16)
      met &= ReportRow("body_scaling.16x_ratio", ratio, "x", AtMost(2),
                       "frame with 16x the crates over the 1x frame");
  }
  return met ? 0 : 1;
}
