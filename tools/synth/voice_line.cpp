/*
 * Renders a single melodic line as one continuous oscillator instead of a separate sound per note.
 * amplitude_curve and pitch_curve first work out loudness and pitch for every sample of the loop;
 * render_line then turns pitch into phase steps and runs the oscillator through them. All three
 * treat the buffer as a circle, so release tails and slides at the end carry on into the start.
 * Notes must come in order of start time.
 */
#include "synth/voice_line.h"

#include <algorithm>
#include <cmath>

#include "synth/oscillator.h"

namespace gh::synth {

namespace {

std::size_t wrap(int index, int total) { return static_cast<std::size_t>(((index % total) + total) % total); }

// Amplitude: each note's envelope; overlapping envelopes (legato) take the louder.
std::vector<float> amplitude_curve(const std::vector<NoteEvent>& notes, int total, const LineVoice& voice) {
  std::vector<float> amplitude(static_cast<std::size_t>(total), 0.0f);
  // At least one sample each, because both are used as divisors below.
  const int attack = std::max(1, seconds_to_samples(voice.attack));
  const int release = std::max(1, seconds_to_samples(voice.release));
  const int gap = seconds_to_samples(voice.gap);
  for (const NoteEvent& note : notes) {
    // The gap shortens the note, but never below the attack, so every note reaches full level
    // before its release begins. That also means the attack and release branches below never apply
    // to the same sample.
    const int held = std::max(note.length - gap, attack);
    for (int k = 0; k < held + release; ++k) {
      float level = 1.0f;
      if (k < attack) level = static_cast<float>(k) / static_cast<float>(attack);
      if (k >= held) level = 1.0f - static_cast<float>(k - held) / static_cast<float>(release);
      float& slot = amplitude[wrap(note.start + k, total)];
      slot = std::max(slot, level * note.velocity);
    }
  }
  return amplitude;
}

float smoothstep(float x) { return x * x * (3.0f - 2.0f * x); }

// Pitch in MIDI numbers: each note holds until the next one starts, sliding in
// from the note before it.
std::vector<float> pitch_curve(const std::vector<NoteEvent>& notes, int total, const LineVoice& voice) {
  std::vector<float> pitch(static_cast<std::size_t>(total), notes.front().pitch);
  const float glide = std::max(1.0f, static_cast<float>(seconds_to_samples(voice.glide_seconds)));
  const int vibrato_delay = seconds_to_samples(voice.vibrato_delay);
  const float vibrato_ramp = static_cast<float>(seconds_to_samples(0.2f));
  for (std::size_t n = 0; n < notes.size(); ++n) {
    const NoteEvent& note = notes[n];
    // Neighbours are taken round the loop, so the first note slides in from the last one. This
    // needs at least one note.
    const NoteEvent& before = notes[(n + notes.size() - 1) % notes.size()];
    const NoteEvent& after = notes[(n + 1) % notes.size()];
    int span = after.start - note.start;
    // The last note runs on to the first one in the next round: from 900 to 0 in a loop of 1000
    // gives -900 + 1000 = 100 samples. A lone note is its own neighbour, so its span of 0 becomes
    // the whole loop.
    if (span <= 0) span += total;
    for (int k = 0; k < span; ++k) {
      const float slide = smoothstep(std::min(1.0f, static_cast<float>(k) / glide));
      // Zero until the delay has passed, then rising to full depth over 0.2 s.
      const float depth = std::clamp(static_cast<float>(k - vibrato_delay) / vibrato_ramp, 0.0f, 1.0f);
      const float vibrato = voice.vibrato_semitones * depth * std::sin(kTwoPi * voice.vibrato_hz * sample_time(k));
      // The slide begins at the previous note's pitch and reaches this one after the glide time.
      // Pitch is written through rests as well, so the oscillator never lacks a frequency.
      pitch[wrap(note.start + k, total)] = before.pitch + (note.pitch - before.pitch) * slide + vibrato;
    }
  }
  return pitch;
}

float voice_sample(const LineVoice& voice, float phase, float step) {
  if (voice.waveform == LineWaveform::kPulse) return pulse_wave(phase, step, voice.duty);
  // Theremin: nearly pure, with a little second and third harmonic for body.
  return sine_wave(phase) + 0.18f * sine_wave(wrap_phase(2.0f * phase)) + 0.07f * sine_wave(wrap_phase(3.0f * phase));
}

}  // namespace

Samples render_line(const std::vector<NoteEvent>& notes, int total, const LineVoice& voice) {
  Samples out(static_cast<std::size_t>(total), 0.0f);
  // pitch_curve reads the first note, so an empty line has to return its silence here.
  if (notes.empty() || total <= 0) return out;
  const std::vector<float> amplitude = amplitude_curve(notes, total, voice);
  const std::vector<float> pitch = pitch_curve(notes, total, voice);

  std::vector<double> steps(out.size());
  double cycles = 0.0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    steps[i] = midi_to_hz(pitch[i]) / static_cast<double>(kSampleRate);
    cycles += steps[i];
  }
  // Scales all steps so the loop holds a whole number of cycles and the wave meets itself at the
  // seam. A total of 1000.4 cycles is slowed by 0.04 percent to 1000, far too little to hear as a
  // change of pitch. The minimum of 1 keeps a very short loop from being rounded down to no cycles
  // at all.
  const double trim = std::max(1.0, std::round(cycles)) / cycles;
  double phase = 0.0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const auto step = static_cast<float>(steps[i] * trim);
    out[i] = voice_sample(voice, static_cast<float>(phase), step) * amplitude[i];
    // The phase is kept in double and runs on across notes without a reset, so pitch changes cause
    // no clicks and rounding doesn't undo the trim.
    phase += steps[i] * trim;
    phase -= std::floor(phase);
  }
  return out;
}

}  // namespace gh::synth
