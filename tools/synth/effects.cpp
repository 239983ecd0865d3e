/*
 * Implements two delay effects that take one sample at a time and return only the wet signal. Both
 * keep their history in circular buffers, so one object must see the samples in order. Their
 * feedback has to stay below 1 for the tails to die away.
 */
#include "synth/effects.h"

#include <algorithm>

namespace gh::synth {

// At least one sample of delay, so the modulo in process never divides by zero.
Echo::Echo(int delay_samples, float feedback, float tone_hz)
    : line_(static_cast<std::size_t>(std::max(delay_samples, 1)), 0.0f), feedback_(feedback), tone_(tone_hz) {}

float Echo::process(float input) {
  const float delayed = line_[position_];
  // The filter sits only in the feedback path: the first echo returns unfiltered and each later
  // one is darker.
  line_[position_] = input + tone_.lowpass(delayed) * feedback_;
  position_ = (position_ + 1) % line_.size();
  return delayed;
}

namespace {
// Mutually prime lengths (in samples at 22050 Hz) so the combs don't ring together.
constexpr std::array<std::size_t, 4> kCombLengths = {557, 593, 641, 677};
constexpr std::array<std::size_t, 2> kAllpassLengths = {277, 219};
constexpr float kAllpassGain = 0.5f;
}  // namespace

Reverb::Reverb(float room_size, float damping) : feedback_(room_size), damping_(damping) {
  for (std::size_t i = 0; i < combs_.size(); ++i) combs_[i].line.assign(kCombLengths[i], 0.0f);
  for (std::size_t i = 0; i < allpasses_.size(); ++i) allpasses_[i].line.assign(kAllpassLengths[i], 0.0f);
}

float Reverb::process(float input) {
  float sum = 0.0f;
  for (Comb& comb : combs_) {
    const float out = comb.line[comb.position];
    comb.damped = out * (1.0f - damping_) + comb.damped * damping_;
    comb.line[comb.position] = input + comb.damped * feedback_;
    comb.position = (comb.position + 1) % comb.line.size();
    sum += out;
  }
  float out = sum * 0.25f;
  for (Allpass& allpass : allpasses_) {
    const float buffered = allpass.line[allpass.position];
    // Stored before out is overwritten below, because the line needs this stage's input.
    allpass.line[allpass.position] = out + buffered * kAllpassGain;
    allpass.position = (allpass.position + 1) % allpass.line.size();
    out = buffered - out;
  }
  return out;
}

}  // namespace gh::synth
