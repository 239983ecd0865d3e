/*
 * Renders drum patterns into loop-length tracks, synthesising each parsed note afresh at its own
 * velocity.
 */
#include "synth/drum_track.h"

#include "synth/arrange.h"
#include "synth/drums.h"

namespace gh::synth {

Samples drum_track(const Timing& timing, std::string_view pattern, Samples (*hit)(float, Random&),
                   std::uint32_t seed) {
  // One generator is shared by reference across the hits, so its state carries on from hit to hit
  // instead of restarting.
  Random random(seed);
  return render_notes(parse_line(pattern, timing), timing.total_samples(),
                      [&](const NoteEvent& note) { return hit(note.velocity, random); });
}

Samples kick_track(const Timing& timing, std::string_view pattern) {
  return render_notes(parse_line(pattern, timing), timing.total_samples(),
                      [](const NoteEvent& note) { return kick_drum(note.velocity); });
}

}  // namespace gh::synth
