/*
 * Writes a 32-bar tune as text, renders it to samples and mixes it into one loop. The strings are
 * joined into whole-song parts and parsed against a single Timing, so score() has to run before
 * any instrument can play. The instruments render across the full loop length, and garage_music()
 * pairs their tracks with a level and a reverb send before mix_loop() combines them. Sections are
 * placed purely by counting bars, so the parts line up only while each adds up to the same 32.
 */
#include <string>

#include "synth/arrange.h"
#include "synth/backing.h"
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

// Garage tune: a swung graveyard rock-a-billy in A minor. Four eight-bar
// sections: theremin tune (A), twang guitar takes it (A'), a bridge (B), and
// both together (A''), whose last bar walks straight back into the first.

namespace {

constexpr float kTempo = 104.0f;
constexpr int kBars = 32;
constexpr float kSwing = 0.55f;

constexpr std::string_view kVerseChords = "Am | Am | Dm | Am | F | E7 | Am | E7";
constexpr std::string_view kBridgeChords = "Dm | Am | Dm | Am | F | G | E7 | E7";

// The first seven bars of the tune; each section ends it its own way.
constexpr std::string_view kTuneOpening =
    "A4 C5 E5 - D#5 E5 - C5 | A4 - - - . E4 G4 G#4 | A4 D5 F5 - E5 F5 - D5 | E5 - C5 - A4 - . . | "
    "C5 - F5 - A5 - G5 F5 | E5 - D5 - B4 - G#4 - | A4 B4 C5 E5 A5 - E5 C5";
constexpr std::string_view kEndToVerse = "B4 - - - G#4 - E4 -";
constexpr std::string_view kEndToBridge = "G#4 - B4 - D5 - E5 -";
// E4 G4 G#4 climbs into the A4 that opens the tune, which carries the ear across the loop seam.
constexpr std::string_view kEndToTop = "B4 - G#4 - . E4 G4 G#4";
constexpr std::string_view kBridgeTune =
    "F5 - - E5 D5 - A4 - | C5 - - B4 A4 - E4 - | F5 - - E5 D5 - F5 A5 | A5 - - - E5 - C5 - | "
    "A4 - C5 - F5 - E5 F5 | G5 - - - D5 - B4 - | G#4 A4 B4 D5 - C5 B4 G#4 | E5 - - - . E4 G4 G#4";

constexpr std::string_view kKick = "X . . . x . . .";
// Adds a hit on the fourth of the eight marks, pushing into the mid-bar kick on the fifth.
constexpr std::string_view kKickPush = "X . . x x . . .";
constexpr std::string_view kBackbeat = ". . X . . . X .";
constexpr std::string_view kFill = ". . X . X g X X";
constexpr std::string_view kRest = ".";
constexpr std::string_view kSwungHats = "x g x g x g x g";
constexpr std::string_view kCrash = "X";

// Timing is filled in first because both parsers read it. The bars must total kBars: the chords
// are 4 x 8, the tune 7 + 1 + 7 + 1 + 8 + 7 + 1 = 32.
SongScore score() {
  SongScore parts{Timing::from_tempo(kTempo, kBars, kSwing), {}, {}};
  parts.chords =
      parse_chords(join_bars({kVerseChords, kVerseChords, kBridgeChords, kVerseChords}), parts.timing);
  parts.tune = parse_line(join_bars({kTuneOpening, kEndToVerse, kTuneOpening, kEndToBridge, kBridgeTune,
                                     kTuneOpening, kEndToTop}),
                          parts.timing);
  return parts;
}

Samples theremin(const SongScore& parts) {
  // Bars count from 0 and both ends are included: 0 to 7 is the first section, 16 to 31 the bridge
  // and the last one. Bars 8 to 15 are left to the guitar.
  const std::vector<NoteEvent> notes = concat(in_bars(parts.tune, 0, 7), in_bars(parts.tune, 16, 31));
  LineVoice voice;
  voice.glide_seconds = 0.07f;
  voice.vibrato_hz = 5.2f;
  voice.vibrato_semitones = 0.3f;
  voice.vibrato_delay = 0.12f;
  voice.attack = 0.04f;
  voice.release = 0.15f;
  return render_line(notes, parts.timing.total_samples(), voice);
}

// Plays an octave below the written tune, so in bars 24 to 31 it sits under the theremin instead
// of in unison with it.
Samples twang_guitar(const SongScore& parts) {
  const std::vector<NoteEvent> notes =
      transpose(concat(in_bars(parts.tune, 8, 15), in_bars(parts.tune, 24, 31)), -12);
  // Captured by reference below, so the plucks draw on one running sequence and the order of the
  // notes affects the sound.
  Random random(0x7a46u);
  const PluckTone tone{1.4f, 0.08f, 0.85f, 0.12f};
  Samples track = render_notes(notes, parts.timing.total_samples(), [&](const NoteEvent& note) {
    return plucked_string(midi_to_hz(note.pitch), note.length, note.velocity, tone, random);
  });
  // Slapback: the one echo every rock-a-billy guitar has.
  Echo slapback(seconds_to_samples(0.11f), 0.25f, 2500.0f);
  process_loop(track, [&](float x) { return x + 0.45f * slapback.process(x); });
  return track;
}

Samples slap_bass(const SongScore& parts) {
  const std::vector<NoteEvent> hits = parse_line(repeat_bars("x x x x", kBars), parts.timing);
  Random random(0xba55u);
  return render_notes(
      walking_bass(hits, parts.chords, 33), parts.timing.total_samples(), [&](const NoteEvent& note) {
        // The string is let go after four fifths of the note: 1000 samples are held for 800.
        // Multiply before dividing, since 4 / 5 in integers is 0.
        return upright_bass(midi_to_hz(note.pitch), note.length * 4 / 5, note.velocity, random);
      });
}

Samples closed_hat(float velocity, Random& random) { return hi_hat(velocity, 0.022f, random); }

std::vector<Stem> drums(const Timing& timing) {
  const std::string verse_kick = repeat_bars(kKick, 8);
  const std::string kick = join_bars({verse_kick, verse_kick, repeat_bars(kKickPush, 8), verse_kick});
  const std::string section_snare = join_bars({repeat_bars(kBackbeat, 7), kFill});
  const std::string quiet = repeat_bars(kRest, 8);
  const std::string snare =
      join_bars({repeat_bars(kRest, 7), kFill, section_snare, section_snare, section_snare});
  // The rim takes the backbeat while the snare rests for seven bars, then stops for the bar where
  // the snare plays kFill. The quiet sections pad it out to 32 bars.
  const std::string rim = join_bars({repeat_bars(kBackbeat, 7), kRest, quiet, quiet, quiet});
  const std::string crash_bar = join_bars({kCrash, repeat_bars(kRest, 7)});
  const std::string crash =
      join_bars({join_bars({"x", repeat_bars(kRest, 7)}), crash_bar, crash_bar, crash_bar});

  std::vector<Stem> kit;
  kit.push_back({kick_track(timing, kick), -12.0f, 0.0f});
  kit.push_back({drum_track(timing, snare, snare_drum, 0x54a7u), -15.0f, 0.3f});
  kit.push_back({drum_track(timing, rim, rim_click, 0x41b0u), -22.0f, 0.3f});
  kit.push_back({drum_track(timing, repeat_bars(kSwungHats, kBars), closed_hat, 0x4a75u), -25.0f, 0.0f});
  kit.push_back({drum_track(timing, crash, crash_cymbal, 0xc4a5u), -24.0f, 0.1f});
  return kit;
}

}  // namespace

Samples garage_music() {
  const SongScore parts = score();
  std::vector<Stem> stems = drums(parts.timing);
  stems.push_back({slap_bass(parts), -14.0f, 0.0f});
  stems.push_back({theremin(parts), -13.0f, 0.35f});
  stems.push_back({twang_guitar(parts), -15.0f, 0.25f});
  stems.push_back({muted_strums(parts, kBackbeat, 0x5c4au), -21.0f, 0.15f});
  stems.push_back({organ_chords(parts, 8), -22.0f, 0.2f});  // the first verse is kept bare
  return mix_loop(std::move(stems), Room{0.84f, 0.4f, -24.0f});
}

}  // namespace gh::synth
