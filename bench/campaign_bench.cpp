// Plays the whole game from an empty store, headless, as a patient player
// would who only ever holds the controls the autopilot holds: before each
// race it spends the cash it has earned in the garage, cheapest useful
// upgrade first, then races the next map until the map is finished. Prints a
// table per map (races, cash earned, best distance, upgrades bought) and the
// checks of the game's balance; exits 1 when one of them fails.
//
//   campaign_bench [seed] [race limit] [processes]
//   campaign_bench survey [seed]      (how far a few loadouts get on every map)
//   campaign_bench pay [seed] [processes]
//                                     (cash per minute of driving, maps against
//                                     the endless road, level by level)
//
// The seed fixes the game's random numbers, so a run repeats exactly. A race
// depends only on its map and loadout, so the races a map may need are run
// side by side, one process each, and the campaign walks through them.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <exception>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench_report.h"
#include "drive/autopilot.h"
#include "garage/catalogue.h"
#include "garage/shared_prefs.h"
#include "names/shared_names.h"
#include "platform/audio/audio_device.h"
#include "platform/core/world.h"
#include "platform/store/key_value_store.h"
#include "platform/text/random.h"
#include "race/endless_pay.h"
#include "race/game_manager.h"
#include "race/race_tally.h"
#include "race/road_records.h"
#include "vehicle/car_controller.h"
#include "vehicle/upgrade_table.h"

