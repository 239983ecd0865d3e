// What the level objects cost the physics step: "Level_01_01" with 400
// zombies, crates, iron sticks, fixed obstacles, ground waters and background
// props spread along the course, against the same course keeping only the
// ones within 300 units of the car. The race controller switches the far ones
// off, so the two should cost about the same (goal: ratio at most 1.2).
//
// The car is held still in the middle of the course, so both runs see the
// same neighbourhood; headless 1/60 s frames, silent, an in-memory store.
// Each run is made three times, taking turns, and the fastest counts.
// Arguments: [game seconds per run, default 20] [objects, default 400].
#include <cstdio>
#include <vector>

#include "bench_report.h"
#include "garage/shared_prefs.h"
#include "platform/core/world.h"
#include "platform/physics/rigid_body.h"
#include "platform/store/key_value_store.h"
#include "race/game_manager.h"

namespace gh {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kCarX = 2400;
constexpr float kNear = 300;
constexpr const char* kKinds[] = {
    "Zombie", "DestroyableObject", "DestroyableStick", "NondestroyableObject", "GroundWater", "Background"};

struct Run {
  double seconds = 0;
  long long steps = 0;
  int objects = 0;
};

// One of each kind from the scene's own hazards, to copy along the course.
std::vector<SceneObject*> Samples(World& world) {
  std::vector<SceneObject*> samples;
  for (const char* tag : kKinds) {
    std::vector<SceneObject*> found;
    world.FindAllWithTag(tag, found);
    for (SceneObject* o : found)
      if (o->parent() && o->parent()->name() == "Hazards") {
        samples.push_back(o);
        break;
      }
  }
  return samples;
}

Run Measure(double gameSeconds, int count, bool onlyNear) {
  World world;
  world.LoadSceneNow("Level_01_01");
  std::vector<SceneObject*> samples = Samples(world);
  SceneObject* hazards = world.FindByPath("Hazards");
  SceneObject* car = world.FindWithTag("Car");
  if (!hazards || !car || samples.size() != std::size(kKinds)) {
    std::fprintf(stderr, "Level_01_01 lacks its hazards or its car\n");
    return {};
  }
  // The car waits in the middle of the course, held by the physics.
  Vec3 p = car->transform().position();
  car->transform().SetPosition({kCarX, p.y + 40, p.z});
  if (RigidBody* body = car->Get<RigidBody>()) body->SetBodyType(BodyType::Static);
  Run run;
  const float spacing = 4820.0f / static_cast<float>(count);
  for (int i = 0; i < count; ++i) {
    float x = spacing * (static_cast<float>(i) + 0.5f);
    if (onlyNear && (x < kCarX - kNear || x > kCarX + kNear)) continue;
    SceneObject& sample = *samples[static_cast<size_t>(i) % samples.size()];
    Vec3 at = sample.transform().position();
    world.Copy(sample, {x, at.y, at.z}, sample.transform().rotation());
    ++run.objects;
  }
  // The scene's own hazards take no part: gone before the race controller looks.
  hazards->SetActive(false);
  world.Remove(*hazards);
  world.Frame(kFrame);  // discovery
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
  const int count = IntArg(argc, argv, 2, 400);
  if (seconds <= 0 || count < 1) return UsageError("level_objects_bench [game seconds > 0] [objects >= 1]");
  InstallGameStore(KeyValueStore::OpenInMemory());
  Measure(2, count, false);  // warm the caches: sprites, sounds, templates
  // The two runs take turns, and each keeps its fastest of three: a shared
  // machine's load then weighs on both alike.
  Run all, near;
  double perAll = 0, perNear = 0;
  for (int round = 0; round < 3; ++round) {
    Run a = Measure(seconds, count, false);
    Run n = Measure(seconds, count, true);
    if (a.steps == 0 || n.steps == 0) return 1;
    double pa = a.seconds / static_cast<double>(a.steps) * 1e6;
    double pn = n.seconds / static_cast<double>(n.steps) * 1e6;
    if (round == 0 || pa < perAll) perAll = pa, all = a;
    if (round == 0 || pn < perNear) perNear = pn, near = n;
  }
  std::printf("level objects, %.0f game seconds per run, car held at x = %.0f\n", seconds, kCarX);
  std::printf("  whole course       : %8d objects, %8.1f us per physics step\n", all.objects, perAll);
  std::printf("  only within %3.0f   : %8d objects, %8.1f us per physics step\n", kNear, near.objects,
              perNear);
  bool met = ReportRow("level_objects.ratio", perAll / perNear, "x", AtMost(1.2),
                       "physics step with the whole course's level objects over only those near the car");
  return met ? 0 : 1;
}
