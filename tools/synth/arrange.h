#pragma once

#include <vector>

#include "synth/mixing.h"
#include "synth/samples.h"
#include "synth/score.h"

namespace gh::synth {

// Renders each note with `render(note)` into a loop of `total` samples;
// release tails past the end wrap round to the start.
template <class Render>
Samples render_notes(const std::vector<NoteEvent>& notes, int total, Render&& render) {
  Samples track(static_cast<std::size_t>(total), 0.0f);
  for (const NoteEvent& note : notes) add_wrapped(track, render(note), note.start);
  return track;
}

// The chord sounding at `sample`. Throws std::invalid_argument if none is.
const Chord& chord_at(const std::vector<Chord>& chords, int sample);

// The chord's tones, each moved into the octave starting at `low` (MIDI),
// lowest first: simple close voicings that move smoothly between chords.
std::vector<int> close_voicing(const Chord& chord, int low);

// The chord's root moved into the octave starting at `low`.
int root_in_octave(const Chord& chord, int low);

std::vector<NoteEvent> transpose(std::vector<NoteEvent> notes, int semitones);

// Each hit becomes the whole chord, strummed low to high `spread` samples apart.
std::vector<NoteEvent> strum(const std::vector<NoteEvent>& hits, const std::vector<Chord>& chords, int low,
                             int spread);

// Rock-a-billy walking bass on quarter-note hits: up root, third, fifth, sixth
// (or seventh) in even bars, back down from the octave in odd bars.
std::vector<NoteEvent> walking_bass(const std::vector<NoteEvent>& hits, const std::vector<Chord>& chords, int low);

// Driving eighths bouncing between the root and its octave, with a fifth near the end of the bar.
std::vector<NoteEvent> octave_bass(const std::vector<NoteEvent>& hits, const std::vector<Chord>& chords, int low);

// Up-and-down arpeggio through the chord tones plus the octave, one tone per hit.
std::vector<NoteEvent> arpeggio(const std::vector<NoteEvent>& hits, const std::vector<Chord>& chords, int low);

}  // namespace gh::synth
