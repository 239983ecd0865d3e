#pragma once
// What the benchmarks share: wall-clock timing, their optional numeric
// arguments, the usage message for a bad one, and the goal rows that the
// root ./benchmark command gathers into its table.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace gh {

using BenchClock = std::chrono::steady_clock;

inline double SecondsSince(BenchClock::time_point start) {
  return std::chrono::duration<double>(BenchClock::now() - start).count();
}

// A moment as nanoseconds on the steady clock, to hand to another process:
// on Linux that clock is CLOCK_MONOTONIC, the same in every process (the
// window bench's first-frame probe reads that clock in the game).
inline long long NanosecondsOf(BenchClock::time_point t) {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count();
}

// The middle of several measurements, which one slow run does not move.
inline double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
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

// A goal for one figure: at most `high`, at least `low`, or both.
struct BenchGoal {
  double low = -HUGE_VAL;
  double high = HUGE_VAL;
  bool Met(double figure) const { return figure >= low && figure <= high; }
};
inline BenchGoal AtMost(double high) { return {-HUGE_VAL, high}; }
inline BenchGoal AtLeast(double low) { return {low, HUGE_VAL}; }
inline BenchGoal Within(double low, double high) { return {low, high}; }
inline BenchGoal NoGoal() { return {}; }  // a figure shown for its own sake

// Prints one figure against its goal as a row of the benchmark table:
//
//   @bench <name> <figure> <unit> <op> <goal> <what was measured, in words>
//
// name: one word naming the bench and its figure (engine_frame.ratio);
// unit: one word ("x" for a ratio of two times); op: "<=", ">=" or "in", the
// last with a goal "low..high", or "info -" for a figure without a goal. Everything after the goal is the
// row's text.
// ./benchmark judges the rows itself; the return value lets a bench exit 1
// when one of its own goals is missed.
inline bool ReportRow(const char* name, double figure, const char* unit, BenchGoal goal, const char* what) {
  std::printf("@bench %s %.4g %s ", name, figure, unit);
  if (goal.low == -HUGE_VAL && goal.high == HUGE_VAL)
    std::printf("info -");
  else if (goal.low == -HUGE_VAL)
    std::printf("<= %.4g", goal.high);
  else if (goal.high == HUGE_VAL)
    std::printf(">= %.4g", goal.low);
  else
    std::printf("in %.4g..%.4g", goal.low, goal.high);
  std::printf(" %s\n", what);
  return goal.Met(figure);
}

}  // namespace gh
