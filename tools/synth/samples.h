#pragma once

#include <vector>

namespace gh::synth {

// Every sound Gravehill ships is mono at this rate: the mixer resamples anyway,
// and it keeps the asset files small.
inline constexpr int kSampleRate = 22050;
inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kTwoPi = 2.0f * kPi;

using Samples = std::vector<float>;

inline int seconds_to_samples(float seconds) {
  return static_cast<int>(seconds * static_cast<float>(kSampleRate) + 0.5f);
}

inline float sample_time(int index) {
  return static_cast<float>(index) / static_cast<float>(kSampleRate);
}

}  // namespace gh::synth
