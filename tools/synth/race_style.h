#pragma once

#include "synth/samples.h"

namespace gh::synth {

// The race tune is one arrangement: its hook, bridge and chords stay, and a
// style picks the key, tempo, instruments, groove and room. The race music
// and every level's song are styles of it.

enum class LeadVoice { kChip, kTheremin, kTwang };
enum class ArpVoice { kNone, kChip, kPluck };
enum class BassLine { kOctaves, kWalking, kRoots };
enum class BassVoice { kSaw, kUpright };
enum class Groove { kRock, kFourFloor, kHalfTime, kGallop, kShuffle, kStomp, kWarDrums, kDriving };

struct RaceStyle {
  float tempo = 140.0f;
  int transpose = 0;        // semitones from D minor
  float swing = 0.0f;       // late off-beat eighths, as a share of a sixteenth
  bool short_form = false;  // hook, bridge, hook (24 bars) rather than hook twice first (32)
  LeadVoice lead = LeadVoice::kChip;
  float lead_duty = 0.25f;  // chip lead's pulse width
  int lead_octave = 0;      // octaves up (or down) from the written hook
  float lead_tone_hz = 3800.0f;
  bool doubling = true;  // the hook an octave down from its second time on
  ArpVoice arps = ArpVoice::kChip;
  bool arp_eighths = false;  // eighths rather than sixteenths
  bool organ = false;        // held chords on the combo organ
  bool strum = false;        // muted guitar chords on the backbeat
  BassLine bass_line = BassLine::kOctaves;
  BassVoice bass_voice = BassVoice::kSaw;
  Groove groove = Groove::kRock;
  float room_size = 0.78f;
  float room_damping = 0.45f;
  float room_db = -25.0f;
};

Samples race_arrangement(const RaceStyle& style);

// Bars the style's song lasts.
int race_bars(const RaceStyle& style);

// The style of a level's song, 1 to 10. Throws std::invalid_argument for any other level.
RaceStyle level_style(int level);

}  // namespace gh::synth
