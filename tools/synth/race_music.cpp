/*
 * Turns a RaceStyle into a finished, looping piece of music. The tune, chords and drum patterns
 * are text; form() picks the order of hook and bridge, and the helpers repeat that text section by
 * section before it is parsed against one Timing. score() applies the style's transposition, then
 * the lead, bass, arpeggio and drum renderers choose notes and voices from the style and return
 * tracks or stems. race_arrangement() gathers the stems, mixes them, and finally levels and limits
 * the mix. Since bars are placed by counting, the texts and kSectionBars have to agree.
 */
#include <string>

#include "synth/arrange.h"
#include "synth/backing.h"
#include "synth/drum_track.h"
#include "synth/drums.h"
#include "synth/effects.h"
#include "synth/filter.h"
#include "synth/instruments.h"
#include "synth/limiter.h"
#include "synth/mixdown.h"
#include "synth/mixing.h"
#include "synth/race_style.h"
#include "synth/score.h"
#include "synth/sounds.h"
#include "synth/voice_line.h"

namespace gh::synth {

// Race tune: straight-eighths chip rock in D minor at 140 bpm. A hook (A),
// the hook doubled an octave down (A'), a climbing bridge (B) over four on the
// floor, and the hook again (A'') which turns round into the top. The levels
// play the same tune in their own styles (see race_style.h).

namespace {

constexpr std::string_view kVerseChords = "Dm | Bb | C | A | Dm | Bb | C | A";
constexpr std::string_view kBridgeChords = "Gm | Bb | F | C | Gm | Bb | A | A";

// Eight bars, as kSectionBars requires. The closing C#5 leads up a semitone into the D5 that
// starts the hook, so it turns round on itself both between sections and at the loop seam.
constexpr std::string_view kHook =
    "D5 . D5 F5 - E5 D5 A4 | Bb4 - D5 - F5 - E5 D5 | E5 - C5 - G5 - E5 C5 | C#5 - - - A4 - - - | "
    "D5 . D5 F5 - E5 D5 A4 | Bb4 - D5 - F5 - Bb5 - | A5 - G5 - E5 - C5 E5 | A5 - - - G5 - E5 C#5";
constexpr std::string_view kBridgeTune =
    "D5 - G5 - Bb5 - A5 G5 | F5 - - - D5 - F5 - | C5 - F5 - A5 - C6 - | G5 - - - E5 - C5 - | "
    "D5 - G5 - Bb5 - A5 G5 | F5 - - - D5 - Bb4 D5 | E5 - - - C#5 - E5 - | A5 - - - - - . .";

// The length of each chord and tune text above. race_bars(), per_section() and later_hooks() count
// with it, while by_section() just joins the texts, so changing one without the other shifts the
// drums and doubling against the tune.
constexpr int kSectionBars = 8;

// Every style plays as loud as the race music: a sparse or plucky mix has its
// peaks limited down to the race music's level rather than sitting quieter.
constexpr float kLoudnessDb = -12.0f;
// About 0.71 of full scale, which leaves 9 dB between the loudness target and the highest peak.
constexpr float kPeakCeilingDb = -3.0f;
// Time constant in seconds of the limiter's recovery: a gain pulled down to 0.5 is back to about
// 0.82 after 0.12 s.
constexpr float kMasterRelease = 0.12f;
// One letter per section. The text builders play the bridge for 'B' and the hook for any other
// letter, but later_hooks() looks for 'A' exactly, so a new letter would get the hook without its
// doubling.
constexpr std::string_view kFullForm = "AABA";
constexpr std::string_view kShortForm = "ABA";

constexpr std::string_view kRest = ".";
constexpr std::string_view kSixteenths = "x x x x x x x x x x x x x x x x";
constexpr std::string_view kEighths = "x x x x x x x x";
constexpr std::string_view kBackbeat = ". . . . X . . . . . . . X . . .";

// A drum groove: what each drum plays through a hook section and a bridge,
// and how the last bar of a section turns round. Empty parts stay silent.
struct GrooveParts {
  // groove_parts() fills these by position, and all but the last share one type. Reordering the
  // fields would still compile but would hand patterns to the wrong drums.
  std::string_view verse_kick;
  std::string_view bridge_kick;
  std::string_view fill_kick;
  std::string_view snare;
  std::string_view fill;
  std::string_view verse_hats;
  std::string_view bridge_hats;
  std::string_view rim;
  Samples (*hat)(float, Random&);
};

Samples tight_hat(float velocity, Random& random) { return hi_hat(velocity, 0.018f, random); }
Samples loose_hat(float velocity, Random& random) { return hi_hat(velocity, 0.03f, random); }
Samples open_hat(float velocity, Random& random) { return hi_hat(velocity, 0.06f, random); }

// Sixteen marks to the bar, four to a beat: this kick falls on one, on three and on the off-beat
// after three.
constexpr std::string_view kRockKick = "X . . . . . . . X . X . . . . .";
constexpr std::string_view kFloorKick = "X . . . X . . . X . . . X . . .";
// Just beats one and three, leaving room for the snare fill over the last bar of a section.
constexpr std::string_view kFillKick = "X . . . . . . . X . . . . . . .";
constexpr std::string_view kRockFill = ". . . . X . . . X . X g X X X X";
constexpr std::string_view kEighthHats = "X . x . X . x . X . x . X . x .";
constexpr std::string_view kSixteenthHats = "X g x g X g x g X g x g X g x g";

// Picks the patterns for a groove. The views point at string constants, so the result can be
// returned and copied freely without owning any text.
GrooveParts groove_parts(Groove groove) {
  switch (groove) {
    case Groove::kRock:
      break;
    case Groove::kFourFloor:  // machine-shop four on the floor, clanking rims
      // The hats land halfway between the kicks, on marks 3, 7, 11 and 15. The bridge hats'
      // accents are grouped 3 + 3 + 3 + 3 + 2 + 2 = 16, so they pull across the steady kick and
      // meet it again at the next bar.
      return {kFloorKick,     kFloorKick,
              kFloorKick,     kBackbeat,
              kRockFill,      ". . X . . . X . . . X . . . X .",
              kSixteenthHats, "x g g x g g x g g x g g x g x g",
              open_hat};
    case Groove::kHalfTime:  // slow and wide: the snare only on three
      return {"X . . . . . . . . . X . . . . .",
              "X . . . . . . . X . X . . . . .",
              kFillKick,
              ". . . . . . . . X . . . . . . .",
              ". . . . . . . . X . . . X g X X",
              kEighthHats,
              kSixteenthHats,
              "",
              loose_hat};
    case Groove::kGallop:  // hoof-beat hats over a hard floor
      return {kFloorKick, "X . X X X . . . X . X X X . . .", kFillKick,      kBackbeat,
              kRockFill,  "X . x x X . x x X . x x X . x x", kSixteenthHats, "",
              tight_hat};
    case Groove::kShuffle:  // swung, with rim clicks on the off-beats
      // The patterns are written straight; any swing comes from the style's Timing, so this groove
      // in a style without swing plays even.
      return {kFillKick,   "X . . . . . X . X . . . . . . .", kFillKick, kBackbeat, kRockFill, kEighthHats,
              kEighthHats, ". . x . . . x . . . x . . . x .", loose_hat};
    case Groove::kStomp:  // boots on boards, no cymbals till the bridge
      // The empty hook hats become rests in per_section(), which keeps the bridge hats in their
      // proper bars.
      return {kFloorKick, kFloorKick,  kFillKick, kBackbeat, ". . . . X . . . X . . . X . X X",
              "",         kEighthHats, "",        tight_hat};
    case Groove::kWarDrums:  // three-three-two on the kick, a slow heavy snare
      // Kicks on marks 1, 4 and 7, then 9, 12 and 15. The snare has only beat three, and the rim
      // answers on two and four.
      return {"X . . X . . X . X . . X . . X .",
              "X . . X . . X . X . . X . X X X",
              kFillKick,
              ". . . . . . . . X . . . . . . .",
              ". . . . . . . . X g X g X X X X",
              "",
              kEighthHats,
              ". . . . x . . . . . . . x . . .",
              tight_hat};
    case Groove::kDriving:  // the finale: busier kick, sixteenths throughout
      // The floor kick's marks 1, 5, 9 and 13 with extra hits on 8 and 11.
      return {"X . . . X . . X X . X . X . . .",
              kFloorKick,
              kFillKick,
              kBackbeat,
              kRockFill,
              kSixteenthHats,
              kSixteenthHats,
              "",
              tight_hat};
  }
  // Reached by kRock, and by any value without a case above.
  return {kRockKick, kFloorKick, kFillKick, kBackbeat, kRockFill, kEighthHats, kSixteenthHats, "", tight_hat};
}

// The single source for the section order. Song length, tune, chords and drums all take it from
// here, which keeps them the same length for a given style.
std::string_view form(const RaceStyle& style) { return style.short_form ? kShortForm : kFullForm; }

// One text per section of the form, joined with bar lines.
std::string by_section(std::string_view sections, std::string_view hook, std::string_view bridge) {
  std::string text;
  for (const char section : sections) {
    // The separator goes only between sections, so no empty bar appears at either end: "ABA"
    // becomes hook | bridge | hook.
    if (!text.empty()) text += " | ";
    text += section == 'B' ? bridge : hook;
  }
  return text;
}

// A part that plays its bar through each section of the form; `first_bar` and
// `last_bar`, when given, open and close every section. An empty bar is rest.
std::string per_section(std::string_view sections, std::string_view hook_bar, std::string_view bridge_bar,
                        std::string_view last_bar, std::string_view first_bar = "") {
  std::string text;
  for (const char section : sections) {
    std::string_view bar = section == 'B' ? bridge_bar : hook_bar;
    // A silent bar still has to be written out, or all that follows would move a bar earlier.
    if (bar.empty()) bar = kRest;
    for (int b = 0; b < kSectionBars; ++b) {
      if (!text.empty()) text += " | ";
      // An empty first_bar or last_bar means the ordinary bar plays there, not that the bar is
      // silent. A silent one has to be passed as kRest.
      if (b == 0 && !first_bar.empty()) {
        text += first_bar;
      } else if (b == kSectionBars - 1 && !last_bar.empty()) {
        text += last_bar;
      } else {
        text += bar;
      }
    }
  }
  return text;
}

// In C++ the remainder takes the sign of the left operand, so a plain % could give a negative
// root: (2 - 5) % 12 is -3, while this returns 9. The modulus must be positive.
int positive_mod(int value, int modulus) { return (value % modulus + modulus) % modulus; }

SongScore score(const RaceStyle& style) {
  const std::string_view sections = form(style);
  // The length comes from race_bars(), which uses the same form as the text parsed below: 32 bars
  // for the full form, 24 for the short one.
  SongScore parts{Timing::from_tempo(style.tempo, race_bars(style), style.swing), {}, {}};
  parts.chords = parse_chords(by_section(sections, kVerseChords, kBridgeChords), parts.timing);
  // Chord roots are folded back into 0 to 11, because the parts that use them choose their own
  // register. The tune below is shifted by the full amount and keeps its octaves.
  for (Chord& chord : parts.chords) chord.root = positive_mod(chord.root + style.transpose, 12);
  parts.tune = transpose(parse_line(by_section(sections, kHook, kBridgeTune), parts.timing), style.transpose);
  return parts;
}

// The bars of every hook after the first, where the doubling joins in.
std::vector<NoteEvent> later_hooks(const RaceStyle& style, const std::vector<NoteEvent>& tune) {
  std::vector<NoteEvent> notes;
  const std::string_view sections = form(style);
  // Starts at 1 to skip the opening hook. "AABA" gives bars 8 to 15 and 24 to 31; "ABA" gives just
  // 16 to 23.
  for (std::size_t s = 1; s < sections.size(); ++s) {
    if (sections[s] != 'A') continue;
    const int first = static_cast<int>(s) * kSectionBars;
    notes = concat(notes, in_bars(tune, first, first + kSectionBars - 1));
  }
  return notes;
}

LineVoice chip_lead(float duty) {
  LineVoice voice;
  voice.waveform = LineWaveform::kPulse;
  voice.duty = duty;
  voice.glide_seconds = 0.02f;
  voice.vibrato_hz = 6.0f;
  voice.vibrato_semitones = 0.2f;
  voice.vibrato_delay = 0.18f;
  voice.attack = 0.004f;
  voice.release = 0.05f;
  voice.gap = 0.02f;
  return voice;
}

LineVoice theremin() {
  LineVoice voice;
  voice.glide_seconds = 0.08f;
  voice.vibrato_hz = 5.0f;
  voice.vibrato_semitones = 0.35f;
  voice.vibrato_delay = 0.1f;
  voice.attack = 0.04f;
  voice.release = 0.15f;
  return voice;
}

// Takes the track by value, so a caller can pass a fresh render and get the filtered one back. The
// filter is captured by reference to carry its state from sample to sample, and process_loop()
// runs it round the loop so the seam matches.
Samples lowpassed(Samples track, float cutoff_hz) {
  Svf tone(cutoff_hz, 0.7f);
  process_loop(track, [&](float x) { return tone.process(x).low; });
  return track;
}

Samples twang(const std::vector<NoteEvent>& notes, int total, float tone_hz) {
  Random random(0x7a47u);
  const PluckTone tone{1.2f, 0.07f, 0.85f, 0.12f};
  Samples track = render_notes(notes, total, [&](const NoteEvent& note) {
    return plucked_string(midi_to_hz(note.pitch), note.length, note.velocity, tone, random);
  });
  Echo slapback(seconds_to_samples(0.11f), 0.25f, 2500.0f);
  Svf soften(tone_hz, 0.7f);
  // The echo is added before the filter, so the lowpass softens the guitar and its slapback
  // together.
  process_loop(track, [&](float x) { return soften.process(x + 0.45f * slapback.process(x)).low; });
  return track;
}

Samples lead(const RaceStyle& style, const SongScore& parts) {
  // lead_octave comes on top of the transposition already in parts.tune: with transpose at -7 and
  // an octave of 1, the lead ends up 5 semitones above the written notes.
  const std::vector<NoteEvent> notes = transpose(parts.tune, 12 * style.lead_octave);
  const int total = parts.timing.total_samples();
  switch (style.lead) {
    case LeadVoice::kTheremin:
      return lowpassed(render_line(notes, total, theremin()), style.lead_tone_hz);
    case LeadVoice::kTwang:
      return twang(notes, total, style.lead_tone_hz);
    case LeadVoice::kChip:
      break;
  }
  return lowpassed(render_line(notes, total, chip_lead(style.lead_duty)), style.lead_tone_hz);
}

// The hook an octave under the lead in a rounder square, from its second time on.
Samples doubling(const RaceStyle& style, const SongScore& parts) {
  // Measured from the lead, not from the written tune: a lead_octave of 0 shifts by -12, and 1
  // shifts by 0.
  const std::vector<NoteEvent> notes = transpose(later_hooks(style, parts.tune), 12 * style.lead_octave - 12);
  return lowpassed(render_line(notes, parts.timing.total_samples(), chip_lead(0.5f)), 2200.0f);
}

Samples arpeggios(const RaceStyle& style, const SongScore& parts) {
  const int bars = parts.timing.bars;
  const std::vector<NoteEvent> hits =
      parse_line(repeat_bars(style.arp_eighths ? kEighths : kSixteenths, bars), parts.timing);
  // The parsed hits supply only the rhythm; their pitches come from the chords. root_bass() and
  // the other bass lines are built the same way.
  const std::vector<NoteEvent> notes = arpeggio(hits, parts.chords, 62);
  const int total = parts.timing.total_samples();
  Random random(0xa4b9u);
  const PluckTone bright{0.6f, 0.05f, 0.9f, 0.2f};
  // Plucks sound an octave above the chip voice and follow the note's velocity. The chip voice has
  // a fixed 0.6 and holds for three fifths of the note, so fast repeats stay separate.
  Samples track = style.arps == ArpVoice::kPluck
                      ? render_notes(notes, total,
                                     [&](const NoteEvent& note) {
                                       return plucked_string(midi_to_hz(note.pitch + 12), note.length,
                                                             note.velocity, bright, random);
                                     })
                      : render_notes(notes, total, [](const NoteEvent& note) {
                          return chip_pulse(midi_to_hz(note.pitch), note.length * 3 / 5, 0.6f, 0.125f);
                        });
  // Dotted-eighth echo: the shimmer under the lead.
  Echo echo(3 * parts.timing.step_samples, 0.35f, 3000.0f);
  Svf tone(3000.0f, 0.7f);
  // At 140 bpm a sixteenth lasts about 0.107 s, so the three-step echo trails by about 0.32 s.
  // Being counted in steps, it stays in time at any tempo.
  process_loop(track, [&](float x) { return tone.process(x + 0.5f * echo.process(x)).low; });
  return track;
}

std::vector<NoteEvent> root_bass(const std::vector<NoteEvent>& hits, const std::vector<Chord>& chords,
                                 int low) {
  std::vector<NoteEvent> notes;
  // Each hit is copied, so its start, length and velocity survive and only the pitch is replaced,
  // by the root of the chord sounding when the note starts.
  for (NoteEvent note : hits) {
    note.pitch = static_cast<float>(root_in_octave(chord_at(chords, note.start), low));
    notes.push_back(note);
  }
  return notes;
}

Samples bass(const RaceStyle& style, const SongScore& parts) {
  const int bars = parts.timing.bars;
  std::vector<NoteEvent> notes;
  switch (style.bass_line) {
    case BassLine::kOctaves:
      notes = octave_bass(parse_line(repeat_bars(kEighths, bars), parts.timing), parts.chords, 38);
      break;
    case BassLine::kWalking:
      notes = walking_bass(parse_line(repeat_bars("x x x x", bars), parts.timing), parts.chords, 33);
      break;
    case BassLine::kRoots:
      // Three hits held for 3 + 3 + 2 eighths, filling the bar.
      notes = root_bass(parse_line(repeat_bars("x - - x - - x -", bars), parts.timing), parts.chords, 36);
      break;
  }
  const int total = parts.timing.total_samples();
  // Any bass line can be played by either voice. Both let go after four fifths of the note, so
  // repeated roots are heard as separate notes.
  if (style.bass_voice == BassVoice::kUpright) {
    Random random(0xba56u);
    return render_notes(notes, total, [&](const NoteEvent& note) {
      return upright_bass(midi_to_hz(note.pitch), note.length * 4 / 5, note.velocity, random);
    });
  }
  return render_notes(notes, total, [](const NoteEvent& note) {
    return synth_bass(midi_to_hz(note.pitch), note.length * 4 / 5, note.velocity);
  });
}

std::vector<Stem> drums(const RaceStyle& style, const Timing& timing) {
  const std::string_view sections = form(style);
  const GrooveParts g = groove_parts(style.groove);
  std::vector<Stem> kit;
  kit.push_back(
      {kick_track(timing, per_section(sections, g.verse_kick, g.bridge_kick, g.fill_kick)), -11.0f, 0.0f});
  kit.push_back({drum_track(timing, per_section(sections, g.snare, g.snare, g.fill), snare_drum, 0x5a4eu),
                 -13.0f, 0.25f});
  // The stem is dropped only when both patterns are empty; with one of them missing, per_section()
  // writes rests for those sections.
  if (!g.verse_hats.empty() || !g.bridge_hats.empty()) {
    kit.push_back({drum_track(timing, per_section(sections, g.verse_hats, g.bridge_hats, ""), g.hat, 0x4a7eu),
                   -23.0f, 0.0f});
  }
  if (!g.rim.empty()) {
    kit.push_back(
        {drum_track(timing, per_section(sections, g.rim, g.rim, ""), rim_click, 0x41b1u), -22.0f, 0.2f});
  }
  // Rests throughout, with a crash on the opening bar of each section: bars 0, 8, 16 and 24 of the
  // full form.
  const std::string crash = per_section(sections, kRest, kRest, "", "X");
  kit.push_back({drum_track(timing, crash, crash_cymbal, 0xc7a5u), -22.0f, 0.1f});
  return kit;
}

}  // namespace

int race_bars(const RaceStyle& style) { return static_cast<int>(form(style).size()) * kSectionBars; }

// Renders, mixes and masters one style. The score comes first because the parts share its timing
// and chords, and the optional parts add a stem only when the style asks for them.
Samples race_arrangement(const RaceStyle& style) {
  const SongScore parts = score(style);
  std::vector<Stem> stems = drums(style, parts.timing);
  stems.push_back({bass(style, parts), -13.0f, 0.0f});
  stems.push_back({lead(style, parts), -12.0f, 0.2f});
  if (style.doubling) stems.push_back({doubling(style, parts), -19.0f, 0.1f});
  if (style.arps != ArpVoice::kNone) stems.push_back({arpeggios(style, parts), -19.0f, 0.15f});
  // The 0 brings the organ in from the first bar.
  if (style.organ) stems.push_back({organ_chords(parts, 0), -22.0f, 0.2f});
  if (style.strum) stems.push_back({muted_strums(parts, kBackbeat, 0x5c4bu), -21.0f, 0.15f});
  Samples mix = mix_loop(std::move(stems), Room{style.room_size, style.room_damping, style.room_db});
  // Limiting takes off a little loudness with the peaks; a second pass makes it up.
  for (int pass = 0; pass < 2; ++pass) {
    // Raises or lowers the whole mix to an RMS of about 0.25. This can push peaks over the ceiling
    // again, so the limiter has to come last in each pass; the final loudness may then sit
    // slightly under the target.
    normalise_rms(mix, db_to_gain(kLoudnessDb));
    limit_loop(mix, db_to_gain(kPeakCeilingDb), kMasterRelease);
  }
  return mix;
}

// The defaults in RaceStyle are therefore this tune's own settings. The level styles start from
// them too, so changing a default also changes the levels that leave that field alone.
Samples race_music() { return race_arrangement(RaceStyle{}); }

}  // namespace gh::synth
