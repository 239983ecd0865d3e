#include "synth/limiter.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace gh::synth {

namespace {

constexpr int kLookahead = 64;  // about 3 ms

std::size_t wrap(long index, long total) { return static_cast<std::size_t>(((index % total) + total) % total); }

// The gain each sample needs, spread to its neighbours within the look-ahead.
std::vector<float> held_gain(const Samples& samples, float ceiling) {
  const auto total = static_cast<long>(samples.size());
  std::vector<float> hold(samples.size(), 1.0f);
  for (long i = 0; i < total; ++i) {
    const float level = std::fabs(samples[static_cast<std::size_t>(i)]);
    if (level <= ceiling) continue;
    const float needed = ceiling / level;
    for (long j = i - kLookahead; j <= i + kLookahead; ++j) {
      float& gain = hold[wrap(j, total)];
      gain = std::min(gain, needed);
    }
  }
  return hold;
}

// Slow recovery after each peak; twice round so the curve meets itself at the seam.
// In double, so the gain recovers all the way to a gain of 1; in float it stalls just below.
void release(std::vector<float>& gain, float release_seconds) {
  const double rate = 1.0 - std::exp(-1.0 / (release_seconds * kSampleRate));
  double current = 1.0;
  for (int pass = 0; pass < 2; ++pass) {
    for (float& value : gain) {
      current = std::min<double>(value, current + (1.0 - current) * rate);
      value = static_cast<float>(current);
    }
  }
}

// Averaging over half the look-ahead turns each step into a smooth ramp; every
// value averaged is already low enough for the sample in the middle.
std::vector<float> smooth(const std::vector<float>& gain) {
  const auto total = static_cast<long>(gain.size());
  constexpr long kHalf = kLookahead / 2;
  std::vector<float> smoothed(gain.size());
  double sum = 0.0;
  for (long j = -kHalf; j <= kHalf; ++j) sum += gain[wrap(j, total)];
  for (long i = 0; i < total; ++i) {
    smoothed[static_cast<std::size_t>(i)] = static_cast<float>(sum / (2 * kHalf + 1));
    sum += gain[wrap(i + kHalf + 1, total)] - gain[wrap(i - kHalf, total)];
  }
  return smoothed;
}

}  // namespace

void limit_loop(Samples& samples, float ceiling, float release_seconds) {
  if (samples.empty()) return;
  std::vector<float> gain = held_gain(samples, ceiling);
  release(gain, release_seconds);
  const std::vector<float> smoothed = smooth(gain);
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] *= smoothed[i];
}

}  // namespace gh::synth
