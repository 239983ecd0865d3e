#pragma once

#include "synth/samples.h"

namespace gh::synth {

float db_to_gain(float decibels);
float gain_to_db(float gain);

// Adds `source` into `target` from `start`, wrapping past the end back to the
// start. Music and loops are mixed this way so the tail of the last bar rings
// on into the first and the seam stays seamless.
void add_wrapped(Samples& target, const Samples& source, int start, float gain = 1.0f);

// Adds `source` into `target` from `start`, dropping whatever falls outside.
void add_at(Samples& target, const Samples& source, int start, float gain = 1.0f);

void scale(Samples& samples, float gain);
void normalise_peak(Samples& samples, float peak_dbfs);
// Scales to the given RMS level (linear), so parts of a sound can be balanced by ear-sized numbers.
void normalise_rms(Samples& samples, float rms);

// Removes the average: exact DC removal that keeps a loop seamless.
void remove_mean(Samples& samples);

// Linear ramps over the first or last `length` samples.
void fade_in(Samples& samples, int length);
void fade_out(Samples& samples, int length);

// Smooth tanh saturation, scaled so a full-scale input stays near full scale.
float saturate(float value, float drive);
void saturate(Samples& samples, float drive);

}  // namespace gh::synth
