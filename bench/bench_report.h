#pragma once
// What the benchmarks share: wall-clock timing, their optional numeric
// arguments, the usage message for a bad one, and the engine-against-bare
// ratio line of the report.
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace gh {

using BenchClock = std::chrono::steady_clock;

inline double SecondsSince(BenchClock::time_point start) {
  return std::chrono::duration<double>(BenchClock::now() - start).count();
}

// Argument `index` of the command line, or `fallback` when it was not given.
inline int IntArg(int argc, char** argv, int index, int fallback) {
  return argc > index ? std::atoi(argv[index]) : fallback;
}
inline double NumberArg(int argc, char** argv, int index, double fallback) {
  return argc > index ? std::atof(argv[index]) : fallback;
}

// Prints how to call the bench; returns the exit code for bad arguments.
inline int UsageError(const char* usage) {
  std::fprintf(stderr, "usage: %s\n", usage);
  return 2;
}

// One figure against its goal, in the line the bench table collects:
// "@bench <name> <figure> <unit> <goal-op> <goal>", e.g. "@bench level_objects_ratio 1.05 x <= 1.2".
inline void PrintFigure(const char* name, double figure, const char* unit, const char* goalOp, double goal) {
  std::printf("@bench %s %.3f %s %s %g\n", name, figure, unit, goalOp, goal);
}

// The engine's time over the bare library's doing the same work.
inline void PrintRatio(double ratio, double goal) {
  std::printf("  ratio              : %8.3f (goal <= %.1f)\n", ratio, goal);
}

}  // namespace gh
