// How fast the game simulates a race without drawing: the autopilot drives
// the lightest map, "Level_01_01", and the heaviest, "Level_10_03", headless
// (fixed 1/60 s frames, silent, an in-memory store, the particles unmoved as
// `gravehill --headless` leaves them when nothing is drawn or dumped) for a
// number of game seconds on one thread. Prints game seconds per wall second
// (the aim is 1000 or more on the lightest map and 700 on the heaviest, so
// content tools and scripted play stay quick) and where the car got to.
//
// The car carries a full fuel tank (fuel level 8, 300 s of gas) unless asked
// otherwise, so the run is spent driving the whole course; a race that ends
// is started again until the game seconds are used up.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "bench_report.h"
#include "drive/autopilot.h"
#include "garage/shared_prefs.h"
#include "names/shared_names.h"
#include "platform/audio/audio_device.h"
#include "platform/core/world.h"
#include "platform/render/particle_simulation.h"
#include "platform/store/key_value_store.h"
#include "platform/text/random.h"
#include "race/game_manager.h"
#include "vehicle/car_controller.h"
#include "vehicle/upgrade_table.h"

namespace gh {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFuelOption = option::kFuel;
constexpr int kFullTankLevel = MaxOptionLevel(option::kFuel);
constexpr int kMaxRaces = 20;
constexpr uint32_t kSeed = 1;

struct RaceResult {
  float carX = 0;
  float fuel = 0;
  int state = -1;
  double gameSeconds = 0;
};

struct DriveRun {
  double frameSeconds = 0;  // wall time spent in frames
  double loadSeconds = 0;   // wall time spent loading the scene
  double gameSeconds = 0;
  long long frames = 0;
  float maxDistance = 0;
  std::vector<RaceResult> races;
};

RaceResult ResultOf(World& world, DriveRun& run) {
  RaceResult r;
  if (SceneObject* car = world.FindWithTag(names::tag::kCar)) {
    r.carX = car->transform().position().x;
    if (CarController* c = car->Get<CarController>()) r.fuel = c->fuelVolume;
  }
  if (SceneObject* gm = world.FindWithTag(names::tag::kRaceController))
    if (GameManager* g = gm->Get<GameManager>()) {
      r.state = static_cast<int>(g->gameState());
      run.maxDistance = static_cast<float>(g->GetMaxDistance());
    }
  return r;
}

// Races until `gameSeconds` of game time have passed. A race that ends
// (finished, or out of service) stops game time with time scale 0; the race
// is then loaded again, as the results panel's restart does.
DriveRun Drive(const std::string& map, double gameSeconds, int fuelLevel) {
  // The same draws every round (zombie jitter, sound pitch), so every round
  // drives the same race and a change can be checked against the last run.
  SeedRandom(kSeed);
  InstallGameStore(KeyValueStore::OpenInMemory());
  SharedPrefs::SetOption(map.substr(0, map.rfind('_')), kFuelOption, fuelLevel);
  World world;
  world.System<ParticleSimulation>().SetWatched(false);
  DriveRun run;
  while (run.gameSeconds < gameSeconds - 1e-9 && static_cast<int>(run.races.size()) < kMaxRaces) {
    auto loadStart = BenchClock::now();
    world.LoadSceneNow(map);
    run.loadSeconds += SecondsSince(loadStart);
    Autopilot pilot;
    const double left = gameSeconds - run.gameSeconds;
    // Game time runs on across loads; the race's own starts here. Its first
    // frame may still be at time scale 0, left over from the last race.
    const double raceStart = world.time().time;
    long long raceFrames = 0;
    auto start = BenchClock::now();
    while (world.time().time - raceStart < left - 1e-9 && (raceFrames == 0 || world.time().timeScale > 0)) {
      pilot.Drive(world);
      world.Frame(kFrame);
      ++raceFrames;
    }
    run.frameSeconds += SecondsSince(start);
    run.frames += raceFrames;
    RaceResult result = ResultOf(world, run);
    result.gameSeconds = world.time().time - raceStart;
    run.races.push_back(result);
    run.gameSeconds += result.gameSeconds;
  }
  return run;
}

const char* StateName(int state) {
  static const char* names[] = {"COUNT", "PLAY", "PAUSED", "FINISHED", "COMPLETED"};
  return state >= 0 && state < 5 ? names[state] : "none";
}

}  // namespace
}  // namespace gh

int main(int argc, char** argv) {
  using namespace gh;
  const double seconds = NumberArg(argc, argv, 1, 300);
  const int fuelLevel = IntArg(argc, argv, 2, kFullTankLevel);
  const int rounds = IntArg(argc, argv, 3, 3);
  if (seconds <= 0 || fuelLevel < 0 || fuelLevel > kFullTankLevel || rounds <= 0)
    return UsageError("autopilot_bench [game seconds > 0] [fuel level 0..8] [rounds > 0]");
  AudioDevice::Get().SetMuted(true);
  struct Map {
    const char* name;
    double goal;
  };
  const Map maps[] = {{"Level_01_01", 1000}, {"Level_10_03", 700}};
  bool met = true;
  for (const Map& map : maps) {
    // The fastest of a few rounds, to keep out noise; the runs are deterministic.
    DriveRun best;
    try {
      for (int r = 0; r < rounds; ++r) {
        DriveRun run = Drive(map.name, seconds, fuelLevel);
        if (r == 0 || run.frameSeconds < best.frameSeconds) best = run;
      }
    } catch (const std::exception& e) {
      std::fprintf(stderr, "autopilot_bench: %s\n", e.what());
      return 1;
    }
    const double rate = best.gameSeconds / std::max(best.frameSeconds, 1e-9);
    std::printf("autopilot bench: %s, fuel level %d, %lld frames of 1/60 s on one thread, best of %d\n",
                map.name, fuelLevel, best.frames, rounds);
    std::printf("  game time          : %8.2f s in %.3f s of wall time (+ %.3f s loading %zu races)\n",
                best.gameSeconds, best.frameSeconds, best.loadSeconds, best.races.size());
    std::printf("  speed              : %8.0f game s per wall s\n", rate);
    std::printf("  per frame          : %8.2f us\n",
                best.frameSeconds / std::max<long long>(best.frames, 1) * 1e6);
    for (size_t i = 0; i < best.races.size(); ++i) {
      const RaceResult& r = best.races[i];
      std::printf("  race %zu             : %6.1f s, car at x = %.1f m (%.1f%% of %.0f), fuel %.1f, %s\n",
                  i + 1, r.gameSeconds, r.carX,
                  best.maxDistance > 0 ? 100.0 * r.carX / best.maxDistance : 0.0, best.maxDistance, r.fuel,
                  StateName(r.state));
    }
    const std::string name = std::string("autopilot.speed.") + map.name;
    const std::string what =
        std::string("autopilot racing ") + map.name + " headless, game seconds per wall second";
    met &= ReportRow(name.c_str(), rate, "game-s/s", AtLeast(map.goal), what.c_str());
  }
  return met ? 0 : 1;
}
