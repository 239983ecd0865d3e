#pragma once

#include <cstdint>
#include <string_view>

#include "synth/random.h"
#include "synth/samples.h"
#include "synth/score.h"

namespace gh::synth {

// One drum of a song's kit: the hits of `pattern` (a line of x X g tokens),
// each played with `hit`, in a loop of the song's length. The hits' noise is
// drawn from a generator seeded with `seed`, so the part renders the same
// every time.
Samples drum_track(const Timing& timing, std::string_view pattern, Samples (*hit)(float, Random&),
                   std::uint32_t seed);

// The kick drum is pure tone, so its part needs no seed.
Samples kick_track(const Timing& timing, std::string_view pattern);

}  // namespace gh::synth
