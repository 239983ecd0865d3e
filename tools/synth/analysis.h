#pragma once

#include "synth/samples.h"

namespace gh::synth {

// Figures the tool prints for each sound, so a change that makes one louder,
// offset or clicky shows up without listening.
struct SoundStats {
  float seconds = 0.0f;
  float peak_dbfs = -120.0f;
  float rms_dbfs = -120.0f;
  float dc_offset = 0.0f;
  // Step across a loop's seam over the typical sample-to-sample step: near or
  // below 1 is seamless, well above it is a click.
  float seam_ratio = 0.0f;
};

SoundStats analyse(const Samples& samples);

// How loud a part is while it is sounding: a high percentile of the RMS of
// short windows, ignoring the silent ones. Returns -120 for silence.
float playing_loudness_db(const Samples& samples);

}  // namespace gh::synth
