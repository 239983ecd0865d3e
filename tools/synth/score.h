#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace gh::synth {

// Song time grid. Everything lands on whole samples so a song's length is an
// exact number of bars and the loop point is exact.
struct Timing {
  int step_samples = 0;  // one sixteenth note
  int bars = 0;
  float swing = 0.0f;  // how late off-beat eighths land, as a fraction of a sixteenth

  static Timing from_tempo(float beats_per_minute, int bars, float swing = 0.0f);
  int bar_samples() const { return 16 * step_samples; }
  int total_samples() const { return bars * bar_samples(); }
};

struct NoteEvent {
  int start = 0;       // sample
  int length = 0;      // samples until the next note or rest
  float pitch = 0.0f;  // MIDI note number; 0 for drum hits
  float velocity = 0.8f;
  int bar = 0;
  int slot = 0;   // token index within its bar
  int slots = 1;  // tokens in that bar
};

// A line of music: bars separated by '|', each bar split evenly among its
// whitespace-separated tokens.
//   C#4, Bb3   a note (C4 is MIDI 60); a trailing '!' accents it
//   x X g      a drum hit: normal, accented, ghost
//   -          holds the previous note on
//   .          rest
// Throws std::invalid_argument naming the bar and token on a bad line, or when
// the bar count differs from the song's.
std::vector<NoteEvent> parse_line(std::string_view text, const Timing& timing);

struct Chord {
  int root = 0;                // pitch class, C = 0
  std::vector<int> intervals;  // semitones above the root, root included
  int start = 0;
  int length = 0;
  int bar = 0;
};

// What a song's parts are written against: its time grid, its chords and its tune.
struct SongScore {
  Timing timing;
  std::vector<Chord> chords;
  std::vector<NoteEvent> tune;
};

// Chord symbols on the same grid: Am, E7, Bb, F#m, Gm7, Bdim; '-' and '.' as above.
std::vector<Chord> parse_chords(std::string_view text, const Timing& timing);

// "A4" -> 69. Throws std::invalid_argument on anything else.
int parse_note_name(std::string_view token);
float midi_to_hz(float midi);

// `bar` repeated `count` times with bar lines between, for patterns that don't change.
std::string repeat_bars(std::string_view bar, int count);

// Sections of bars joined end to end with bar lines between.
std::string join_bars(std::initializer_list<std::string_view> sections);

// Events whose bar lies in [first, last] (zero-based), for arranging sections.
template <class Event>
std::vector<Event> in_bars(const std::vector<Event>& events, int first, int last) {
  std::vector<Event> kept;
  for (const Event& event : events) {
    if (event.bar >= first && event.bar <= last) kept.push_back(event);
  }
  return kept;
}

// `first` followed by `second`, for a part that plays several sections.
template <class Event>
std::vector<Event> concat(std::vector<Event> first, const std::vector<Event>& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

}  // namespace gh::synth
