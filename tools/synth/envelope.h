#pragma once

#include <algorithm>
#include <cmath>

namespace gh::synth {

// Exponential fall with time constant tau (seconds): the shape of most hits.
inline float decay(float time, float tau) { return std::exp(-time / tau); }

// Linear rise over `attack` seconds; stops the first sample of a hit clicking.
inline float rise(float time, float attack) { return attack <= 0.0f ? 1.0f : std::min(time / attack, 1.0f); }

// Attack, decay to a sustain level, and a linear release once the key is let go
// after `gate` seconds. Times in seconds.
struct Adsr {
  float attack = 0.005f;
  float decay = 0.1f;
  float sustain = 0.7f;
  float release = 0.05f;

  float held_level(float time) const {
    if (time < attack) return time / attack;
    return sustain + (1.0f - sustain) * std::exp(-(time - attack) / decay);
  }

  float at(float time, float gate) const {
    if (time < gate) return held_level(time);
    const float fall = release <= 0.0f ? 1.0f : (time - gate) / release;
    return fall >= 1.0f ? 0.0f : held_level(gate) * (1.0f - fall);
  }
};

}  // namespace gh::synth
