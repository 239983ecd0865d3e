// Measures how a level's car drives on the level's first course with nothing
// bought (the first level's unless --level N), so its tuning is read off, not guessed:
//   - the share of the course covered before the tank runs dry;
//   - whether it climbs every hill of the first half (with the tank kept full);
//   - how far 2 seconds of held tilt turn it in the air;
//   - how far 2 seconds of boost on flat ground lift the speed indicator above
//     the engine's limit (with a boost tank bought, as boosting needs one);
//   - whether a plain driver (plain_driver.h) takes the car through its first
//     course with everything bought without landing on the roof.
// `--flips` instead races the plain driver over every level's three maps,
// with nothing and with everything bought, and tells how each race ended,
// how often the car went over and from what speed.
// Prints a small report; exits 1 when a figure is outside its range.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "bench_report.h"
#include "drive/autopilot.h"
#include "garage/catalogue.h"
#include "garage/shared_prefs.h"
#include "names/shared_names.h"
#include "plain_driver.h"
#include "platform/audio/audio_device.h"
#include "platform/input/pointer_dispatch.h"
#include "platform/physics/chain_collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/store/key_value_store.h"
#include "platform/text/log.h"
#include "platform/text/random.h"
#include "race/game_manager.h"
#include "vehicle/car_controller.h"
#include "vehicle/upgrade_table.h"
#include "world/terrain_markers.h"

namespace gh {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kBoostOption = option::kBoost;
int gLevel = 1;  // --level N

// The level's first course.
const std::string& FirstMap() { return MapList()[(gLevel - 1) * kMapsPerLevel]; }
constexpr float kEngineLimit = DrivenSpeedLimit(1500);  // the speed indicator at engine level 1

struct Race {
  World world;
  CarController* car = nullptr;
  GameManager* gm = nullptr;
  SceneObject* carObject = nullptr;
  float course = 1;

