#pragma once

#include "synth/random.h"
#include "synth/samples.h"

namespace gh::synth {

// Synthesised drum hits. Each returns the whole hit, starting and ending at
// silence, scaled by velocity (0..1).
Samples kick_drum(float velocity);
Samples snare_drum(float velocity, Random& random);
Samples rim_click(float velocity, Random& random);
// decay_seconds: about 0.02 for a closed hat, 0.15 for an open one.
Samples hi_hat(float velocity, float decay_seconds, Random& random);
Samples crash_cymbal(float velocity, Random& random);

}  // namespace gh::synth
