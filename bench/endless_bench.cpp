// How the endless roads hold up far from the start: the autopilot drives
// each theme's endless road headless (fixed 1/60 s frames, silent, an
// in-memory store) for 20 km, and at every kilometre the bench notes the
// process's resident memory, the objects in the world (and how many of them
// lie outside the chunks standing), the bodies in the physics world, and the
// main thread's frame cost over that kilometre.
//
// The road is built and taken down in chunks as the car goes, so nothing may
// grow with distance. The road also grows harder with distance by design
// until 10 km (more hills, features and hazards), so the first kilometre is
// the lightest of all; what must stay flat is the road past that point: the
// last kilometre against the 11th to 15th (the first at the road's hardest),
// and the last five against the five before, each averaged over the ten roads
// so one road's crowded kilometre does not decide. Memory is each road's last
// kilometre against its own first.
//
// A car's tank and health do not last 20 km, so this bench alone tops them up
// every frame (the autopilot still drives, climbs and lands as in a race); a
// road whose race ends even so (on its roof) fails the bench at the distance
// reached.
//
//   endless_bench [kilometres] [first theme 1..10] [last theme 1..10]
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <fstream>
#include <string>
#include <vector>

#include "bench_report.h"
#include "course/road_chunk.h"
#include "course/road_seed.h"
#include "drive/autopilot.h"
#include "names/shared_names.h"
#include "platform/audio/audio_device.h"
#include "platform/core/world.h"
#include "platform/physics/physics_world.h"
#include "platform/render/particle_simulation.h"
#include "platform/store/key_value_store.h"
#include "platform/text/random.h"
#include "race/endless_road.h"
#include "race/game_manager.h"
#include "race/road_streamer.h"
#include "vehicle/car_controller.h"

namespace gh {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr double kKilometre = 1000;
// Game time allowed per kilometre before the bench gives up (a car stuck on a climb).
constexpr double kSecondsPerKilometre = 240;
constexpr int kHardestKilometre = static_cast<int>(kRoadHardest / kKilometre) + 1;  // the 11th

double ResidentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  long long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

// The main thread's own time: the worker that makes chunks is not the frame's
// cost, and time the machine gives to other work is not counted.
double ThreadMicroseconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

size_t TreeSize(const SceneObject& o) {
  size_t n = 1;
  for (const Transform* t : o.transform().children()) n += TreeSize(t->object());
  return n;
}

struct Kilometre {
  double rssMb = 0;
  size_t objects = 0;            // the most over the kilometre
  size_t outsideChunks = 0;      // at its end: the race, the backdrop, loose parts
  int bodies = 0;                // the most over the kilometre
  double meanFrameUs = 0;        // main thread time
  double worstBuildFrameUs = 0;  // wall time of the worst frame that read or built a chunk
};

struct Drive {
  std::vector<Kilometre> kilometres;
  double distance = 0;
  double gameSeconds = 0;
};

Drive DriveRoad(int level, int kilometres) {
  SeedRandom(1);
  InstallGameStore(KeyValueStore::OpenInMemory());
  EndlessRoadChoice::Current() = {};
  World world;
  world.System<ParticleSimulation>().SetWatched(false);
  world.LoadSceneNow(EndlessSceneName(level));
  Autopilot pilot;
  Drive drive;
  const double limit = kSecondsPerKilometre * kilometres;
  RoadStreamer* road = world.FindByPath("Road")->Get<RoadStreamer>();
  GameManager* gm = world.FindWithTag(names::tag::kRaceController)->Get<GameManager>();
  b2World& physics = world.System<PhysicsWorld>().box2d();
  Kilometre k;
  double frameSum = 0;
  long long frames = 0;
  while (drive.kilometres.size() < static_cast<size_t>(kilometres) && world.time().time < limit) {
    if (CarController* car = gm->car()) {
      car->fuelVolume = car->fuelMaxVolume;
      car->currentHealth = 100;
    }
    const int built = road->chunksBuilt();
    const bool reading = road->building();
    const auto wall = BenchClock::now();
    const double cpu = ThreadMicroseconds();
    pilot.Drive(world);
    world.Frame(kFrame);
    frameSum += ThreadMicroseconds() - cpu;
    ++frames;
    if (road->chunksBuilt() != built || road->building() != reading)
      k.worstBuildFrameUs = std::max(k.worstBuildFrameUs, SecondsSince(wall) * 1e6);
    k.objects = std::max(k.objects, world.objectCount());
    k.bodies = std::max(k.bodies, physics.GetBodyCount());
    if (gm->gameState() == GameManager::GameState::COMPLETED) break;
    drive.distance = gm->DistanceDriven();
    if (drive.distance >= kKilometre * static_cast<double>(drive.kilometres.size() + 1)) {
      k.rssMb = ResidentMegabytes();
      size_t inChunks = 0;
      for (int i = road->chunksBuilt() - road->chunksHeld(); i < road->chunksBuilt(); ++i)
        if (const SceneObject* chunk = world.FindByPath("RoadChunk_" + std::to_string(i)))
          inChunks += TreeSize(*chunk);
      k.outsideChunks = world.objectCount() - inChunks;
      k.meanFrameUs = frameSum / static_cast<double>(std::max(1LL, frames));
      drive.kilometres.push_back(k);
      k = {};
      frameSum = 0;
      frames = 0;
    }
  }
  drive.gameSeconds = world.time().time;
  return drive;
}

// The mean over the roads of kilometres first..last (1-based) of `figure`.
template <class F>
double Mean(const std::vector<Drive>& drives, int first, int last, F figure) {
  double sum = 0;
  int n = 0;
  for (const Drive& d : drives)
    for (int km = first; km <= last; ++km, ++n) sum += figure(d.kilometres[static_cast<size_t>(km - 1)]);
  return n ? sum / n : 0;
}

}  // namespace
}  // namespace gh

