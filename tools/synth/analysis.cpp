/*
 * Measures a finished buffer in two ways: a single pass for the figures reported per sound, and a
 * windowed pass that rates loudness only where something sounds. Both work in linear amplitude,
 * turn to decibels last, and leave the samples unchanged.
 */
#include "synth/analysis.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "synth/mixing.h"

namespace gh::synth {

SoundStats analyse(const Samples& samples) {
  SoundStats stats;
  // Returning the struct's defaults here also keeps the divisions by count below from dividing by
  // zero.
  if (samples.empty()) return stats;
  double sum = 0.0;
  double squares = 0.0;
  double step_squares = 0.0;
  float peak = 0.0f;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const float value = samples[i];
    sum += value;
    squares += static_cast<double>(value) * value;
    peak = std::max(peak, std::fabs(value));
    if (i > 0) {
      const double step = value - samples[i - 1];
      step_squares += step * step;
    }
  }
  const auto count = static_cast<double>(samples.size());
  stats.seconds = static_cast<float>(count / kSampleRate);
  stats.peak_dbfs = gain_to_db(peak);
  stats.rms_dbfs = gain_to_db(static_cast<float>(std::sqrt(squares / count)));
  stats.dc_offset = static_cast<float>(sum / count);
  const double typical_step = std::sqrt(step_squares / std::max(count - 1.0, 1.0));
  const double seam_step = std::fabs(samples.front() - samples.back());
  // Samples 0, 0.1, 0.2, 0.3 have a typical step of 0.1 and a seam step of 0.3, so a ratio of 3. A
  // constant buffer has no steps and reports 0.
  stats.seam_ratio = typical_step > 0.0 ? static_cast<float>(seam_step / typical_step) : 0.0f;
  return stats;
}

float playing_loudness_db(const Samples& samples) {
  constexpr std::size_t kWindow = 1024;  // about 46 ms
  constexpr float kAudibleBelowLoudest = 1e-4f;  // windows 80 dB under the loudest count as silent
  constexpr double kPercentile = 0.9;
  std::vector<float> levels;
  // Only whole windows are measured, so a shorter remainder at the end is ignored.
  for (std::size_t begin = 0; begin + kWindow <= samples.size(); begin += kWindow) {
    double squares = 0.0;
    for (std::size_t i = begin; i < begin + kWindow; ++i) squares += static_cast<double>(samples[i]) * samples[i];
    levels.push_back(static_cast<float>(std::sqrt(squares / kWindow)));
  }
  if (levels.empty()) return -120.0f;
  const float loudest = *std::max_element(levels.begin(), levels.end());
  if (loudest <= 0.0f) return -120.0f;
  // The loudest window passes its own threshold, so at least one level remains and size() - 1
  // below cannot wrap.
  std::erase_if(levels, [&](float level) { return level < loudest * kAudibleBelowLoudest; });
  std::sort(levels.begin(), levels.end());
  // Truncates: with 10 windows left, 0.9 * 9 = 8.1 picks index 8, the second loudest.
  const auto index = static_cast<std::size_t>(kPercentile * static_cast<double>(levels.size() - 1));
  return gain_to_db(levels[index]);
}

}  // namespace gh::synth