namespace gh {
namespace {

using GameState = GameManager::GameState;

constexpr float kFrame = 1.0f / 60.0f;
constexpr double kRaceLimitSeconds = 900;  // a race still running by then counts as stuck
// Between two upgrades of the same price, the one that carries the car further first.
constexpr std::array<int, kOptionCount> kPreference = {option::kFuel,    option::kEngine, option::kWheel,
                                                       option::kDefense, option::kBoost,  option::kGun};

enum class Ending { Finished, OutOfFuel, EngineBroken, UpsideDown, Stuck };
const char* EndingName(Ending e) {
  static const char* names[] = {"finished", "out of fuel", "engine broken", "upside down", "stuck"};
  return names[static_cast<int>(e)];
}

struct Race {
  int percent = 0;
  int income = 0;
  Ending ending = Ending::Stuck;
  double seconds = 0;
  double drivingSeconds = 0;  // from the start word to the end, as the pay is measured
  int earned = 0;             // before an endless road's pace limit
  int metres = 0;
};

struct MapRow {
  std::string map;
  int races = 0;
  int cash = 0;
  int bestPercent = 0;
  std::vector<std::string> bought;  // before this map's races
  int endings[5] = {};
};

// The garage's greedy buyer, cheapest first: since it buys nothing while the
// cheapest upgrade is out of reach, the order of its purchases within a
// level does not depend on the cash, only how far along it it has come.
struct Purchase {
  int option;
  int level;
  int price;
};
std::vector<Purchase> PurchaseOrder() {
  std::array<int, kOptionCount> levels = kInitialOptionLevels;
  std::vector<Purchase> order;
  for (;;) {
    int best = -1, bestPrice = 0;
    for (int id : kPreference) {
      const auto& row = PriceRows()[id - 1];
      if (!CanRaise(row, kDefaultLevels[id - 1], levels[id - 1])) continue;
      const int price = *NextPrice(row, levels[id - 1]);
      if (best < 0 || price < bestPrice) best = id, bestPrice = price;
    }
    if (best < 0) return order;
    order.push_back({best, ++levels[best - 1], bestPrice});
  }
}

// One race of a map with the first `bought` purchases of its level made, in a
// fresh world and store; the game's random numbers are seeded from the seed,
// the map and the loadout, so the race is the same wherever it is run.
// A map index of kMapCount + level races that level's endless road instead.
Race RunRace(int seed, int mapIndex, const std::vector<Purchase>& order, size_t bought) {
  InstallGameStore(KeyValueStore::OpenInMemory());
  const bool endless = mapIndex >= kMapCount;
  const int level = endless ? mapIndex - kMapCount : LevelNumber(mapIndex);
  SharedPrefs::SetMapIndex(endless ? kMapCount : mapIndex);
  const std::string map = endless ? EndlessSceneName(level) : MapList()[mapIndex];
  const std::string levelKey = MapLevelOf(MapList()[(level - 1) * kMapsPerLevel]);
  for (size_t i = 0; i < bought; ++i) SharedPrefs::SetOption(levelKey, order[i].option, order[i].level);
  SeedRandom(static_cast<uint32_t>(seed) * 7919u + static_cast<uint32_t>(mapIndex * 64 + bought));
  World world;
  world.LoadSceneNow(map);
  Autopilot pilot;
  GameManager* gm = world.FindWithTag(names::tag::kRaceController)->Get<GameManager>();
  SceneObject* carObject = world.FindWithTag(names::tag::kCar);
  CarController* car = carObject->Get<CarController>();
  Race race;
  // Until the results show; a pause (the car left standing) is resumed, as the player would.
  while (gm->gameState() != GameState::COMPLETED && world.time().time < kRaceLimitSeconds) {
    if (gm->gameState() == GameState::PAUSED) gm->ResumeGame();
    pilot.Drive(world);
    world.Frame(kFrame);
  }
  race.seconds = world.time().time;
  race.income = SharedPrefs::GetCash();
  race.drivingSeconds = RaceTally::Current().drivingSeconds;
  race.metres = static_cast<int>(gm->DistanceDriven());
  if (const CompletedMenu* results = gm->completedMenu.Get())
    race.earned = results->shownIncome().total - results->shownIncome().paceCut;
  const float x = carObject->transform().position().x;
  race.percent = std::clamp(static_cast<int>(std::floor(x * 100 / gm->GetMaxDistance())), 0, 100);
  if (gm->gameState() != GameState::COMPLETED)
    race.ending = Ending::Stuck;
  else if (car->isFinished())
    race.ending = Ending::Finished;
  else if (car->outOfServiceCause() == RaceEnding::UpsideDown)
    race.ending = Ending::UpsideDown;
  else
    race.ending = car->engineBroken() ? Ending::EngineBroken : Ending::OutOfFuel;
  return race;
}

// A race to run: a map and how many of its level's purchases are made.
struct Job {
  int mapIndex;
  size_t bought;
};

// Runs the races, up to `workers` at once, one process each; results in job order.
std::vector<Race> RunRaces(int seed, const std::vector<Purchase>& order, const std::vector<Job>& jobs,
                           int workers) {
  std::vector<Race> races(jobs.size());
  std::map<pid_t, std::pair<size_t, int>> running;  // pid -> job, read end
  bool failed = false;
  auto reap = [&] {
    int status = 0;
    const pid_t pid = wait(&status);
    auto it = running.find(pid);
    if (it == running.end()) return;
    auto [job, readEnd] = it->second;
    failed |= read(readEnd, &races[job], sizeof(Race)) != static_cast<ssize_t>(sizeof(Race));
    failed |= !WIFEXITED(status) || WEXITSTATUS(status) != 0;
    close(readEnd);
    running.erase(it);
  };
  for (size_t j = 0; j < jobs.size(); ++j) {
    while (static_cast<int>(running.size()) >= workers) reap();
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) throw std::runtime_error("no pipe for a race");
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("no process for a race");
    if (pid == 0) {
      close(pipeEnds[0]);
      Race race;
      try {
        race = RunRace(seed, jobs[j].mapIndex, order, jobs[j].bought);
      } catch (const std::exception& e) {
        std::fprintf(stderr, "campaign_bench: %s\n", e.what());
        _exit(1);
      }
      const bool sent = write(pipeEnds[1], &race, sizeof race) == static_cast<ssize_t>(sizeof race);
      _exit(sent ? 0 : 1);
    }
    close(pipeEnds[1]);
    running[pid] = {j, pipeEnds[0]};
  }
  while (!running.empty()) reap();
  if (failed) throw std::runtime_error("a race failed to run");
  return races;
}

struct Campaign {
  std::vector<MapRow> rows;
  int races = 0;
  int stuck = 0;
  int firstUpgradeAfter = 0;  // races before the first purchase
  bool done = false;
};

Campaign Play(int seed, int raceLimit, int workers) {
  const std::vector<Purchase> order = PurchaseOrder();
  Campaign c;
  int cash = 0;
  size_t bought = 0;  // purchases made for the current level
  for (int index = 0; index < kMapCount && c.races < raceLimit; ++index) {
    if (index % kMapsPerLevel == 0) bought = 0;  // a new level: its own car and upgrades
    MapRow row;
    row.map = MapList()[index];
    std::map<size_t, Race> results;  // by loadout
    for (;;) {
      for (; bought < order.size() && order[bought].price <= cash; ++bought) {
        cash -= order[bought].price;
        row.bought.push_back(std::string(Upgrade(order[bought].option).name) + " " +
                             std::to_string(order[bought].level));
        if (c.firstUpgradeAfter == 0) c.firstUpgradeAfter = c.races;
      }
      if (!results.count(bought)) {
        std::vector<Job> jobs;
        for (size_t k = bought; k <= order.size() && static_cast<int>(jobs.size()) < workers; ++k)
          jobs.push_back({index, k});
        std::vector<Race> batch = RunRaces(seed, order, jobs, workers);
        for (size_t i = 0; i < jobs.size(); ++i) results[jobs[i].bought] = batch[i];
      }
      const Race& race = results[bought];
      ++c.races;
      ++row.races;
      cash += race.income;
      row.cash += race.income;
      row.bestPercent = std::max(row.bestPercent, race.percent);
      ++row.endings[static_cast<int>(race.ending)];
      c.stuck += race.ending == Ending::Stuck;
      std::fprintf(stderr, "race %3d  %s  %3d%%  $%4d  %-13s %5.0f s\n", c.races, row.map.c_str(),
                   race.percent, race.income, EndingName(race.ending), race.seconds);
      if (race.percent >= 100 || c.races >= raceLimit) break;
    }
    c.rows.push_back(row);
    c.done = index == kMapCount - 1 && row.bestPercent >= 100;
  }
  return c;
}

std::string Joined(const std::vector<std::string>& parts) {
  std::string s;
  for (const std::string& p : parts) s += (s.empty() ? "" : ", ") + p;
  return s.empty() ? "-" : s;
}

// The balance the campaign is tuned to; each failed check is printed.
bool Check(const Campaign& c) {
  bool ok = true;
  auto expect = [&](bool good, const std::string& what) {
    std::printf("  %-4s %s\n", good ? "ok" : "FAIL", what.c_str());
    ok = ok && good;
  };
  expect(c.done, "every map finished (map_index 30)");
  expect(c.races >= 100 && c.races <= 350, "whole campaign in 100 to 350 races: " + std::to_string(c.races));
  expect(c.firstUpgradeAfter >= 1 && c.firstUpgradeAfter <= 2,
         "first upgrade bought after 1 or 2 races: " + std::to_string(c.firstUpgradeAfter));
  if (!c.rows.empty())
    expect(c.rows[0].races >= 5 && c.rows[0].races <= 12,
           "first map finished in 5 to 12 races: " + std::to_string(c.rows[0].races));
  for (size_t level = 0; level * 3 < c.rows.size(); ++level) {
    int races = 0;
    for (size_t i = level * 3; i < std::min(c.rows.size(), level * 3 + 3); ++i) races += c.rows[i].races;
    if (races > 40)
      expect(false, "level " + std::to_string(level + 1) + " needs " + std::to_string(races) + " races");
  }
  expect(c.stuck == 0, "no race left stuck: " + std::to_string(c.stuck));
  // Harder later on: the second half of the campaign takes more races than the first.
  int first = 0, second = 0;
  for (size_t i = 0; i < c.rows.size(); ++i) (i < 15 ? first : second) += c.rows[i].races;
  expect(second > first, "later maps take more races: " + std::to_string(first) + " in levels 1-5, " +
                             std::to_string(second) + " in levels 6-10");
  return ok;
}

// Every map with a few loadouts of its level, from nothing bought to everything:
// how far each gets and how it ends, the figures the recipes are tuned by.
int Survey(int seed, int workers) {
  const std::vector<Purchase> order = PurchaseOrder();
  const std::vector<size_t> loadouts = {0, order.size() / 4, order.size() / 2, order.size() * 3 / 4,
                                        order.size()};
  std::vector<Job> jobs;
  for (int index = 0; index < kMapCount; ++index)
    for (size_t k : loadouts) jobs.push_back({index, k});
  const std::vector<Race> races = RunRaces(seed, order, jobs, workers);
  std::printf("survey: distance and ending with 0, 1/4, 1/2, 3/4 and all of the level's %zu upgrades\n",
              order.size());
  for (int index = 0; index < kMapCount; ++index) {
    std::printf("  %s", MapList()[index].c_str());
    for (size_t i = 0; i < loadouts.size(); ++i) {
      const Race& r = races[index * loadouts.size() + i];
      std::printf("  %3d%% %-13s", r.percent, EndingName(r.ending));
    }
    std::printf("\n");
  }
  return 0;
}

// Cash per minute of driving, level by level, with a few loadouts of the
// level: its three maps raced once each against its endless road. The
// endless road's figure is given before and after its pace limit, which is
// what keeps it at or under the maps' figure.
int Pay(int seed, int workers) {
  const std::vector<Purchase> order = PurchaseOrder();
  const std::vector<size_t> loadouts = {0, order.size() / 2, order.size()};
  std::vector<Job> jobs;
  for (int level = 1; level <= kLevelCount; ++level)
    for (size_t k : loadouts) {
      for (int map = 0; map < kMapsPerLevel; ++map) jobs.push_back({(level - 1) * kMapsPerLevel + map, k});
      jobs.push_back({kMapCount + level, k});
    }
  const std::vector<Race> races = RunRaces(seed, order, jobs, workers);
  auto perMinute = [](double cash, double seconds) { return seconds > 0 ? cash * 60 / seconds : 0.0; };
  std::printf("pay: cash per minute of driving, the level's three maps against its endless road\n\n");
  std::printf(
      "| level | upgrades | maps $/min | endless $/min (before the limit) | endless metres | limit |\n");
  std::printf("|---|---|---|---|---|---|\n");
  bool ok = true;
  size_t j = 0;
  for (int level = 1; level <= kLevelCount; ++level) {
    for (size_t k : loadouts) {
      double cash = 0, seconds = 0;
      for (int map = 0; map < kMapsPerLevel; ++map, ++j) {
        cash += races[j].income;
        seconds += races[j].drivingSeconds;
      }
      const Race& road = races[j++];
      const double maps = perMinute(cash, seconds);
      const double paid = perMinute(road.income, road.drivingSeconds);
      std::printf("| %d | %zu/%zu | %.1f | %.1f (%.1f) | %d | %d |\n", level, k, order.size(), maps, paid,
                  perMinute(road.earned, road.drivingSeconds), road.metres,
                  kEndlessDollarsPerMinute[level - 1]);
      ok = ok && paid <= maps + 1e-9;
    }
  }
  std::printf(
      "\n  %-4s the endless road pays at most what the maps pay per minute, at every level and loadout\n",
      ok ? "ok" : "FAIL");
  return ok ? 0 : 1;
}

}  // namespace
}  // namespace gh

