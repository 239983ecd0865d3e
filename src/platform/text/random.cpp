/*
 * Keeps one engine behind a mutex for the whole process. Both range functions draw from it, so a
 * replay needs the same seed and the same order of calls. A replacement source affects RandomRange
 * alone.
 */
#include "platform/text/random.h"

#include <algorithm>
#include <mutex>
#include <random>
#include <utility>

namespace gh {
namespace {

struct Generator {
  std::mutex mutex;
  std::mt19937 engine{std::random_device{}()};
  RandomRangeSource rangeSource;
};

Generator& TheGenerator() {
  static Generator generator;
  return generator;
}

}  // namespace

void SeedRandom(uint32_t seed) {
  Generator& g = TheGenerator();
  std::lock_guard lock(g.mutex);
  g.engine.seed(seed);
}

void SetRandomRangeSource(RandomRangeSource source) {
  Generator& g = TheGenerator();
  std::lock_guard lock(g.mutex);
  g.rangeSource = std::move(source);
}

float RandomRange(float min, float max) {
  // std::clamp below requires ordered bounds.
  if (min > max) std::swap(min, max);
  Generator& g = TheGenerator();
  uint32_t draw;
  RandomRangeSource source;
  {
    std::lock_guard lock(g.mutex);
    source = g.rangeSource;
    draw = source ? 0 : g.engine();
  }
  // Called outside the lock, so the source may use these functions itself. The engine does not
  // advance for such a draw.
  if (source) return std::clamp(source(min, max), min, max);
  // Dividing by the largest draw (not one past it) makes both ends reachable;
  // double keeps max - min finite for any pair of floats.
  double t = static_cast<double>(draw) / static_cast<double>(std::mt19937::max());
  double value = static_cast<double>(min) + (static_cast<double>(max) - min) * t;
  return std::clamp(static_cast<float>(value), min, max);
}

int RandomRangeInt(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  Generator& g = TheGenerator();
  // The distribution includes both ends, hence the minus one: 0 and 3 give 0 to 2. The check above
  // also keeps the subtraction from overflowing.
  std::uniform_int_distribution<int> pick(minInclusive, maxExclusive - 1);
  std::lock_guard lock(g.mutex);
  return pick(g.engine);
}

}  // namespace gh
