/*
 * Writes a 32-bar tune as text patterns and renders it to one looping buffer. The score is parsed
 * first, because its timing and chords place the other parts: lead and doubling play the tune,
 * while arpeggios and bass follow the chords. Every part is rendered for the whole song and
 * becomes a stem with its own loudness and reverb send, and mix_loop joins them. The song is four
 * sections of eight bars, and each pattern has to fill that plan, since the parser rejects a line
 * with a different number of bars.
 */
#include <string>

#include "synth/arrange.h"
#include "synth/drum_track.h"
#include "synth/drums.h"
#include "synth/effects.h"
#include "synth/filter.h"
#include "synth/instruments.h"
#include "synth/mixdown.h"
#include "synth/mixing.h"
#include "synth/score.h"
#include "synth/sounds.h"
#include "synth/voice_line.h"

namespace gh::synth {

// Race tune: straight-eighths chip rock in D minor at 140 bpm. A hook (A),
// the hook doubled an octave down (A'), a climbing bridge (B) over four on the
// floor, and the hook again (A'') which turns round into the top.

namespace {

constexpr float kTempo = 140.0f;
// Four sections of eight bars. Changing it means changing the section lists in score() and drums()
// too, or parsing throws.
constexpr int kBars = 32;

// One token per bar, so each chord lasts a whole bar.
constexpr std::string_view kVerseChords = "Dm | Bb | C | A | Dm | Bb | C | A";
constexpr std::string_view kBridgeChords = "Gm | Bb | F | C | Gm | Bb | A | A";

// Eight tokens per bar make each one an eighth note. The last C#5 leads back up to the D5 that
// opens the hook and the bridge.
constexpr std::string_view kHook =
    "D5 . D5 F5 - E5 D5 A4 | Bb4 - D5 - F5 - E5 D5 | E5 - C5 - G5 - E5 C5 | C#5 - - - A4 - - - | "
    "D5 . D5 F5 - E5 D5 A4 | Bb4 - D5 - F5 - Bb5 - | A5 - G5 - E5 - C5 E5 | A5 - - - G5 - E5 C#5";
constexpr std::string_view kBridgeTune =
    "D5 - G5 - Bb5 - A5 G5 | F5 - - - D5 - F5 - | C5 - F5 - A5 - C6 - | G5 - - - E5 - C5 - | "
    "D5 - G5 - Bb5 - A5 G5 | F5 - - - D5 - Bb4 D5 | E5 - - - C#5 - E5 - | A5 - - - - - . .";

constexpr std::string_view kRockKick = "X . . . . . . . X . X . . . . .";
constexpr std::string_view kFloorKick = "X . . . X . . . X . . . X . . .";
// Leaves out the rock pattern's extra kick at slot 10, so the snare fill has that place to itself.
constexpr std::string_view kFillKick = "X . . . . . . . X . . . . . . .";
constexpr std::string_view kBackbeat = ". . . . X . . . . . . . X . . .";
constexpr std::string_view kFill = ". . . . X . . . X . X g X X X X";
constexpr std::string_view kEighthHats = "X . x . X . x . X . x . X . x .";
constexpr std::string_view kSixteenthHats = "X g x g X g x g X g x g X g x g";
// A single token fills its whole bar, so this is a full bar of rest.
constexpr std::string_view kRest = ".";
constexpr std::string_view kSixteenths = "x x x x x x x x x x x x x x x x";

SongScore score() {
  // The timing has to be in place before the two parse calls, which use it for note positions and
  // to check the bar count.
  SongScore parts{Timing::from_tempo(kTempo, kBars), {}, {}};
  parts.chords =
      parse_chords(join_bars({kVerseChords, kVerseChords, kBridgeChords, kVerseChords}), parts.timing);
  parts.tune = parse_line(join_bars({kHook, kHook, kBridgeTune, kHook}), parts.timing);
  return parts;
}

LineVoice chip_lead(float duty) {
  LineVoice voice;
  voice.waveform = LineWaveform::kPulse;
  voice.duty = duty;
  voice.glide_seconds = 0.02f;
  voice.vibrato_hz = 6.0f;
  voice.vibrato_semitones = 0.2f;
  // An eighth note at 140 bpm lasts about 0.21 s, so it ends just as the vibrato starts to build;
  // only held notes wobble fully.
  voice.vibrato_delay = 0.18f;
  voice.attack = 0.004f;
  voice.release = 0.05f;
  voice.gap = 0.02f;
  return voice;
}

Samples lead(const SongScore& parts) {
  Samples track = render_line(parts.tune, parts.timing.total_samples(), chip_lead(0.25f));
  Svf tone(3800.0f, 0.7f);
  process_loop(track, [&](float x) { return tone.process(x).low; });
  return track;
}

// The hook an octave down in a rounder square, for the second and last verses.
Samples doubling(const SongScore& parts) {
  // Bars 8 to 15 and 24 to 31 are the second and fourth sections. The earlier one comes first
  // because render_line takes each note's span from the start of the note after it, so starts must
  // ascend. The bridge between them stays silent, as no note sounds there.
  const std::vector<NoteEvent> notes =
      transpose(concat(in_bars(parts.tune, 8, 15), in_bars(parts.tune, 24, 31)), -12);
  Samples track = render_line(notes, parts.timing.total_samples(), chip_lead(0.5f));
  Svf tone(2200.0f, 0.7f);
  process_loop(track, [&](float x) { return tone.process(x).low; });
  return track;
}

Samples arpeggios(const SongScore& parts) {
  const std::vector<NoteEvent> hits = parse_line(repeat_bars(kSixteenths, kBars), parts.timing);
  Samples track =
      render_notes(arpeggio(hits, parts.chords, 62), parts.timing.total_samples(), [](const NoteEvent& note) {
        // Three fifths of a sixteenth leaves a gap after each note, so the fast run stays
        // separate. The velocity is fixed, so accents in the pattern would have no effect.
        return chip_pulse(midi_to_hz(note.pitch), note.length * 3 / 5, 0.6f, 0.125f);
      });
  // Dotted-eighth echo: the classic shimmer under a chip lead.
  Echo echo(3 * parts.timing.step_samples, 0.35f, 3000.0f);
  Svf tone(3000.0f, 0.7f);
  // The dry signal keeps its full level and the echo is added at half; the low-pass then softens
  // both together.
  process_loop(track, [&](float x) { return tone.process(x + 0.5f * echo.process(x)).low; });
  return track;
}

Samples bass(const SongScore& parts) {
  // Eight hits per bar give straight eighths. The pattern sets only the rhythm; octave_bass is
  // given the chords as well.
  const std::vector<NoteEvent> hits = parse_line(repeat_bars("x x x x x x x x", kBars), parts.timing);
  return render_notes(octave_bass(hits, parts.chords, 38), parts.timing.total_samples(),
                      [](const NoteEvent& note) {
                        return synth_bass(midi_to_hz(note.pitch), note.length * 4 / 5, note.velocity);
                      });
}

// Fixes hi_hat's second argument, so the hat can be handed to drum_track in the same way as the
// snare and the crash.
Samples closed_hat(float velocity, Random& random) { return hi_hat(velocity, 0.018f, random); }

std::string section(std::string_view groove, std::string_view last_bar) {
  // Seven bars of groove and one closing bar make up one eight-bar section.
  return join_bars({repeat_bars(groove, 7), last_bar});
}

std::vector<Stem> drums(const Timing& timing) {
  const std::string kick = join_bars({section(kRockKick, kFillKick), section(kRockKick, kFillKick),
                                      section(kFloorKick, kFillKick), section(kRockKick, kFillKick)});
  const std::string snare = repeat_bars(section(kBackbeat, kFill), 4);
  const std::string verse_hats = repeat_bars(kEighthHats, 8);
  // The bridge is the third section, where the hats double from eighths to sixteenths.
  const std::string hats = join_bars({verse_hats, verse_hats, repeat_bars(kSixteenthHats, 8), verse_hats});
  // One crash on the first beat of each section, that is in bars 0, 8, 16 and 24 counted from
  // zero.
  const std::string crash = repeat_bars(join_bars({"X", repeat_bars(kRest, 7)}), 4);

  std::vector<Stem> kit;
  // The kick must stay free of reverb to keep the low end tight, and as the first stem its length
  // sets the length of the whole mix.
  kit.push_back({kick_track(timing, kick), -11.0f, 0.0f});
  kit.push_back({drum_track(timing, snare, snare_drum, 0x5a4eu), -13.0f, 0.25f});
  kit.push_back({drum_track(timing, hats, closed_hat, 0x4a7eu), -23.0f, 0.0f});
  kit.push_back({drum_track(timing, crash, crash_cymbal, 0xc7a5u), -22.0f, 0.1f});
  return kit;
}

}  // namespace

Samples race_music() {
  const SongScore parts = score();
  std::vector<Stem> stems = drums(parts.timing);
  stems.push_back({bass(parts), -13.0f, 0.0f});
  stems.push_back({lead(parts), -12.0f, 0.2f});
  stems.push_back({doubling(parts), -19.0f, 0.1f});
  stems.push_back({arpeggios(parts), -19.0f, 0.15f});
  // mix_loop takes the stems by value and rescales them, so moving them in avoids copying every
  // track.
  return mix_loop(std::move(stems), Room{0.78f, 0.45f, -25.0f});
}

}  // namespace gh::synth
