// What a course's level objects cost the physics step when the car is far
// from most of them: "Level_10_03" (the heaviest map) with every zombie,
// crate, iron stick, obstacle, ground water and background prop its
// generator placed along the course, against the same scene without those
// farther than 300 units from the car. The race controller switches the far
// ones off, so the two should cost about the same (goal: at most 1.1).
//
// The car is held where it starts, on the ground, so both runs see the same
// neighbourhood; headless 1/60 s frames, silent, an in-memory store. Each run
// is made a few times, taking turns, and the fastest counts.
// Arguments: [game seconds per run, default 20] [rounds, default 5].
#include <cmath>
#include <cstdio>
#include <vector>

#include "bench_report.h"
#include "names/shared_names.h"
#include "platform/core/world.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/particle_simulation.h"
#include "platform/store/key_value_store.h"

namespace gh {
namespace {

constexpr const char* kMap = "Level_10_03";
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kNear = 300;

struct Run {
  double seconds = 0;
  long long steps = 0;
  int objects = 0;
};

Run Measure(double gameSeconds, bool onlyNear) {
  World world;
  world.System<ParticleSimulation>().SetWatched(false);
  world.LoadSceneNow(kMap);
  SceneObject* hazards = world.FindByPath("Hazards");
  SceneObject* car = world.FindWithTag(names::tag::kCar);
  if (!hazards || !car) {
    std::fprintf(stderr, "level_objects_bench: %s lacks its hazards or its car\n", kMap);
    return {};
  }
  // The car stays where it starts, held by the physics.
  if (RigidBody* body = car->Get<RigidBody>()) body->SetBodyType(BodyType::Static);
  const float carX = car->transform().position().x;
  Run run;
  std::vector<SceneObject*> far;
  for (Transform* child : hazards->transform().children()) {
    SceneObject& o = child->object();
    if (std::fabs(o.transform().position().x - carX) > kNear)
      far.push_back(&o);
    else
      ++run.objects;
  }
  if (onlyNear) {
    for (SceneObject* o : far) {
      o->SetActive(false);
      world.Remove(*o);
    }
  } else {
    run.objects += static_cast<int>(far.size());
  }
  world.Frame(kFrame);  // the removals done, the race controller's first look
  const double from = world.time().time;
  auto start = BenchClock::now();
  // A car left standing pauses the race; the bench keeps time running, since
  // the proximity passes run whatever the race's state.
  const long long frames = static_cast<long long>(gameSeconds / kFrame);
  for (long long i = 0; i < frames; ++i) {
    world.SetTimeScale(1);
    world.Frame(kFrame);
  }
  run.seconds = SecondsSince(start);
  run.steps = static_cast<long long>((world.time().time - from) / world.time().fixedDeltaTime);
  return run;
}

}  // namespace
}  // namespace gh

int main(int argc, char** argv) {
  using namespace gh;
  const double seconds = NumberArg(argc, argv, 1, 20);
  const int rounds = IntArg(argc, argv, 2, 5);
  if (seconds <= 0 || rounds < 1) return UsageError("level_objects_bench [game seconds > 0] [rounds >= 1]");
  InstallGameStore(KeyValueStore::OpenInMemory());
  Measure(2, false);  // warm the caches: the scene, sprites, sounds
  // The two runs take turns, and each keeps its fastest: a shared machine's
  // load then weighs on both alike.
  Run all, near;
  double perAll = 0, perNear = 0;
  for (int round = 0; round < rounds; ++round) {
    Run a = Measure(seconds, false);
    Run n = Measure(seconds, true);
    if (a.steps == 0 || n.steps == 0) return 2;
    double pa = a.seconds / static_cast<double>(a.steps) * 1e6;
    double pn = n.seconds / static_cast<double>(n.steps) * 1e6;
    if (round == 0 || pa < perAll) perAll = pa, all = a;
    if (round == 0 || pn < perNear) perNear = pn, near = n;
  }
  std::printf("level objects: %s, %.0f game seconds per run, the car held where it starts\n", kMap, seconds);
  std::printf("  whole course       : %8d objects, %8.1f us per physics step\n", all.objects, perAll);
  std::printf("  only within %3.0f   : %8d objects, %8.1f us per physics step\n", kNear, near.objects,
              perNear);
  bool met = ReportRow("level_objects.ratio", perAll / perNear, "x", AtMost(1.1),
                       "physics step with all of Level_10_03's level objects over only those near the car");
  return met ? 0 : 1;
}
