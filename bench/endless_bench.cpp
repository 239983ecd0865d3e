// How the endless road holds up far from the start: the autopilot drives an
// endless road headless (fixed 1/60 s frames, silent, an in-memory store) for
// 20 km, and at every kilometre the bench notes the process's resident memory,
// the objects in the world and the bodies in the physics world, and the frame
// cost over that kilometre. The road is built and taken down in chunks as the
// car goes, so none of these may grow with distance: the last kilometre's
// memory and frame cost stay within 10 % of the first's, and the counts of
// the last ten kilometres no higher than where the road's difficulty stops
// growing.
//
// A car's tank and health do not last 20 km, so this bench alone tops them up
// every frame (the autopilot still drives, climbs and lands as in a race); a
// race that ends even so (on its roof) fails the bench at the distance reached.
//
//   endless_bench [level 1..10] [kilometres]
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <fstream>
#include <string>
#include <vector>

#include "bench_report.h"
#include "course/road_seed.h"
#include "drive/autopilot.h"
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

double ResidentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  long long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

struct Kilometre {
  double rssMb = 0;
  size_t objects = 0;
  int bodies = 0;
  int chunks = 0;
  double medianFrameUs = 0;
  double meanFrameUs = 0;
  double worstFrameUs = 0;
  double worstBuildFrameUs = 0;  // the worst frame that read or built a chunk
};

struct Drive {
  std::vector<Kilometre> kilometres;
  double distance = 0;
  double gameSeconds = 0;
  int state = -1;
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
  std::vector<double> frames, buildFrames;
  frames.reserve(1 << 16);
  buildFrames.reserve(1 << 10);
  const double limit = kSecondsPerKilometre * kilometres;
  RoadStreamer* road = world.FindByPath("Road")->Get<RoadStreamer>();
  GameManager* gm = world.FindWithTag("GM")->Get<GameManager>();
  while (drive.kilometres.size() < static_cast<size_t>(kilometres) && world.time().time < limit) {
    if (CarController* car = gm->car()) {
      car->fuelVolume = car->fuelMaxVolume;
      car->currentHealth = 100;
    }
    const int before = road->chunksBuilt();
    const auto start = BenchClock::now();
    pilot.Drive(world);
    world.Frame(kFrame);
    const double us = SecondsSince(start) * 1e6;
    frames.push_back(us);
    if (road->chunksBuilt() != before || road->building()) buildFrames.push_back(us);
    if (world.time().timeScale == 0 && gm->gameState() == GameManager::GameState::COMPLETED) break;
    drive.distance = gm->DistanceDriven();
    if (drive.distance >= kKilometre * static_cast<double>(drive.kilometres.size() + 1)) {
      Kilometre k;
      k.rssMb = ResidentMegabytes();
      k.objects = world.objectCount();
      k.bodies = world.System<PhysicsWorld>().box2d().GetBodyCount();
      k.chunks = road->chunksHeld();
      double sum = 0;
      for (double f : frames) {
        sum += f;
        k.worstFrameUs = std::max(k.worstFrameUs, f);
      }
      k.meanFrameUs = frames.empty() ? 0 : sum / static_cast<double>(frames.size());
      k.medianFrameUs = Median(frames);
      for (double f : buildFrames) k.worstBuildFrameUs = std::max(k.worstBuildFrameUs, f);
      drive.kilometres.push_back(k);
      frames.clear();
      buildFrames.clear();
    }
  }
  drive.gameSeconds = world.time().time;
  drive.state = static_cast<int>(gm->gameState());
  return drive;
}

}  // namespace
}  // namespace gh

int main(int argc, char** argv) {
  using namespace gh;
  const int level = IntArg(argc, argv, 1, 3);
  const int kilometres = IntArg(argc, argv, 2, 20);
  if (level < 1 || level > kEndlessLevels || kilometres < 2)
    return UsageError("endless_bench [level 1..10] [kilometres >= 2]");
  AudioDevice::Get().SetMuted(true);
  Drive drive;
  try {
    drive = DriveRoad(level, kilometres);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "endless_bench: %s\n", e.what());
    return 1;
  }
  std::printf("endless bench: %s, autopilot, tank and health topped up, %.0f s of game time\n",
              EndlessSceneName(level).c_str(), drive.gameSeconds);
  std::printf("   km   RSS MB  objects  bodies  chunks  frame us: median   mean  worst  worst chunk frame\n");
  for (size_t i = 0; i < drive.kilometres.size(); ++i) {
    const Kilometre& k = drive.kilometres[i];
    std::printf("  %3zu  %7.1f  %7zu  %6d  %6d            %7.1f %6.1f %6.0f  %6.0f\n", i + 1, k.rssMb,
                k.objects, k.bodies, k.chunks, k.medianFrameUs, k.meanFrameUs, k.worstFrameUs,
                k.worstBuildFrameUs);
  }
  bool met = ReportRow("endless.distance", drive.distance, "m", AtLeast(kKilometre * kilometres),
                       "metres of endless road the autopilot drove headless");
  if (drive.kilometres.size() < static_cast<size_t>(kilometres)) return 1;
  const Kilometre& first = drive.kilometres.front();
  const Kilometre& last = drive.kilometres.back();
  // Counts: the last half of the road against the most seen in the first half.
  size_t objectsBefore = 0, objectsAfter = 0;
  int bodiesBefore = 0, bodiesAfter = 0;
  double worstBuild = 0;
  const size_t half = drive.kilometres.size() / 2;
  for (size_t i = 0; i < drive.kilometres.size(); ++i) {
    const Kilometre& k = drive.kilometres[i];
    (i < half ? objectsBefore : objectsAfter) = std::max(i < half ? objectsBefore : objectsAfter, k.objects);
    (i < half ? bodiesBefore : bodiesAfter) = std::max(i < half ? bodiesBefore : bodiesAfter, k.bodies);
    worstBuild = std::max(worstBuild, k.worstBuildFrameUs);
  }
  met &= ReportRow("endless.rss.first_km", first.rssMb, "MB", NoGoal(),
                   "resident memory after the first kilometre");
  met &= ReportRow("endless.rss.last_km", last.rssMb / first.rssMb, "x", AtMost(1.10),
                   "resident memory after the last kilometre, against the first");
  met &= ReportRow("endless.frame.first_km", first.medianFrameUs, "us", NoGoal(),
                   "median frame over the first kilometre (wall time, noisy on a shared machine)");
  met &= ReportRow("endless.frame.last_km", last.medianFrameUs / first.medianFrameUs, "x", AtMost(1.10),
                   "median frame over the last kilometre, against the first");
  met &= ReportRow("endless.objects.growth",
                   static_cast<double>(objectsAfter) / static_cast<double>(objectsBefore), "x", AtMost(1.0),
                   "most objects in the second half of the road, against the first half");
  met &= ReportRow("endless.bodies.growth",
                   static_cast<double>(bodiesAfter) / static_cast<double>(bodiesBefore), "x", AtMost(1.0),
                   "most physics bodies in the second half of the road, against the first half");
  met &= ReportRow("endless.chunk_frame", worstBuild / 1000, "ms", AtMost(4),
                   "the worst frame that read or built a chunk (wall time)");
  return met ? 0 : 1;
}
