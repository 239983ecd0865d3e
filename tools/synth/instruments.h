#pragma once

#include "synth/random.h"
#include "synth/samples.h"

namespace gh::synth {

// Pitched instruments. `held` is how many samples the key is down; each note
// returns its whole sound including the release, starting from silence.

// Slapped upright bass: round fundamental, a quick bright attack and the slap.
Samples upright_bass(float hz, int held, float velocity, Random& random);

// Filtered saw bass with a snappy filter for the race tracks.
Samples synth_bass(float hz, int held, float velocity);

struct PluckTone {
  float ring_seconds = 1.5f;   // time to fall 60 dB while held
  float mute_seconds = 0.05f;  // and once let go
  float brightness = 0.7f;     // 0 dull .. 1 bright pick
  float pick_position = 0.18f; // along the string; near the bridge twangs
};

// Plucked string (Karplus-Strong) with fractional tuning so high notes stay in tune.
Samples plucked_string(float hz, int held, float velocity, const PluckTone& tone, Random& random);

// Spooky combo organ: a few drawbar harmonics with a slow wobble.
Samples combo_organ(float hz, int held, float velocity);

// Chip-style pulse with a short decay, for arpeggios.
Samples chip_pulse(float hz, int held, float velocity, float duty);

}  // namespace gh::synth
