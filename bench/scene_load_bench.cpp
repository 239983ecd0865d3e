// How long a race scene takes to load headless: silent, no window, an
// in-memory store, as `gravehill --headless` loads it. Every map of the game
// is loaded as a run's first load, in a fresh process (its file read and
// parsed, its sounds and sprites met for the first time), a few times each,
// and the median is reported; a load again within a run comes from the
// parsed-scene cache and is not shown.
//
//   scene_load_bench [fresh processes a map > 0]   every race scene
//   scene_load_bench --first NAME                  one first load; prints its seconds
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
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
constexpr int kFirstLoads = 5;  // fresh processes a map

void Prepare() {
  AudioDevice::Get().SetMuted(true);
  InstallGameStore(KeyValueStore::OpenInMemory());
  SetLogSink([](std::string_view) {});
}

double LoadSeconds(const std::string& scene) {
  World world;
  auto start = BenchClock::now();
  world.LoadSceneNow(scene);
  return SecondsSince(start);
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

  std::printf("scene load bench: %zu race scenes, headless, median of %d first loads each\n", scenes.size(),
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
    met &= ReportRow(name.c_str(), Median(firsts) * 1e3, "ms", AtMost(kGoalMs), what.c_str());
  }
  return met ? 0 : 1;
}
