// The game in a window, as a player starts it: how soon the first frame is on
// the screen (the first time, and again with its sprites in the disk cache),
// what the garage costs while left alone, how much memory a race in a window
// takes at most, and how steadily frames come at the cap. Runs the release
// game under its own virtual X servers (Xvfb, on free displays), and once on
// SDL's screen-less "offscreen" driver. The floor for start-up and idle is a
// bare SDL window drawn the way the game draws (probe/bare_window.cpp).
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

// Goals against a bare window: start-up to the first frame, again (sprites
// cached) and first; processor time of the idle garage.
constexpr double kStartGoal = 2, kFirstStartGoal = 3, kIdleGoal = 2;
constexpr double kIdleFrom = 4, kIdleTo = 10;  // seconds after the start
constexpr int kIdlePairs = 3;
constexpr double kRssGoalMb = 100;
constexpr double kTimeoutSeconds = 180;

struct Xvfb {
  pid_t pid = -1;
  std::string display;

  // Starts a server on a display number it picks itself.
  bool Start(const char* screen = "1280x720x24") {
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
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen, "-nolisten", "tcp",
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
  double lastFrameMs = -1;
  long long presents = 0;
  double sampledCores = -1;  // over the sampling window, when one was asked for
  std::string errors;

  // Frames a second between the first present and the last.
  double fps() const {
    return lastFrameMs > firstFrameMs && presents > 1 ? (presents - 1) / ((lastFrameMs - firstFrameMs) / 1000)
                                                      : 0;
  }
};

// Processor seconds a running process has used so far; negative when gone.
double CpuSecondsOf(pid_t pid) {
  const std::string path = "/proc/" + std::to_string(pid) + "/stat";
  std::FILE* f = std::fopen(path.c_str(), "r");
  if (!f) return -1;
  char line[1024] = {};
  const size_t n = std::fread(line, 1, sizeof line - 1, f);
  std::fclose(f);
  // The fields after the command's name, which is in parentheses.
  const char* after = n > 0 ? std::strrchr(line, ')') : nullptr;
  if (!after) return -1;
  unsigned long long utime = 0, stime = 0;
  if (std::sscanf(after + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %llu %llu", &utime, &stime) != 2)
    return -1;
  return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

void ReadInto(int fd, std::string& out) {
  char buffer[4096];
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) out.append(buffer, static_cast<size_t>(n));
}

double NumberAfter(const std::string& text, const char* mark, double fallback) {
  const size_t at = text.find(mark);
  return at == std::string::npos ? fallback : std::atof(text.c_str() + at + std::strlen(mark));
}

struct RunSetup {
  std::string display;   // "" for SDL's offscreen driver
  std::string cacheDir;  // XDG_CACHE_HOME
  // The processor time used from `sampleFrom` to `sampleTo` seconds after the start.
  double sampleFrom = 0, sampleTo = 0;
};

// Runs `argv` (the game or the bare window) with the first-frame probe.
GameRun RunProgram(const std::vector<std::string>& args, const RunSetup& setup) {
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
    if (setup.display.empty()) {
      setenv("SDL_VIDEODRIVER", "offscreen", 1);
    } else {
      unsetenv("SDL_VIDEODRIVER");
      setenv("DISPLAY", setup.display.c_str(), 1);
    }
    setenv("XDG_CACHE_HOME", setup.cacheDir.c_str(), 1);
    setenv("LD_PRELOAD", GH_FIRST_FRAME_PROBE, 1);
    setenv("GH_PROBE_START_NS", std::to_string(NanosecondsOf(start)).c_str(), 1);
    std::vector<std::string> all = args;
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
  double cpuFrom = -1, cpuTo = -1;
  for (;;) {
    ReadInto(errors[0], run.errors);
    if (wait4(pid, &status, WNOHANG, &usage) == pid) break;
    const double at = SecondsSince(start);
    if (setup.sampleTo > 0 && cpuFrom < 0 && at >= setup.sampleFrom) cpuFrom = CpuSecondsOf(pid);
    if (setup.sampleTo > 0 && cpuTo < 0 && at >= setup.sampleTo) cpuTo = CpuSecondsOf(pid);
    if (at > kTimeoutSeconds) {
      kill(pid, SIGKILL);
      wait4(pid, &status, 0, &usage);
      run.errors += "window_bench: the program did not stop in time\n";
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
  run.firstFrameMs = NumberAfter(run.errors, "@first-frame ", -1);
  run.lastFrameMs = NumberAfter(run.errors, "@last-frame ", -1);
  run.presents = static_cast<long long>(NumberAfter(run.errors, "@presents ", 0));
  if (cpuFrom >= 0 && cpuTo >= cpuFrom)
    run.sampledCores = (cpuTo - cpuFrom) / (setup.sampleTo - setup.sampleFrom);
  run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  if (!run.ok)
    run.errors +=
        WIFSIGNALED(status)
            ? "window_bench: the program was ended by signal " + std::to_string(WTERMSIG(status)) + "\n"
            : "window_bench: the program exited with " + std::to_string(WEXITSTATUS(status)) + "\n";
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
  const int startups = IntArg(argc, argv, 1, 7);
  const int raceSeconds = IntArg(argc, argv, 2, 20);
  const std::string game = argc > 3 ? argv[3] : GH_GAME_BINARY;
  if (startups <= 0 || raceSeconds <= 0)
    return UsageError("window_bench [start-ups > 0] [race seconds > 0] [game binary]");
  char scratch[] = "/tmp/gravehill-window-bench-XXXXXX";
  if (!mkdtemp(scratch)) {
    std::fprintf(stderr, "window_bench: cannot make a scratch folder\n");
    return 2;
  }
  const std::string dataDir = std::string(scratch) + "/data", cacheDir = std::string(scratch) + "/cache";
  std::filesystem::create_directories(dataDir);
  Xvfb server, wide;
  if ((!server.Start() && !server.Start()) || (!wide.Start("1920x1080x24") && !wide.Start("1920x1080x24"))) {
    std::fprintf(stderr, "window_bench: cannot start Xvfb\n");
    return 2;
  }
  const std::vector<std::string> gameArgs = {game, "--data-dir", dataDir};
  auto with = [&](std::vector<std::string> more) {
    std::vector<std::string> all = gameArgs;
    all.insert(all.end(), more.begin(), more.end());
    return all;
  };
  const RunSetup onServer{server.display, cacheDir};

  // The garage, the game's first screen, one frame and out: with the
  // sprites in a fresh cache (a first start), and from the cache they left
  // (every start after), each paired with a bare window's start.
  std::vector<double> cold, warm, bare;
  std::string coldText, warmText, bareText;
  for (int i = 0; i < startups; ++i) {
    const std::string fresh = cacheDir + "-first-" + std::to_string(i);
    GameRun first = RunProgram(with({"--frames", "1"}), {server.display, fresh});
    std::filesystem::remove_all(fresh);
    GameRun again = RunProgram(with({"--frames", "1"}), onServer);
    GameRun plain = RunProgram({GH_BARE_WINDOW, "1"}, onServer);
    if (Failed(first, "the first start-up") || Failed(again, "the start-up") ||
        Failed(plain, "the bare window") || first.firstFrameMs < 0 || again.firstFrameMs < 0 ||
        plain.firstFrameMs < 0)
      return 2;
    if (i == 0) continue;  // the first pair fills the cache and the disk's
    cold.push_back(first.firstFrameMs);
    warm.push_back(again.firstFrameMs);
    bare.push_back(plain.firstFrameMs);
    coldText += std::to_string(static_cast<int>(first.firstFrameMs)) + " ";
    warmText += std::to_string(static_cast<int>(again.firstFrameMs)) + " ";
    bareText += std::to_string(static_cast<int>(plain.firstFrameMs)) + " ";
  }

  // The garage left alone: the display car's wheels turn, nothing else
  // moves. Processor time is read while it sits there, past its start, in
  // pairs with the bare window; the median of the pairs' ratios counts.
  const RunSetup idle{server.display, cacheDir, kIdleFrom, kIdleTo};
  std::vector<double> idleRatios, idleGame, idleBare;
  for (int i = 0; i < kIdlePairs; ++i) {
    GameRun garage = RunProgram(with({"--seconds", std::to_string(kIdleTo + 1)}), idle);
    GameRun plain = RunProgram({GH_BARE_WINDOW, std::to_string(static_cast<int>((kIdleTo + 1) * 60))}, idle);
    if (Failed(garage, "the idle garage") || Failed(plain, "the idle bare window")) return 2;
    idleGame.push_back(garage.sampledCores);
    idleBare.push_back(plain.sampledCores);
    idleRatios.push_back(garage.sampledCores / std::max(plain.sampledCores, 1e-3));
  }

  const std::vector<std::string> race = {"--scene", "Level_01_01", "--autopilot", "--seconds",
                                         std::to_string(raceSeconds)};
  GameRun window = RunProgram(with(race), onServer);
  if (Failed(window, "the race")) return 2;
  std::vector<std::string> fullRace = race;
  fullRace.push_back("--fullscreen");
  GameRun large = RunProgram(with(fullRace), {wide.display, cacheDir});
  if (Failed(large, "the 1920x1080 race")) return 2;
  GameRun offscreen =
      RunProgram(with({"--scene", "Level_01_01", "--autopilot", "--seconds", "5"}), {"", cacheDir});
  if (Failed(offscreen, "the offscreen race")) return 2;
  std::filesystem::remove_all(scratch);

  auto cores = [](const GameRun& r) { return r.cpuSeconds / r.wallSeconds; };
  std::printf("window bench: Xvfb on %s and %s (1920x1080), %d start-ups, a race of %d game seconds\n",
              server.display.c_str(), wide.display.c_str(), startups, raceSeconds);
  std::printf("  first start-ups    : %s ms\n", coldText.c_str());
  std::printf("  start-ups          : %s ms\n", warmText.c_str());
  std::printf("  bare window        : %s ms\n", bareText.c_str());
  std::string idleText;
  for (int i = 0; i < kIdlePairs; ++i) {
    char pair[64];
    std::snprintf(pair, sizeof pair, "%.3f/%.3f ", idleGame[static_cast<size_t>(i)],
                  idleBare[static_cast<size_t>(i)]);
    idleText += pair;
  }
  std::printf("  idle garage / bare : %s cores\n", idleText.c_str());
  std::printf("  race               : %8.1f s, %.1f frames a second, %.2f cores, peak %.1f MB\n",
              window.wallSeconds, window.fps(), cores(window), window.peakMb);
  std::printf("  1920x1080 race     : %8.1f s, %.1f frames a second, %.2f cores\n", large.wallSeconds,
              large.fps(), cores(large));
  std::printf("  offscreen race     : %8.1f s, %.1f frames a second, %.2f cores, peak %.1f MB\n",
              offscreen.wallSeconds, offscreen.fps(), cores(offscreen), offscreen.peakMb);
  bool met = true;
  met &= ReportRow("window.first_frame", Median(warm), "ms", NoGoal(),
                   "window start-up under Xvfb to the garage's first frame, its sprites in the disk cache");
  met &= ReportRow("window.first_frame_bare", Median(bare), "ms", NoGoal(),
                   "the floor: a bare SDL window's start-up to its first frame, drawn as the game draws");
  met &= ReportRow("window.first_frame_ratio", Median(warm) / Median(bare), "x", AtMost(kStartGoal),
                   "start-up to the first frame over the bare window's, sprites from the cache");
  met &= ReportRow("window.first_frame_cold_ratio", Median(cold) / Median(bare), "x", AtMost(kFirstStartGoal),
                   "the same with an empty cache (a first start: every sprite rasterised)");
  met &= ReportRow("window.idle_cores", Median(idleGame), "cores", NoGoal(),
                   "processor cores the garage keeps busy in a window while nothing is touched");
  met &= ReportRow("window.idle_ratio", Median(idleRatios), "x", AtMost(kIdleGoal),
                   "that over a bare SDL window presenting 60 frames a second (the median of pairs)");
  const std::string rssWhat = "peak memory of a " + std::to_string(raceSeconds) +
                              " s window race under Xvfb (autopilot, the renderer --renderer auto picks)";
  met &= ReportRow("window.peak_rss", window.peakMb, "MB", AtMost(kRssGoalMb), rssWhat.c_str());
  met &= ReportRow("window.fps", window.fps(), "fps", Within(59, 61),
                   "frames a second in that race, first frame to last, at the cap of 60");
  met &= ReportRow("window.fps_1920x1080", large.fps(), "fps", Within(59, 61),
                   "the same race full screen at 1920x1080");
  met &= ReportRow("window.offscreen_fps", offscreen.fps(), "fps", Within(59, 61),
                   "frames a second of a window on SDL's offscreen driver, at the cap of 60");
  met &= ReportRow("window.offscreen_cores", cores(offscreen), "cores", AtMost(1.5),
                   "processor cores that window keeps busy");
  return met ? 0 : 1;
}
