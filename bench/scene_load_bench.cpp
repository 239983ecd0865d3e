// How long a race scene takes to load headless: silent, no window, an
// in-memory store, as `gravehill --headless` loads it. Every map of the game
// is loaded as a run's first load, in a fresh process (its file read and
// parsed, its sounds and sprites met for the first time), several times
// each, in processor time (all of the process's threads), and the fastest
// is reported: on a shared machine with more work than cores, wall time
// counts the waits for a core, and a fresh process's page faults vary. A
// load again within a run comes from the parsed-scene cache and is not shown.
//
//   scene_load_bench [fresh processes a map > 0]   every race scene
//   scene_load_bench --first NAME                  one first load; prints its seconds
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <exception>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "bench_report.h"
#include "garage/catalogue.h"
#include "platform/audio/audio_device.h"
#include "platform/core/scene_file.h"
#include "platform/core/world.h"
#include "platform/store/key_value_store.h"
#include "platform/text/log.h"

namespace gh {
namespace {

constexpr double kGoalMs = 5;
constexpr int kFirstLoads = 7;  // fresh processes a map

void Prepare() {
  AudioDevice::Get().SetMuted(true);
  InstallGameStore(KeyValueStore::OpenInMemory());
  SetLogSink([](std::string_view) {});
}

// The processor time of the whole process (every thread): on a machine
// with more work than cores, wall time would also count the waits for one.
double ProcessSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

double LoadSeconds(const std::string& scene) {
  World world;
  const double start = ProcessSeconds();
  world.LoadSceneNow(scene);
  return ProcessSeconds() - start;
}

// The map whose scene file is the largest.
std::string LargestScene(std::span<const std::string> maps) {
  std::string largest = maps.front();
  uintmax_t most = 0;
  for (const std::string& map : maps) {
    std::error_code ec;
    const uintmax_t bytes = std::filesystem::file_size(ScenePath(map), ec);
    if (!ec && bytes > most) most = bytes, largest = map;
  }
  return largest;
}

// Runs this bench again as `--first scene` and reads the seconds it prints.
double FirstLoadInFreshProcess(const char* self, const std::string& scene) {
  int out[2];
  if (pipe(out) != 0) return -1;
  pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    close(out[1]);
    execl(self, self, "--first", scene.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(out[1]);
  char text[64] = {};
  ssize_t got = pid > 0 ? read(out[0], text, sizeof text - 1) : -1;
  close(out[0]);
  int status = 0;
  if (pid > 0) waitpid(pid, &status, 0);
  if (got <= 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return std::atof(text);
}

}  // namespace
}  // namespace gh

int main(int argc, char** argv) {
  using namespace gh;
  Prepare();
  if (argc == 3 && std::strcmp(argv[1], "--first") == 0) {
    try {
      std::printf("%.9f\n", LoadSeconds(argv[2]));
      return 0;
    } catch (const std::exception& e) {
      std::fprintf(stderr, "scene_load_bench: %s\n", e.what());
      return 1;
    }
  }
  const int rounds = IntArg(argc, argv, 1, kFirstLoads);
  if (rounds <= 0) return UsageError("scene_load_bench [fresh processes a map > 0] | --first SCENE");
  const auto& scenes = MapList();

  std::printf("scene load bench: %zu race scenes, headless, fastest of %d first loads each\n", scenes.size(),
              rounds);
  bool met = true;
  const std::string largest = LargestScene(scenes);
  for (const std::string& scene : scenes) {
    std::vector<double> firsts;
    for (int i = 0; i < rounds; ++i) {
      double s = FirstLoadInFreshProcess("/proc/self/exe", scene);
      if (s < 0) {
        std::fprintf(stderr, "scene_load_bench: the first load of %s failed\n", scene.c_str());
        return 2;
      }
      firsts.push_back(s);
    }
    const std::string name = "scene_load.first." + scene;
    const std::string what =
        "a fresh process's first load of " + scene + (scene == largest ? " (the largest map)" : "");
    met &= ReportRow(name.c_str(), *std::min_element(firsts.begin(), firsts.end()) * 1e3, "ms",
                     AtMost(kGoalMs), what.c_str());
  }
  return met ? 0 : 1;
}
