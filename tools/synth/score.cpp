/*
 * Reads lines of music written as text and turns them into notes, drum hits and chords placed on a
 * sample grid. tokenise splits a line into bars and words, gives each word a start sample and
 * checks the bar count. parse_held then walks the tokens and works out lengths from holds and
 * rests, while parse_line and parse_chords supply only the step that turns one token into an
 * event. Bad input throws std::invalid_argument, and for a bad token the message names its bar.
 */
#include "synth/score.h"

#include <cmath>
#include <optional>
#include <stdexcept>

#include "synth/samples.h"

namespace gh::synth {

namespace {

// One word of a line with its place in the song. The text is a view into the parsed line, so a
// token must not outlive that string.
struct Token {
  std::string_view text;
  int start;
  int bar;
  int slot;
  int slots;
};

std::vector<std::string_view> split_words(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n')) ++i;
    const std::size_t begin = i;
    while (i < text.size() && text[i] != ' ' && text[i] != '\t' && text[i] != '\n') ++i;
    if (i > begin) words.push_back(text.substr(begin, i - begin));
  }
  return words;
}

// Bars are counted from zero inside the parser but from one in messages.
[[noreturn]] void fail(int bar, std::string_view what, std::string_view token) {
  throw std::invalid_argument("bar " + std::to_string(bar + 1) + ": " + std::string(what) + " '" +
                              std::string(token) + "'");
}

// Off-beat eighths are pushed late by the swing amount; nothing else moves.
int token_start(const Timing& timing, int bar, int slot, int slots) {
  // Multiplying before dividing keeps rounding from building up across the bar, so a bar of 3 or 5
  // tokens still spreads evenly to within a sample.
  const int offset = slot * timing.bar_samples() / slots;
  int start = bar * timing.bar_samples() + offset;
  // Puts the slot on a grid of 16 and swings positions 2, 6, 10 and 14. Slot 1 of 8 maps to 2 and
  // is pushed late; slot 2 of 8 maps to 4, a beat, and stays. Slot 1 of 3 falls between
  // sixteenths, so triplets are left straight.
  const bool on_sixteenth = (slot * 16) % slots == 0;
  if (on_sixteenth && (slot * 16 / slots) % 4 == 2) {
    start += static_cast<int>(timing.swing * static_cast<float>(timing.step_samples));
  }
  return start;
}

std::vector<Token> tokenise(std::string_view text, const Timing& timing) {
  std::vector<Token> tokens;
  int bar = 0;
  std::size_t begin = 0;
  // The <= lets an empty line or a trailing '|' produce one last empty bar, which is then rejected
  // instead of being silently ignored.
  while (begin <= text.size()) {
    std::size_t end = text.find('|', begin);
    if (end == std::string_view::npos) end = text.size();
    const std::vector<std::string_view> words = split_words(text.substr(begin, end - begin));
    if (words.empty()) fail(bar, "empty bar", text.substr(begin, end - begin));
    const auto slots = static_cast<int>(words.size());
    for (int slot = 0; slot < slots; ++slot) {
      tokens.push_back(
          {words[static_cast<std::size_t>(slot)], token_start(timing, bar, slot, slots), bar, slot, slots});
    }
    ++bar;
    begin = end + 1;
  }
  // Every part has to cover the whole song, so a line that is too short or too long is an error
  // and is never padded or cut.
  if (bar != timing.bars) {
    throw std::invalid_argument("line has " + std::to_string(bar) + " bars but the song has " +
                                std::to_string(timing.bars));
  }
  return tokens;
}

std::optional<float> hit_velocity(std::string_view word) {
  if (word == "x") return 0.8f;
  if (word == "X") return 1.0f;
  if (word == "g") return 0.4f;
  return std::nullopt;
}

// Letter plus accidental in semitones above C, not wrapped: Cb is -1, B# is 12.
std::optional<int> parse_pitch_letter(std::string_view text, std::size_t& used) {
  static constexpr int kNaturals[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (text.empty() || text[0] < 'A' || text[0] > 'G') return std::nullopt;
  int semitones = kNaturals[text[0] - 'A'];
  // Tells the caller how many characters were read, so it can go on with the octave or chord
  // quality. It is not written when there is no letter, so callers start it at 0.
  used = 1;
  if (text.size() > 1 && (text[1] == '#' || text[1] == 'b')) {
    semitones += text[1] == '#' ? 1 : -1;
    used = 2;
  }
  return semitones;
}

}  // namespace

Timing Timing::from_tempo(float beats_per_minute, int bars, float swing) {
  // At 120 bpm a sixteenth is 2756.25 samples and is rounded to 2756. Bars and song length are
  // multiples of that whole number, so the tempo shifts very slightly but the grid never drifts.
  const float step = 60.0f / beats_per_minute / 4.0f * static_cast<float>(kSampleRate);
  return {static_cast<int>(std::lround(step)), bars, swing};
}

int parse_note_name(std::string_view token) {
  std::size_t used = 0;
  const std::optional<int> letter = parse_pitch_letter(token, used);
  // Exactly one octave digit from 0 to 8 must follow the letter and accidental. The size check
  // comes before token[used] is read, so the index stays in range.
  if (!letter || used + 1 != token.size() || token[used] < '0' || token[used] > '8') {
    throw std::invalid_argument("unknown note '" + std::string(token) + "'");
  }
  // C#4 gives 12 * (4 + 1) + 1 = 61. The letter may fall outside 0 to 11, so Cb4 gives 59, the
  // same as B3.
  return 12 * (token[used] - '0' + 1) + *letter;
}

float midi_to_hz(float midi) { return 440.0f * std::pow(2.0f, (midi - 69.0f) / 12.0f); }

// Walks a line of tokens where "-" holds the last event on and "." is a rest:
// make(token) turns every other token into an event, and each event's length
// runs to the start of the next token that is not a hold.
template <typename Event, typename Make>
std::vector<Event> parse_held(std::string_view text, const Timing& timing, Make make) {
  std::vector<Event> events;
  bool holding = false;
  // An event is stored before its length is known; this fills it in once the next token that is
  // not a hold, or the end of the song, is reached.
  auto close = [&](int at) {
    if (holding) events.back().length = at - events.back().start;
    holding = false;
  };
  for (const Token& token : tokenise(text, timing)) {
    if (token.text == "-") {
      // A hold needs a sounding event, so it fails at the start of a line or after a rest. It may
      // cross a bar line, because holding carries over between bars.
      if (!holding) fail(token.bar, "nothing to hold at", token.text);
      continue;
    }
    close(token.start);
    if (token.text == ".") continue;
    events.push_back(make(token));
    holding = true;
  }
  // The last event rings to the end of the song, as no later token closes it.
  close(timing.total_samples());
  return events;
}

std::vector<NoteEvent> parse_line(std::string_view text, const Timing& timing) {
  return parse_held<NoteEvent>(text, timing, [](const Token& token) {
    NoteEvent event{token.start, 0, 0.0f, 0.8f, token.bar, token.slot, token.slots};
    // Hits are tried before note names and keep pitch 0. A plain note keeps the default velocity
    // of 0.8, the same as 'x'.
    if (const auto velocity = hit_velocity(token.text)) {
      event.velocity = *velocity;
      return event;
    }
    std::string_view name = token.text;
    if (name.size() > 1 && name.back() == '!') {
      event.velocity = 1.0f;
      name.remove_suffix(1);
    }
    try {
      event.pitch = static_cast<float>(parse_note_name(name));
    } catch (const std::invalid_argument&) {
      // parse_note_name doesn't know the bar, so its error is replaced by one that names the bar
      // and the token as written, accent included.
      fail(token.bar, "unknown note", token.text);
    }
    return event;
  });
}

std::vector<Chord> parse_chords(std::string_view text, const Timing& timing) {
  return parse_held<Chord>(text, timing, [](const Token& token) {
    std::size_t used = 0;
    const std::optional<int> letter = parse_pitch_letter(token.text, used);
    const std::string_view quality = token.text.substr(used);
    std::vector<int> intervals;
    if (quality.empty()) {
      intervals = {0, 4, 7};
    } else if (quality == "m") {
      intervals = {0, 3, 7};
    } else if (quality == "7") {
      intervals = {0, 4, 7, 10};
    } else if (quality == "m7") {
      intervals = {0, 3, 7, 10};
    } else if (quality == "dim") {
      intervals = {0, 3, 6};
    }
    // Both checks are needed: "m" alone has a valid quality but no root, and "Asus" has a root but
    // an unknown quality.
    if (!letter || intervals.empty()) fail(token.bar, "unknown chord", token.text);
    // Adding 12 before the modulo folds the root into 0 to 11: Cb goes from -1 to 11 and B# from
    // 12 to 0.
    return Chord{(*letter + 12) % 12, std::move(intervals), token.start, 0, token.bar};
  });
}

std::string repeat_bars(std::string_view bar, int count) {
  std::string line;
  // Bar lines go only between copies, because a leading or trailing one would be read as an empty
  // bar.
  for (int i = 0; i < count; ++i) {
    if (i > 0) line += " | ";
    line += bar;
  }
  return line;
}

std::string join_bars(std::initializer_list<std::string_view> sections) {
  std::string line;
  for (const std::string_view section : sections) {
    if (!line.empty()) line += " | ";
    line += section;
  }
  return line;
}

}  // namespace gh::synth
