#pragma once

#include <cstdint>
#include <string_view>

#include "synth/samples.h"
#include "synth/score.h"

namespace gh::synth {

// Accompaniment the songs share.

// The chords held on a soft combo organ, from `first_bar` (zero-based) on.
Samples organ_chords(const SongScore& parts, int first_bar);

// Muted guitar chords strummed on the hits of `bar`, repeated through the song;
// the strings' noise is drawn from `seed`.
Samples muted_strums(const SongScore& parts, std::string_view bar, std::uint32_t seed);

}  // namespace gh::synth
