/*
 * Turns cutoffs in Hz into filter coefficients and runs the state-variable filter. Setting
 * coefficients leaves the stored state alone, so a cutoff can move in mid-sound. Both filters
 * limit the cutoff first.
 */
#include "synth/filter.h"

#include <algorithm>
#include <cmath>

#include "synth/samples.h"

namespace gh::synth {

namespace {
// Keeps the cutoff below Nyquist, where the tangent warp blows up.
float clamp_cutoff(float cutoff_hz) {
  return std::clamp(cutoff_hz, 5.0f, 0.45f * static_cast<float>(kSampleRate));
}
}  // namespace

void OnePole::set_cutoff(float cutoff_hz) {
  coefficient_ = 1.0f - std::exp(-kTwoPi * clamp_cutoff(cutoff_hz) / static_cast<float>(kSampleRate));
}

void Svf::set(float cutoff_hz, float resonance) {
  const float g = std::tan(kPi * clamp_cutoff(cutoff_hz) / static_cast<float>(kSampleRate));
  // Damping is 1 / Q; the floor of 0.05 prevents division by zero.
  damping_ = 1.0f / std::max(resonance, 0.05f);
  a1_ = 1.0f / (1.0f + g * (g + damping_));
  a2_ = g * a1_;
  a3_ = g * a2_;
}

SvfOutput Svf::process(float input) {
  const float v3 = input - low_state_;
  const float band = a1_ * band_state_ + a2_ * v3;
  const float low = low_state_ + a2_ * band_state_ + a3_ * v3;
  band_state_ = 2.0f * band - band_state_;
  low_state_ = 2.0f * low - low_state_;
  // High is the remainder, so low + damping * band + high equals the input.
  return {low, band, input - damping_ * band - low};
}

}  // namespace gh::synth