int main(int argc, char** argv) {
  using namespace gh;
  const int kilometres = IntArg(argc, argv, 1, 20);
  const int firstLevel = IntArg(argc, argv, 2, 1);
  const int lastLevel = IntArg(argc, argv, 3, kEndlessLevels);
  if (kilometres < kHardestKilometre + 1 || firstLevel < 1 || lastLevel > kEndlessLevels ||
      firstLevel > lastLevel)
    return UsageError("endless_bench [kilometres >= 12] [first theme 1..10] [last theme 1..10]");
  AudioDevice::Get().SetMuted(true);
  const double rssAtStart = ResidentMegabytes();
  std::vector<Drive> drives;
  bool met = true;
  double shortest = 1e30, worstBuild = 0;
  try {
    for (int level = firstLevel; level <= lastLevel; ++level) {
      drives.push_back(DriveRoad(level, kilometres));
      const Drive& d = drives.back();
      shortest = std::min(shortest, d.distance);
      std::printf("endless bench: %s, %.0f m in %.0f s of game time\n", EndlessSceneName(level).c_str(),
                  d.distance, d.gameSeconds);
      if (d.kilometres.size() < static_cast<size_t>(kilometres)) {
        std::fprintf(stderr, "endless_bench: the race on %s ended at %.0f m\n",
                     EndlessSceneName(level).c_str(), d.distance);
        met = false;
        drives.pop_back();
      }
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "endless_bench: %s\n", e.what());
    return 1;
  }
  met &= ReportRow("endless.distance", shortest, "m", AtLeast(kKilometre * kilometres),
                   "metres of endless road the autopilot drove headless, the shortest of the roads");
  if (drives.empty()) return 1;
  std::printf("  the mean over %zu roads, per kilometre:\n", drives.size());
  std::printf("   km   RSS MB  objects  outside chunks  bodies  frame us  worst chunk frame us\n");
  for (int km = 1; km <= kilometres; ++km) {
    double worst = 0;
    for (const Drive& d : drives)
      worst = std::max(worst, d.kilometres[static_cast<size_t>(km - 1)].worstBuildFrameUs);
    worstBuild = std::max(worstBuild, worst);
    std::printf("  %3d  %7.1f  %7.0f  %14.0f  %6.1f  %8.2f  %8.0f\n", km,
                Mean(drives, km, km, [](const Kilometre& k) { return k.rssMb; }),
                Mean(drives, km, km, [](const Kilometre& k) { return static_cast<double>(k.objects); }),
                Mean(drives, km, km, [](const Kilometre& k) { return static_cast<double>(k.outsideChunks); }),
                Mean(drives, km, km, [](const Kilometre& k) { return static_cast<double>(k.bodies); }),
                Mean(drives, km, km, [](const Kilometre& k) { return k.meanFrameUs; }), worst);
  }
  const int hard = kHardestKilometre, last = kilometres, half = (last - hard + 1) / 2;
  auto frame = [](const Kilometre& k) { return k.meanFrameUs; };
  auto objects = [](const Kilometre& k) { return static_cast<double>(k.objects); };
  auto outside = [](const Kilometre& k) { return static_cast<double>(k.outsideChunks); };
  auto bodies = [](const Kilometre& k) { return static_cast<double>(k.bodies); };
  double rssGrowth = 0;
  for (const Drive& d : drives) rssGrowth += d.kilometres.back().rssMb / d.kilometres.front().rssMb;
  rssGrowth /= static_cast<double>(drives.size());
  std::printf(
      "  resident memory: %.1f MB before the first road, %.1f MB after its first km, %.1f MB after the "
      "last road's last km\n",
      rssAtStart, drives.front().kilometres.front().rssMb, drives.back().kilometres.back().rssMb);
  met &= ReportRow("endless.rss.first_km", Mean(drives, 1, 1, [](const Kilometre& k) { return k.rssMb; }),
                   "MB", NoGoal(), "resident memory after the first kilometre");
  met &= ReportRow("endless.rss.last_km", rssGrowth, "x", AtMost(1.10),
                   "resident memory after the last kilometre of a road, against its first");
  met &= ReportRow("endless.frame.first_km", Mean(drives, 1, 1, frame), "us", NoGoal(),
                   "main thread time per frame over the first kilometre, the road's lightest");
  met &= ReportRow("endless.frame.hardest_km", Mean(drives, hard, hard, frame), "us", NoGoal(),
                   "main thread time per frame over the 11th kilometre, the first at the road's hardest");
  met &= ReportRow(
      "endless.frame.last_km", Mean(drives, last, last, frame) / Mean(drives, hard, hard + half - 1, frame),
      "x", AtMost(1.10), "main thread time per frame over the last kilometre, against the 11th to 15th");
  met &=
      ReportRow("endless.frame.last_half",
                Mean(drives, last - half + 1, last, frame) / Mean(drives, hard, hard + half - 1, frame), "x",
                AtMost(1.10), "main thread time per frame over the last five km, against the five before");
  met &=
      ReportRow("endless.objects.last_half",
                Mean(drives, last - half + 1, last, objects) / Mean(drives, hard, hard + half - 1, objects),
                "x", AtMost(1.10), "most objects in a kilometre, the last five km against the five before");
  met &= ReportRow("endless.objects.outside_chunks",
                   Mean(drives, last, last, outside) / Mean(drives, 1, 1, outside), "x", AtMost(1.10),
                   "objects outside the standing chunks at the last kilometre, against the first");
  met &= ReportRow("endless.bodies.last_half",
                   Mean(drives, last - half + 1, last, bodies) / Mean(drives, hard, hard + half - 1, bodies),
                   "x", AtMost(1.10),
                   "most physics bodies in a kilometre, the last five km against the five before");
  met &= ReportRow("endless.chunk_frame", worstBuild / 1000, "ms", AtMost(4),
                   "the worst frame that read or built a chunk, of all the roads (wall time)");
  return met ? 0 : 1;
}
