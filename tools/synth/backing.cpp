/*
 * Turns a song's chords into two looped accompaniment parts, one held and one strummed. Both build
 * a note list, then have render_notes mix it into a track of the song's full length.
 */
#include "synth/backing.h"

#include <vector>

#include "synth/arrange.h"
#include "synth/effects.h"
#include "synth/filter.h"
#include "synth/instruments.h"

namespace gh::synth {

Samples organ_chords(const SongScore& parts, int first_bar) {
  std::vector<NoteEvent> notes;
  for (const Chord& chord : parts.chords) {
    // Bars count from zero: with first_bar 4, chords in bars 0 to 3 are skipped and stay silent.
    if (chord.bar < first_bar) continue;
    for (const int pitch : close_voicing(chord, 55)) {
      notes.push_back({chord.start, chord.length, static_cast<float>(pitch), 0.6f, chord.bar, 0, 1});
    }
  }
  Samples track = render_notes(notes, parts.timing.total_samples(), [](const NoteEvent& note) {
    return combo_organ(midi_to_hz(note.pitch), note.length, note.velocity);
  });
  OnePole soften(2500.0f);
  process_loop(track, [&](float x) { return soften.lowpass(x); });
  return track;
}

Samples muted_strums(const SongScore& parts, std::string_view bar, std::uint32_t seed) {
  const std::vector<NoteEvent> hits = parse_line(repeat_bars(bar, parts.timing.bars), parts.timing);
  // One generator serves all the notes in turn, so adding or moving a hit changes the noise of
  // those after it.
  Random random(seed);
  const PluckTone muted{0.5f, 0.04f, 0.45f, 0.25f};
  return render_notes(
      strum(hits, parts.chords, 55, 90), parts.timing.total_samples(), [&](const NoteEvent& note) {
        return plucked_string(midi_to_hz(note.pitch), note.length / 2, note.velocity, muted, random);
      });
}

}  // namespace gh::synth
