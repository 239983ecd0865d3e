/*
 * Basic arithmetic on sample buffers: level conversion, mixing one buffer into another,
 * normalising, fading and saturating. The buffer functions work in place and keep the length of
 * the buffer they change. Both normalisers measure first and then call scale, and they leave a
 * silent or empty buffer untouched because there is no level to divide by.
 */
#include "synth/mixing.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace gh::synth {

float db_to_gain(float decibels) { return std::pow(10.0f, decibels / 20.0f); }

// The floor keeps the logarithm finite: a gain of zero gives -180 dB instead of minus infinity.
float gain_to_db(float gain) { return 20.0f * std::log10(std::max(gain, 1e-9f)); }

void add_wrapped(Samples& target, const Samples& source, int start, float gain) {
  const auto length = static_cast<int>(target.size());
  if (length == 0) return;
  // The second modulo handles a negative start: with length 100, -30 becomes 70. A source longer
  // than the target goes round again and adds onto itself.
  int index = ((start % length) + length) % length;
  for (const float value : source) {
    target[static_cast<std::size_t>(index)] += value * gain;
    if (++index == length) index = 0;
  }
}

void add_at(Samples& target, const Samples& source, int start, float gain) {
  const auto length = static_cast<int>(target.size());
  for (std::size_t i = 0; i < source.size(); ++i) {
    const int index = start + static_cast<int>(i);
    // A negative start is allowed: the samples before index 0 are skipped and the rest still land
    // in place.
    if (index >= 0 && index < length) target[static_cast<std::size_t>(index)] += source[i] * gain;
  }
}

void scale(Samples& samples, float gain) {
  for (float& value : samples) value *= gain;
}

void normalise_peak(Samples& samples, float peak_dbfs) {
  float peak = 0.0f;
  for (const float value : samples) peak = std::max(peak, std::fabs(value));
  if (peak > 0.0f) scale(samples, db_to_gain(peak_dbfs) / peak);
}

void normalise_rms(Samples& samples, float rms) {
  // Summed in double, so small squares are not lost against a large running total in long buffers.
  double squares = 0.0;
  for (const float value : samples) squares += static_cast<double>(value) * value;
  if (squares <= 0.0) return;
  const double current = std::sqrt(squares / static_cast<double>(samples.size()));
  scale(samples, static_cast<float>(rms / current));
}

void remove_mean(Samples& samples) {
  if (samples.empty()) return;
  const double sum = std::accumulate(samples.begin(), samples.end(), 0.0);
  const auto mean = static_cast<float>(sum / static_cast<double>(samples.size()));
  for (float& value : samples) value -= mean;
}

void fade_in(Samples& samples, int length) {
  const int count = std::min(length, static_cast<int>(samples.size()));
  for (int i = 0; i < count; ++i) {
    // The ramp starts at exactly 0 and stops one step short of 1: for 32 samples it runs from 0/32
    // to 31/32, and the next sample is untouched.
    samples[static_cast<std::size_t>(i)] *= static_cast<float>(i) / static_cast<float>(count);
  }
}

void fade_out(Samples& samples, int length) {
  const int total = static_cast<int>(samples.size());
  const int count = std::min(length, total);
  for (int i = 0; i < count; ++i) {
    // Counts back from the end, so the very last sample is the one multiplied by 0.
    samples[static_cast<std::size_t>(total - 1 - i)] *= static_cast<float>(i) / static_cast<float>(count);
  }
}

// Dividing by tanh(drive) maps an input of 1 to exactly 1, so drive bends the curve without moving
// full scale. The drive must not be zero.
float saturate(float value, float drive) { return std::tanh(value * drive) / std::tanh(drive); }

void saturate(Samples& samples, float drive) {
  for (float& value : samples) value = saturate(value, drive);
}

}  // namespace gh::synth
