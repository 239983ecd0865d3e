/*
 * Renders single notes for five pitched instruments. Each sizes its buffer from the held samples
 * plus a release, then fills it one sample at a time from oscillators, or from a circulating delay
 * line for the plucked string. Envelopes are worked out in seconds, so the held count is first
 * converted to a gate time, while the string switches its loss at the held sample itself. Output
 * scales directly with velocity.
 */
#include "synth/instruments.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "synth/envelope.h"
#include "synth/filter.h"
#include "synth/mixing.h"
#include "synth/oscillator.h"

namespace gh::synth {

namespace {

// Counts held as at least 1, so even a zero-length note gets a non-empty buffer.
Samples note_buffer(int held, float release_seconds) {
  return Samples(static_cast<std::size_t>(std::max(held, 1) + seconds_to_samples(release_seconds)), 0.0f);
}

// Linear fade over `release` seconds once the key is up.
float release_gain(float time, float gate, float release) {
  // The divisor must be above zero. Buffers use the same release time, so the gain is almost at
  // zero on the last sample.
  if (time < gate) return 1.0f;
  return std::max(0.0f, 1.0f - (time - gate) / release);
}

float gate_seconds(int held) { return sample_time(held); }

}  // namespace

Samples upright_bass(float hz, int held, float velocity, Random& random) {
  constexpr float kRelease = 0.06f;
  Samples note = note_buffer(held, kRelease);
  const float gate = gate_seconds(held);
  Phasor phase;
  Svf body(800.0f, 1.0f);
  Svf slap(2600.0f, 1.5f);
  for (std::size_t i = 0; i < note.size(); ++i) {
    const float t = sample_time(static_cast<int>(i));
    const float p = phase.advance(hz);
    // Replaces the constructor's cutoff before the first sample: it opens at 1920 Hz and closes
    // towards 220 Hz, which makes the attack bright and the rest round.
    body.set(220.0f + 1700.0f * decay(t, 0.045f), 1.0f);
    const float string = 0.75f * sine_wave(p) + 0.45f * body.process(saw_wave(p, frequency_step(hz))).low;
    const float amplitude = decay(t, 0.75f) * rise(t, 0.003f) * release_gain(t, gate, kRelease);
    const float click = slap.process(random.bipolar()).band * decay(t, 0.005f) * 0.5f;
    // The click stays outside the amplitude envelope, as its own 5 ms decay ends it.
    note[i] = (string * amplitude + click) * velocity;
  }
  return note;
}

Samples synth_bass(float hz, int held, float velocity) {
  constexpr float kRelease = 0.03f;
  Samples note = note_buffer(held, kRelease);
  const float gate = gate_seconds(held);
  Phasor saw_phase;
  Phasor square_phase;
  Svf filter(1000.0f, 2.0f);
  const float step = frequency_step(hz);
  for (std::size_t i = 0; i < note.size(); ++i) {
    const float t = sample_time(static_cast<int>(i));
    const float p = saw_phase.advance(hz);
    // At 55 Hz the two oscillators drift apart by 0.22 Hz, a slow beat of one cycle in about 4.5
    // s.
    const float q = square_phase.advance(hz * 1.004f);  // slight detune thickens it
    const float raw = saw_wave(p, step) + 0.5f * pulse_wave(q, step, 0.5f);
    filter.set(280.0f + 2300.0f * decay(t, 0.07f), 1.8f);
    // The sine reuses the saw's phase, so it stays locked to it and the detuned pulse alone
    // drifts.
    const float tone = filter.process(raw).low + 0.55f * sine_wave(p);
    const float amplitude = (0.7f + 0.3f * decay(t, 0.12f)) * rise(t, 0.002f) * release_gain(t, gate, kRelease);
    note[i] = tone * amplitude * velocity;
  }
  return note;
}

Samples plucked_string(float hz, int held, float velocity, const PluckTone& tone, Random& random) {
  Samples note = note_buffer(held, tone.mute_seconds * 1.5f);
  // The two-point average adds half a sample of delay; the allpass makes up the fraction.
  const float period = static_cast<float>(kSampleRate) / hz;
  // Taking off an extra 0.1 keeps the fraction between 0.1 and 1.1, away from 0, where the allpass
  // coefficient would reach 1. At 440 Hz the period is 50.11 samples: length 49, fraction 0.61,
  // coefficient about 0.24.
  const int length = std::max(2, static_cast<int>(std::floor(period - 0.5f - 0.1f)));
  const float fraction = period - 0.5f - static_cast<float>(length);
  const float allpass = (1.0f - fraction) / (1.0f + fraction);

  std::vector<float> line(static_cast<std::size_t>(length));
  OnePole pick_tone(800.0f + 7000.0f * tone.brightness);
  for (float& value : line) value = pick_tone.lowpass(random.bipolar());
  // Plucking at a point along the string cancels the harmonics with a node there.
  const auto pick = static_cast<std::size_t>(std::max(1.0f, tone.pick_position * static_cast<float>(length)));
  std::vector<float> shaped(line.size());
  // Adding the size before subtracting keeps the unsigned index from wrapping below zero. The
  // result goes to a second buffer because later steps still read the original values.
  for (std::size_t i = 0; i < line.size(); ++i) shaped[i] = line[i] - line[(i + line.size() - pick) % line.size()];
  float mean = 0.0f;
  for (const float value : shaped) mean += value;
  mean /= static_cast<float>(shaped.size());
  // A constant offset would pass through the averaging untouched and fade only with the ring loss,
  // so it is removed before the loop starts.
  for (std::size_t i = 0; i < line.size(); ++i) line[i] = shaped[i] - mean;

  // The wave goes round the loop hz times a second, so this loss applied ring_seconds * hz times
  // gives 0.001, or -60 dB. For 1.4 s at 440 Hz that is 616 trips at about 0.989 each.
  const float ring_loss = std::pow(10.0f, -3.0f / (tone.ring_seconds * hz));
  const float mute_loss = std::pow(10.0f, -3.0f / (tone.mute_seconds * hz));
  float previous = 0.0f;
  float allpass_in = 0.0f;
  float allpass_out = 0.0f;
  std::size_t position = 0;
  for (std::size_t i = 0; i < note.size(); ++i) {
    const float current = line[position];
    const float averaged = 0.5f * (current + previous);
    previous = current;
    // Uses the previous input and output, so allpass_in may be updated only afterwards.
    allpass_out = allpass * averaged + allpass_in - allpass * allpass_out;
    allpass_in = averaged;
    const bool down = static_cast<int>(i) < held;
    // Letting go changes only the loss per trip, so the string dies away quickly from its present
    // level without a jump.
    line[position] = allpass_out * (down ? ring_loss : mute_loss);
    position = (position + 1) % line.size();
    note[i] = current * velocity;
  }
  // The string has no envelope to end on zero, so the last 64 samples are faded.
  fade_out(note, 64);
  return note;
}

Samples combo_organ(float hz, int held, float velocity) {
  static constexpr std::array<float, 5> kHarmonics = {1.0f, 2.0f, 3.0f, 4.0f, 6.0f};
  static constexpr std::array<float, 5> kDrawbars = {1.0f, 0.45f, 0.28f, 0.14f, 0.06f};
  const Adsr envelope{0.035f, 0.4f, 0.85f, 0.18f};
  Samples note = note_buffer(held, envelope.release);
  const float gate = gate_seconds(held);
  Phasor wobble;
  float phase = 0.0f;
  for (std::size_t i = 0; i < note.size(); ++i) {
    const float t = sample_time(static_cast<int>(i));
    const float vibrato = 1.0f + 0.004f * sine_wave(wobble.advance(5.8f));
    phase = wrap_phase(phase + frequency_step(hz * vibrato));
    float value = 0.0f;
    for (std::size_t h = 0; h < kHarmonics.size(); ++h) {
      // Skips harmonics above about 9900 Hz, which would otherwise fold back as false tones. The
      // test uses the steady pitch, so the vibrato can't switch one on and off during a note.
      if (hz * kHarmonics[h] < 0.45f * static_cast<float>(kSampleRate)) {
        // Whole-number multiples stay continuous when the phase wraps: 0.9 times 3 is 2.7, which
        // wraps to 0.7.
        value += kDrawbars[h] * sine_wave(wrap_phase(phase * kHarmonics[h]));
      }
    }
    note[i] = value * envelope.at(t, gate) * velocity;
  }
  return note;
}

Samples chip_pulse(float hz, int held, float velocity, float duty) {
  const Adsr envelope{0.002f, 0.1f, 0.45f, 0.03f};
  Samples note = note_buffer(held, envelope.release);
  const float gate = gate_seconds(held);
  Phasor phase;
  const float step = frequency_step(hz);
  for (std::size_t i = 0; i < note.size(); ++i) {
    const float t = sample_time(static_cast<int>(i));
    // The envelope starts from zero, drops towards 0.45 while held, and releases from whatever
    // level it has reached.
    note[i] = pulse_wave(phase.advance(hz), step, duty) * envelope.at(t, gate) * velocity;
  }
  return note;
}

}  // namespace gh::synth
