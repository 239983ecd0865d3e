/*
 * Turns rhythm hits into pitched notes. The functions that take hits look up the chord sounding at
 * each hit's start, choose tones from it and copy the hit with a new pitch, so its timing and
 * velocity carry over except where strum changes them. A hit that no chord covers makes chord_at
 * throw, which abandons the whole part.
 */
#include "synth/arrange.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace gh::synth {

namespace {

int interval_or(const Chord& chord, std::size_t index, int fallback) {
  return index < chord.intervals.size() ? chord.intervals[index] : fallback;
}

NoteEvent with_pitch(const NoteEvent& hit, int pitch) {
  NoteEvent note = hit;
  note.pitch = static_cast<float>(pitch);
  return note;
}

}  // namespace

// The end is exclusive: start 0 with length 100 covers samples 0 to 99. If chords overlap, the
// first in the list wins. The result refers into `chords`, which must outlive it.
const Chord& chord_at(const std::vector<Chord>& chords, int sample) {
  for (const Chord& chord : chords) {
    if (sample >= chord.start && sample < chord.start + chord.length) return chord;
  }
  throw std::invalid_argument("no chord sounds at sample " + std::to_string(sample));
}

// C++ remainders keep the sign, hence the second modulo: root 36 with low 40 gives -4, then 8, so
// 48.
int root_in_octave(const Chord& chord, int low) { return low + ((chord.root - low) % 12 + 12) % 12; }

std::vector<int> close_voicing(const Chord& chord, int low) {
  std::vector<int> tones;
  for (const int interval : chord.intervals) tones.push_back(low + ((chord.root + interval - low) % 12 + 12) % 12);
  // Folding can break the order: root 67 with intervals 0, 4, 7 and low 60 gives 67, 71, 62.
  std::sort(tones.begin(), tones.end());
  return tones;
}

std::vector<NoteEvent> transpose(std::vector<NoteEvent> notes, int semitones) {
  for (NoteEvent& note : notes) note.pitch += static_cast<float>(semitones);
  return notes;
}

std::vector<NoteEvent> strum(const std::vector<NoteEvent>& hits, const std::vector<Chord>& chords, int low,
                             int spread) {
  std::vector<NoteEvent> notes;
  for (const NoteEvent& hit : hits) {
    const std::vector<int> tones = close_voicing(chord_at(chords, hit.start), low);
    for (std::size_t k = 0; k < tones.size(); ++k) {
      NoteEvent note = with_pitch(hit, tones[k]);
      const int delay = static_cast<int>(k) * spread;
      note.start += delay;
      // Taking the delay off the length keeps the ends of the strummed tones together, unless the
      // minimum of one sample applies.
      note.length = std::max(note.length - delay, 1);
      note.velocity *= 1.0f - 0.07f * static_cast<float>(k);
      notes.push_back(note);
    }
  }
  return notes;
}

std::vector<NoteEvent> walking_bass(const std::vector<NoteEvent>& hits, const std::vector<Chord>& chords, int low) {
  std::vector<NoteEvent> notes;
  for (const NoteEvent& hit : hits) {
    const Chord& chord = chord_at(chords, hit.start);
    const int third = interval_or(chord, 1, 4);
    const int fifth = interval_or(chord, 2, 7);
    const int top = interval_or(chord, 3, 9);  // the seventh if the chord has one, else the sixth
    const int up[4] = {0, third, fifth, top};
    const int down[4] = {12, top, fifth, third};
    // Scales the slot to a quarter of the bar, so slot 4 of 16 is beat 1. `slots` must not be
    // zero.
    const int beat = std::clamp(hit.slot * 4 / hit.slots, 0, 3);
    const int degree = hit.bar % 2 == 0 ? up[beat] : down[beat];
    notes.push_back(with_pitch(hit, root_in_octave(chord, low) + degree));
  }
  return notes;
}

std::vector<NoteEvent> octave_bass(const std::vector<NoteEvent>& hits, const std::vector<Chord>& chords, int low) {
  std::vector<NoteEvent> notes;
  for (const NoteEvent& hit : hits) {
    const Chord& chord = chord_at(chords, hit.start);
    const int eighth = std::clamp(hit.slot * 8 / hit.slots, 0, 7);
    static constexpr int kOctave[8] = {0, 12, 0, 12, 0, 12, -1, 12};
    // The -1 marks the seventh eighth, whose fifth depends on the chord and so cannot sit in the
    // constant table.
    const int degree = kOctave[eighth] < 0 ? interval_or(chord, 2, 7) : kOctave[eighth];
    notes.push_back(with_pitch(hit, root_in_octave(chord, low) + degree));
  }
  return notes;
}

std::vector<NoteEvent> arpeggio(const std::vector<NoteEvent>& hits, const std::vector<Chord>& chords, int low) {
  std::vector<NoteEvent> notes;
  for (const NoteEvent& hit : hits) {
    std::vector<int> tones = close_voicing(chord_at(chords, hit.start), low);
    // front() needs a chord with at least one interval.
    tones.push_back(tones.front() + 12);
    // The top and bottom tones are not repeated at the turns: a triad plus octave has 4 tones and
    // a cycle of 6, giving indices 0, 1, 2, 3, 2, 1.
    const int cycle = 2 * static_cast<int>(tones.size()) - 2;
    const int step = hit.slot % cycle;
    const int index = step < static_cast<int>(tones.size()) ? step : cycle - step;
    notes.push_back(with_pitch(hit, tones[static_cast<std::size_t>(index)]));
  }
  return notes;
}

}  // namespace gh::synth
