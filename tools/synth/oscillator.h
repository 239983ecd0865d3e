#pragma once

#include <cmath>

#include "synth/samples.h"

namespace gh::synth {

// Oscillators work on a normalised phase in [0, 1). Saw and pulse use polyBLEP
// corrections: at 22050 Hz a naive saw aliases audibly from the mid register up.

inline float poly_blep(float phase, float step) {
  if (phase < step) {
    const float t = phase / step;
    return t + t - t * t - 1.0f;
  }
  if (phase > 1.0f - step) {
    const float t = (phase - 1.0f) / step;
    return t * t + t + t + 1.0f;
  }
  return 0.0f;
}

inline float wrap_phase(float phase) { return phase - std::floor(phase); }

inline float sine_wave(float phase) { return std::sin(kTwoPi * phase); }

inline float saw_wave(float phase, float step) { return 2.0f * phase - 1.0f - poly_blep(phase, step); }

// Pulse with the given duty cycle (0.5 is a square).
inline float pulse_wave(float phase, float step, float duty) {
  float value = phase < duty ? 1.0f : -1.0f;
  value += poly_blep(phase, step);
  value -= poly_blep(wrap_phase(phase + 1.0f - duty), step);
  return value;
}

// Triangle harmonics fall off fast enough that the naive form is clean enough.
inline float triangle_wave(float phase) { return 4.0f * std::fabs(phase - 0.5f) - 1.0f; }

// Phase accumulator; advance() returns the phase to use for this sample.
struct Phasor {
  float phase = 0.0f;

  float advance(float frequency) {
    const float current = phase;
    phase = wrap_phase(phase + frequency / static_cast<float>(kSampleRate));
    return current;
  }
};

inline float frequency_step(float frequency) { return frequency / static_cast<float>(kSampleRate); }

}  // namespace gh::synth
