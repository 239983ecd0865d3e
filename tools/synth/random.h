#pragma once

#include <cstdint>

namespace gh::synth {

// Small xorshift generator with a fixed seed per sound, so regenerating the
// assets always gives byte-identical files.
class Random {
 public:
  explicit Random(std::uint32_t seed) : state_(seed != 0 ? seed : 0x9e3779b9u) {}

  std::uint32_t next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }

  // Uniform in [0, 1).
  float uniform() { return static_cast<float>(next() >> 8) * (1.0f / 16777216.0f); }

  // Uniform in [-1, 1): white noise.
  float bipolar() { return uniform() * 2.0f - 1.0f; }

  float range(float low, float high) { return low + (high - low) * uniform(); }

 private:
  std::uint32_t state_;
};

}  // namespace gh::synth
