// The game in a window, as a player starts it: how soon the first frame is on
// the screen, how much memory a race in a window takes at most, and how fast
// frames come. Runs the release game under its own virtual X server (Xvfb,
// on a free display), and once on SDL's screen-less "offscreen" driver.
// The saved progress goes to a scratch folder; sound goes to OpenAL's null
// output when ALSOFT_DRIVERS says so (./benchmark does).
//
//   window_bench [start-ups > 0] [race seconds > 0] [game binary]
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_report.h"

namespace gh {
namespace {

constexpr double kStartGoalMs = 200;
constexpr double kRssGoalMb = 100;
constexpr double kTimeoutSeconds = 180;

struct Xvfb {
  pid_t pid = -1;
  std::string display;

  // Starts a server on a display number it picks itself.
  bool Start() {
    Stop();
    int fds[2];
    if (pipe(fds) != 0) return false;
    pid = fork();
    if (pid == 0) {
      close(fds[0]);
      int devnull = open("/dev/null", O_WRONLY);
      dup2(devnull, STDOUT_FILENO);
      dup2(devnull, STDERR_FILENO);
      const std::string fd = std::to_string(fds[1]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x720x24", "-nolisten", "tcp",
             static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    char number[16] = {};
    ssize_t got = pid > 0 ? read(fds[0], number, sizeof number - 1) : -1;
    close(fds[0]);
    const std::string digits(number, std::strcspn(number, "\n"));
    if (got <= 0 || digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos)
      return false;
    display = ":" + digits;
    return true;
  }
  void Stop() {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    pid = -1;
  }
  ~Xvfb() { Stop(); }
};

struct GameRun {
  bool ok = false;
  double wallSeconds = 0;
  double cpuSeconds = 0;
  double peakMb = 0;
  double firstFrameMs = -1;
  long long presents = 0;
  std::string errors;
};

void ReadInto(int fd, std::string& out) {
  char buffer[4096];
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) out.append(buffer, static_cast<size_t>(n));
}

// Runs the game with `args` on `display` ("" for SDL's offscreen driver).
GameRun RunGame(const std::string& game, const std::vector<std::string>& args, const std::string& display,
                const std::string& dataDir) {
  GameRun run;
  int errors[2];
  if (pipe(errors) != 0) return run;
  const BenchClock::time_point start = BenchClock::now();
  pid_t pid = fork();
  if (pid == 0) {
    close(errors[0]);
    dup2(errors[1], STDERR_FILENO);
    int devnull = open("/dev/null", O_WRONLY);
    dup2(devnull, STDOUT_FILENO);
    if (display.empty()) {
      setenv("SDL_VIDEODRIVER", "offscreen", 1);
    } else {
      unsetenv("SDL_VIDEODRIVER");
      setenv("DISPLAY", display.c_str(), 1);
    }
    setenv("LD_PRELOAD", GH_FIRST_FRAME_PROBE, 1);
    setenv("GH_PROBE_START_NS", std::to_string(NanosecondsOf(start)).c_str(), 1);
    std::vector<std::string> all = {game, "--data-dir", dataDir};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(errors[1]);
  if (pid < 0) return run;
  fcntl(errors[0], F_SETFL, O_NONBLOCK);
  int status = 0;
  rusage usage{};
  for (;;) {
    ReadInto(errors[0], run.errors);
    if (wait4(pid, &status, WNOHANG, &usage) == pid) break;
    if (SecondsSince(start) > kTimeoutSeconds) {
      kill(pid, SIGKILL);
      wait4(pid, &status, 0, &usage);
      run.errors += "window_bench: the game did not stop in time\n";
      break;
    }
    usleep(2000);
  }
  ReadInto(errors[0], run.errors);
  close(errors[0]);
  run.wallSeconds = SecondsSince(start);
  run.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                   static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  run.peakMb = static_cast<double>(usage.ru_maxrss) / 1024;  // kilobytes on Linux
  if (size_t at = run.errors.find("@first-frame "); at != std::string::npos)
    run.firstFrameMs = std::atof(run.errors.c_str() + at + std::strlen("@first-frame "));
  if (size_t at = run.errors.find("@presents "); at != std::string::npos)
    run.presents = std::atoll(run.errors.c_str() + at + std::strlen("@presents "));
  run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  if (!run.ok)
    run.errors +=
        WIFSIGNALED(status)
            ? "window_bench: the game was ended by signal " + std::to_string(WTERMSIG(status)) + "\n"
            : "window_bench: the game exited with " + std::to_string(WEXITSTATUS(status)) + "\n";
  return run;
}

bool Failed(const GameRun& run, const char* what) {
  if (run.ok) return false;
  std::fprintf(stderr, "window_bench: %s failed:\n%s", what, run.errors.c_str());
  return true;
}

}  // namespace
}  // namespace gh

int main(int argc, char** argv) {
  using namespace gh;
  const int startups = IntArg(argc, argv, 1, 5);
  const int raceSeconds = IntArg(argc, argv, 2, 20);
  const std::string game = argc > 3 ? argv[3] : GH_GAME_BINARY;
  if (startups <= 0 || raceSeconds <= 0)
    return UsageError("window_bench [start-ups > 0] [race seconds > 0] [game binary]");
  char scratch[] = "/tmp/gravehill-window-bench-XXXXXX";
  if (!mkdtemp(scratch)) {
    std::fprintf(stderr, "window_bench: cannot make a scratch folder\n");
    return 2;
  }
  const std::string dataDir = scratch;
  Xvfb server;
  if (!server.Start() && !server.Start()) {  // a busy machine may lose the first answer
    std::fprintf(stderr, "window_bench: cannot start Xvfb\n");
    return 2;
  }

  // The garage, the game's first screen, one frame and out.
  std::vector<double> starts;
  std::string startText;
  for (int i = 0; i < startups; ++i) {
    GameRun run = RunGame(game, {"--frames", "1"}, server.display, dataDir);
    if (Failed(run, "the start-up") || run.firstFrameMs < 0) return 2;
    starts.push_back(run.firstFrameMs);
    startText += std::to_string(static_cast<int>(run.firstFrameMs)) + " ";
  }
  const std::vector<std::string> race = {"--scene", "Level_01_01", "--autopilot", "--seconds",
                                         std::to_string(raceSeconds)};
  GameRun window = RunGame(game, race, server.display, dataDir);
  if (Failed(window, "the race")) return 2;
  GameRun offscreen = RunGame(game, {"--scene", "Level_01_01", "--autopilot", "--seconds", "5"}, "", dataDir);
  if (Failed(offscreen, "the offscreen race")) return 2;
  std::filesystem::remove_all(dataDir);

  auto fps = [](const GameRun& r) { return static_cast<double>(r.presents) / r.wallSeconds; };
  auto cores = [](const GameRun& r) { return r.cpuSeconds / r.wallSeconds; };
  std::printf("window bench: Xvfb on %s, %d start-ups, a race of %d game seconds\n", server.display.c_str(),
              startups, raceSeconds);
  std::printf("  start-ups          : %s ms\n", startText.c_str());
  std::printf("  race               : %8.1f s, %.1f frames a second, %.2f cores, peak %.1f MB\n",
              window.wallSeconds, fps(window), cores(window), window.peakMb);
  std::printf("  offscreen race     : %8.1f s, %.1f frames a second, %.2f cores, peak %.1f MB\n",
              offscreen.wallSeconds, fps(offscreen), cores(offscreen), offscreen.peakMb);
  bool met = true;
  met &= ReportRow("window.first_frame", Median(starts), "ms", AtMost(kStartGoalMs),
                   "window start-up under Xvfb to the garage's first frame");
  const std::string rssWhat = "peak memory of a " + std::to_string(raceSeconds) +
                              " s window race under Xvfb (autopilot, the renderer --renderer auto picks)";
  met &= ReportRow("window.peak_rss", window.peakMb, "MB", AtMost(kRssGoalMb), rssWhat.c_str());
  met &= ReportRow("window.fps", fps(window), "fps", AtMost(61),
                   "frames a second in that race, at most the cap of 60");
  met &= ReportRow("window.offscreen_fps", fps(offscreen), "fps", AtMost(61),
                   "frames a second of a window on SDL's offscreen driver, at most the cap of 60");
  met &= ReportRow("window.offscreen_cores", cores(offscreen), "cores", AtMost(1.5),
                   "processor cores that window keeps busy");
  return met ? 0 : 1;
}
