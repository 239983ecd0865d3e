// Loaded into the game by window_bench (LD_PRELOAD): notes when the first
// frame has been presented, counted from the moment the bench started the
// game (GH_PROBE_START_NS, on the monotonic clock), and prints it once; at
// exit it prints how many frames were presented and when the last was.
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

long long NowNs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1000000000LL + t.tv_nsec;
}

long long presents = 0;
long long lastPresentNs = 0;

long long StartNs() {
  const char* start = std::getenv("GH_PROBE_START_NS");
  return start ? std::atoll(start) : 0;
}

struct CountAtExit {
  ~CountAtExit() {
    std::fprintf(stderr, "@presents %lld\n", presents);
    std::fprintf(stderr, "@last-frame %.3f\n", static_cast<double>(lastPresentNs - StartNs()) / 1e6);
  }
} countAtExit;

}  // namespace

extern "C" void SDL_RenderPresent(void* renderer) {
  using Present = void (*)(void*);
  static Present real = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
  static bool reported = false;
  if (real) real(renderer);
  ++presents;
  lastPresentNs = NowNs();
  if (reported) return;
  reported = true;
  std::fprintf(stderr, "@first-frame %.3f\n", static_cast<double>(lastPresentNs - StartNs()) / 1e6);
}
