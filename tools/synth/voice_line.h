#pragma once

#include <vector>

#include "synth/samples.h"
#include "synth/score.h"

namespace gh::synth {

enum class LineWaveform { kTheremin, kPulse };

// A monophonic lead that slides between its notes, like a theremin or a chip
// lead with portamento.
struct LineVoice {
  LineWaveform waveform = LineWaveform::kTheremin;
  float duty = 0.25f;               // pulse only
  float glide_seconds = 0.06f;      // slide time into each new note
  float vibrato_hz = 5.5f;
  float vibrato_semitones = 0.25f;  // depth once the vibrato has come in
  float vibrato_delay = 0.15f;      // seconds into a note before vibrato starts
  float attack = 0.03f;
  float release = 0.12f;
  float gap = 0.0f;                 // silence before the next note, for detached playing
};

// Renders the notes as one continuous voice over a loop of `total` samples.
// Time wraps: the last note slides into the first, and the oscillator's pitch
// is trimmed by a hair so it completes a whole number of cycles over the loop,
// so a note held across the seam carries on without a click.
Samples render_line(const std::vector<NoteEvent>& notes, int total, const LineVoice& voice);

}  // namespace gh::synth