  // boostLevel: the boost tank bought for the first level (0: nothing bought).
  explicit Race(int boostLevel = 0) {
    SeedRandom(1);  // each measurement drives the same race on every run
    InstallGameStore(KeyValueStore::OpenInMemory());
    if (boostLevel > 0) SharedPrefs::SetOption(MapLevelOf(FirstMap()), kBoostOption, boostLevel);
    world.LoadSceneNow(FirstMap());
    carObject = world.FindWithTag(names::tag::kCar);
    car = carObject->Get<CarController>();
    gm = world.FindWithTag(names::tag::kRaceController)->Get<GameManager>();
    course = static_cast<float>(gm->GetMaxDistance());
    RunUntil([&] { return gm->IsGameStarted(); }, 10);
  }
  void Frame() { world.Frame(kFrame); }
  // Runs frames until done() or the time is up; returns the seconds run.
  double RunUntil(const std::function<bool()>& done, double seconds, Autopilot* pilot = nullptr) {
    double t = 0;
    while (t < seconds && !done()) {
      if (pilot) pilot->Drive(world);
      Frame();
      t += kFrame;
    }
    return t;
  }
  float x() const { return carObject->transform().position().x; }
  void Press(const char* tag, bool down) {
    SceneObject* o = world.FindWithTag(tag);
    if (!o) return;
    PointerEvent e{-3, 0, 0};
    down ? SendPointerDown(*o, e) : SendPointerUp(*o, e);
  }
  void Teleport(Vec3 at) {
    carObject->transform().SetPose(at, 0);
    StopBodies();
  }
  void StopBodies() {
    std::vector<RigidBody*> bodies;
    if (auto* rb = carObject->Get<RigidBody>()) bodies.push_back(rb);
    for (Transform* child : carObject->transform().children())
      if (auto* rb = child->object().Get<RigidBody>()) bodies.push_back(rb);
    for (RigidBody* rb : bodies) {
      rb->SetVelocity({0, 0});
      rb->SetAngularVelocity(0);
    }
  }
};

struct Figure {
  const char* name;
  const char* what;
  double value, low, high;
  const char* unit;
  bool ok() const { return value >= low && value <= high; }
};

Figure FuelRange() {
  Race race;
  Autopilot pilot;
  race.RunUntil([&] { return race.car->outOfFuel(); }, 180, &pilot);
  // The first map of level 1 is three to four tanks long, the later levels' first maps longer.
  return {"tuning.fuel_range", "course covered on one tank", 100.0 * race.x() / race.course, 12, 35, "%"};
}

Figure FirstHalfClimb() {
  Race race;
  Autopilot pilot;
  race.Frame();
  float best = race.x();
  double sinceProgress = 0;
  race.RunUntil(
      [&] {
        race.car->fuelVolume = 1000;  // keep the tank full: this measures climbing only
        if (race.x() > best + 1) {
          best = race.x();
          sinceProgress = 0;
        } else {
          sinceProgress += kFrame;
        }
        return race.x() >= race.course / 2 || sinceProgress > 20;
      },
      900, &pilot);
  best = std::max(best, race.x());
  return {"tuning.first_half",
          "first half climbed (furthest x / half course)",
          100.0 * best / (race.course / 2),
          100,
          1e9,
          "%"};
}

Figure AirTilt() {
  Race race;
  Vec3 p = race.carObject->transform().position();
  race.Teleport({p.x, p.y + 80, p.z});
  race.Frame();
  race.Press(names::tag::kTurnUpButton, true);
  double turned = 0;
  float last = race.carObject->transform().rotation();
  race.RunUntil(
      [&] {
        float now = race.carObject->transform().rotation();
        float d = now - last;
        while (d > 180) d -= 360;
        while (d < -180) d += 360;
        turned += d;
        last = now;
        return false;
      },
      2.0);
  race.Press(names::tag::kTurnUpButton, false);
  return {"tuning.air_tilt", "turn after 2 s of tilt in the air", turned, 180, 540, "deg"};
}

Figure FlatBoost() {
  Race race(8);  // a full boost tank of 16 s; all else as bought nothing
  // A long flat stretch far below and behind the course (past its end the race would finish).
  SceneObject& flat = race.world.Create("FlatTestGround");
  flat.transform().SetPosition({0, -500, 0});
  flat.Add<ChainCollider>().points = {{-100, 0}, {-3000, 0}};
  flat.Add<Ground>();
  race.world.AttachPending();
  race.Teleport({-2950, -500 + 1.9f, 0});
  race.car->fuelVolume = 1000;
  race.Press(names::tag::kGasButton, true);
  race.RunUntil([] { return false; }, 8.0);  // up to the engine's limit
  float before = race.car->currentSpeedIndicator_();
  race.Press(names::tag::kBoostButton, true);
  race.RunUntil([] { return false; }, 2.0);
  float after = race.car->currentSpeedIndicator_();
  race.Press(names::tag::kBoostButton, false);
  std::printf("  (flat ground: %.1f before boost, %.1f after 2 s of boost; the engine's limit is %.2f)\n",
              before, after, kEngineLimit);
  return {"tuning.boost",
          "speed after 2 s of boost over the engine's limit",
          100.0 * (after / kEngineLimit - 1),
          40,
          1e9,
          "%"};
}

// How readily a level's car turns over under a plain driver (plain_driver.h):
// one race on each of the level's three maps with nothing bought and with
// everything bought, each to its end.
struct FlipRun {
  RaceEnding ending = RaceEnding::Unknown;  // Unknown: the race was still running at the time limit
  int percent = 0;
  int flips = 0;          // times the chassis went past upside down
  float slowestFlip = 0;  // the lowest speed indicator a flip came from
  float fastestFlip = 0;
};

FlipRun PlainRun(const std::string& map, bool allBought) {
  SeedRandom(1);
  InstallGameStore(KeyValueStore::OpenInMemory());
  if (allBought)
    for (int id = 1; id <= kOptionCount; ++id)
      SharedPrefs::SetOption(MapLevelOf(map), id, MaxOptionLevel(id));
  World world;
  world.LoadSceneNow(map);
  auto* car = world.FindWithTag(names::tag::kCar)->Get<CarController>();
  auto* gm = world.FindWithTag(names::tag::kRaceController)->Get<GameManager>();
  PlainDriver driver;
  FlipRun run;
  // The speed of the last second: a flip is put down to the fastest of it, the bump's speed.
  constexpr int kRecent = 60;
  float recent[kRecent] = {};
  bool over = false;
  using State = GameManager::GameState;
  for (int frame = 0; frame < 900 * 60; ++frame) {
    const State state = gm->gameState();
    if (state == State::COMPLETED || state == State::PAUSED) break;
    driver.Drive(world, *car, kFrame);
    world.Frame(kFrame);
    recent[frame % kRecent] = car->currentSpeedIndicator_();
    const float lean = std::fabs(car->ChassisPitch());
    if (!over && lean > 90) {
      over = true;
      const float speed = *std::max_element(recent, recent + kRecent);
      run.slowestFlip = run.flips == 0 ? speed : std::min(run.slowestFlip, speed);
      run.fastestFlip = std::max(run.fastestFlip, speed);
      ++run.flips;
    } else if (over && lean < 60) {
      over = false;
    }
  }
  run.percent = car->DistancePercent();
  if (gm->gameState() == State::COMPLETED)
    run.ending = car->isFinished() ? RaceEnding::Finished : car->outOfServiceCause();
  return run;
}

const char* EndingName(RaceEnding e) {
  switch (e) {
    case RaceEnding::Finished:
      return "finished";
    case RaceEnding::OutOfFuel:
      return "out of fuel";
    case RaceEnding::EngineBroken:
      return "engine broken";
    case RaceEnding::UpsideDown:
      return "on its roof";
    default:
      return "still running";
  }
}

Figure PlainFirstMap() {
  const FlipRun run = PlainRun(FirstMap(), true);
  std::printf("  (plain driver, everything bought: %s at %d %%, over %d times)\n", EndingName(run.ending),
              run.percent, run.flips);
  return {"tuning.plain_driver",
          "first course covered by a plain driver, all bought",
          run.ending == RaceEnding::UpsideDown ? 0.0 : run.percent,
          100,
          1e9,
          "%"};
}

// One line per race of the plain driver, and a line per car.
int FlipReport() {
  std::printf(
      "Flip report: a plain driver (gas held, tilt after %.1f s past %.0f deg) on each level's maps\n",
      PlainDriver::kReaction, PlainDriver::kLean);
  std::printf("  %-12s %-8s %-14s %5s %6s %s\n", "map", "bought", "ending", "dist", "overs", "from speeds");
  int roofs = 0;
  for (int level = 1; level <= kLevelCount; ++level) {
    int levelRoofs = 0, levelOvers = 0;
    float slowest = 0;
    for (int m = 0; m < kMapsPerLevel; ++m) {
      const std::string& map = MapList()[(level - 1) * kMapsPerLevel + m];
      for (bool all : {false, true}) {
        const FlipRun run = PlainRun(map, all);
        std::printf("  %-12s %-8s %-14s %4d%% %6d", map.c_str(), all ? "all" : "nothing",
                    EndingName(run.ending), run.percent, run.flips);
        if (run.flips) std::printf("   %.0f to %.0f", run.slowestFlip, run.fastestFlip);
        std::printf("\n");
        levelRoofs += run.ending == RaceEnding::UpsideDown;
        if (run.flips) slowest = levelOvers ? std::min(slowest, run.slowestFlip) : run.slowestFlip;
        levelOvers += run.flips;
      }
    }
    std::printf("  level %2d: %d of 6 races ended on the roof, %d times over", level, levelRoofs, levelOvers);
    if (levelOvers) std::printf(", the slowest from %.0f", slowest);
    std::printf("\n");
    roofs += levelRoofs;
  }
  std::printf("  in all: %d of %d races ended on the roof\n", roofs, 6 * kLevelCount);
  return 0;
}

}  // namespace
}  // namespace gh

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--flips") == 0) {
    gh::AudioDevice::Get().SetMuted(true);
    gh::SetLogSink([](std::string_view) {});
    return gh::FlipReport();
  }
  if (argc == 3 && std::strcmp(argv[1], "--level") == 0) {
    char* end = nullptr;
    long level = std::strtol(argv[2], &end, 10);
    if (*argv[2] && !*end && level >= 1 && level <= gh::kLevelCount)
      gh::gLevel = static_cast<int>(level);
    else
      argc = 0;
  }
  if (argc != 1 && argc != 3) {
    std::fprintf(
        stderr,
        "usage: tuning_bench [--level N | --flips]   (N: 1 to 10, the level whose car and first course to\n"
        "       measure; --flips: the plain driver on every level's maps)\n");
    return 2;
  }
  gh::AudioDevice::Get().SetMuted(true);
  gh::SetLogSink([](std::string_view) {});  // the race's own warnings are not the report
  std::printf("Tuning report: the car of level %d on %s, nothing bought\n", gh::gLevel,
              gh::FirstMap().c_str());
  bool allOk = true;
  std::vector<gh::Figure> rows;
  for (auto measure : {gh::FuelRange, gh::FirstHalfClimb, gh::AirTilt, gh::FlatBoost, gh::PlainFirstMap}) {
    gh::Figure f = measure();
    allOk = allOk && f.ok();
    if (f.high > 1e8)
      std::printf("  %-52s %8.1f %-3s (wanted at least %.0f)  %s\n", f.what, f.value, f.unit, f.low,
                  f.ok() ? "ok" : "OUT OF RANGE");
    else
      std::printf("  %-52s %8.1f %-3s (wanted %.0f to %.0f)  %s\n", f.what, f.value, f.unit, f.low, f.high,
                  f.ok() ? "ok" : "OUT OF RANGE");
    rows.push_back(f);
  }
  // The table rows after the report, so that the report reads on its own.
  for (const gh::Figure& f : rows)
    gh::ReportRow(f.name, f.value, f.unit, f.high > 1e8 ? gh::AtLeast(f.low) : gh::Within(f.low, f.high),
                  f.what);
  return allOk ? 0 : 1;
}
