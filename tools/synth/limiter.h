#pragma once

#include "synth/samples.h"

namespace gh::synth {

// Look-ahead peak limiter for a whole loop. The gain eases down just before a
// peak and recovers after it, so drum hits lose their spikes without the
// pumping or distortion of clipping; the gain curve wraps round the loop so
// the seam stays seamless. No sample ends up above `ceiling` (linear).
void limit_loop(Samples& samples, float ceiling, float release_seconds);

}  // namespace gh::synth