int main(int argc, char** argv) {
  using namespace gh;
  const int processors = static_cast<int>(std::max(1L, sysconf(_SC_NPROCESSORS_ONLN)));
  if (argc > 1 && std::string(argv[1]) == "survey") {
    AudioDevice::Get().SetMuted(true);
    try {
      return Survey(IntArg(argc, argv, 2, 1), processors);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "campaign_bench: %s\n", e.what());
      return 1;
    }
  }
  if (argc > 1 && std::string(argv[1]) == "pay") {
    AudioDevice::Get().SetMuted(true);
    try {
      return Pay(IntArg(argc, argv, 2, 1), IntArg(argc, argv, 3, processors));
    } catch (const std::exception& e) {
      std::fprintf(stderr, "campaign_bench: %s\n", e.what());
      return 1;
    }
  }
  const int seed = IntArg(argc, argv, 1, 1);
  const int raceLimit = IntArg(argc, argv, 2, 600);
  const int workers = IntArg(argc, argv, 3, processors);
  if (raceLimit <= 0 || workers <= 0)
    return UsageError("campaign_bench [seed] [race limit > 0] [processes > 0]");
  AudioDevice::Get().SetMuted(true);
  const auto start = BenchClock::now();
  Campaign c;
  try {
    c = Play(seed, raceLimit, workers);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "campaign_bench: %s\n", e.what());
    return 1;
  }
  std::printf("campaign bench: seed %d, %d races in %.0f s of wall time\n\n", seed, c.races,
              SecondsSince(start));
  std::printf(
      "| map | races | cash earned | best distance | endings (finished / fuel / engine / roof) | upgrades "
      "bought "
      "|\n");
  std::printf("|---|---|---|---|---|---|\n");
  for (const MapRow& r : c.rows)
    std::printf("| %s | %d | $ %d | %d%% | %d / %d / %d / %d | %s |\n", r.map.c_str(), r.races, r.cash,
                r.bestPercent, r.endings[0], r.endings[1], r.endings[2], r.endings[3],
                Joined(r.bought).c_str());
  std::printf("\n");
  return Check(c) ? 0 : 1;
}
