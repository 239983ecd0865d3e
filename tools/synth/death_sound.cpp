#include <algorithm>
#include <cmath>

#include "synth/envelope.h"
#include "synth/filter.h"
#include "synth/mixing.h"
#include "synth/oscillator.h"
#include "synth/random.h"
#include "synth/sounds.h"

namespace gh::synth {

namespace {

constexpr float kLength = 0.9f;
constexpr float kGroanStart = 0.045f;
constexpr float kGroanLength = 0.82f;

float lerp(float from, float to, float amount) { return from + (to - from) * amount; }

// The wet hit: a squelch of closing noise over a soft thud.
Samples splat(Random& random) {
  Samples sound(static_cast<std::size_t>(seconds_to_samples(0.3f)));
  Svf squelch(3000.0f, 3.0f);
  Phasor thud;
  for (std::size_t i = 0; i < sound.size(); ++i) {
    const float t = sample_time(static_cast<int>(i));
    squelch.set(350.0f + 2800.0f * decay(t, 0.03f), 3.0f);
    const float wet = squelch.process(random.bipolar()).low * decay(t, 0.05f) * rise(t, 0.001f);
    const float low = sine_wave(thud.advance(55.0f + 60.0f * decay(t, 0.02f))) * decay(t, 0.06f) * rise(t, 0.002f);
    sound[i] = 0.5f * wet + 0.9f * low;
  }
  return sound;
}

// A drop landing: a short sine whose pitch jumps up as the bubble closes.
Samples droplet(Random& random) {
  Samples sound(static_cast<std::size_t>(seconds_to_samples(0.05f)));
  const float base = random.range(700.0f, 1400.0f);
  Phasor phase;
  for (std::size_t i = 0; i < sound.size(); ++i) {
    const float t = sample_time(static_cast<int>(i));
    const float pitch = base * (1.0f + 1.5f * (1.0f - decay(t, 0.006f)));
    sound[i] = sine_wave(phase.advance(pitch)) * decay(t, 0.012f) * rise(t, 0.0005f);
  }
  return sound;
}

// The groan: a rough glottal buzz falling from 140 Hz to about 65 Hz through
// vowel formants closing from "aah" to "ooh", fading as the zombie gives out.
Samples groan(Random& random) {
  Samples sound(static_cast<std::size_t>(seconds_to_samples(kGroanLength)));
  Phasor glottis;
  Phasor growl;
  Svf first(760.0f, 6.0f);
  Svf second(1150.0f, 8.0f);
  Svf third(2450.0f, 10.0f);
  OnePole gurgle_tone(12.0f);
  float wobble = 0.0f;
  for (std::size_t i = 0; i < sound.size(); ++i) {
    const float t = sample_time(static_cast<int>(i));
    const float progress = t / kGroanLength;
    wobble = 0.995f * wobble + 0.02f * random.bipolar();
    const float pitch = (62.0f + 78.0f * decay(t, 0.28f)) * (1.0f + 0.25f * wobble);
    const float roughness = 1.0f - 0.45f * (0.5f + 0.5f * sine_wave(growl.advance(31.0f)));
    const float buzz = saw_wave(glottis.advance(pitch), frequency_step(pitch)) * roughness + 0.25f * random.bipolar();
    first.set(lerp(760.0f, 430.0f, progress), 6.0f);
    second.set(lerp(1150.0f, 780.0f, progress), 8.0f);
    third.set(lerp(2450.0f, 2250.0f, progress), 10.0f);
    const float voice = first.process(buzz).band / 6.0f + 0.55f * second.process(buzz).band / 8.0f +
                        0.22f * third.process(buzz).band / 10.0f;
    // Later on the throat fills up and the groan turns to a gurgle.
    const float gurgle = 1.0f + std::max(0.0f, progress - 0.4f) * 6.0f * gurgle_tone.lowpass(random.bipolar());
    const float fade = progress < 0.55f ? 1.0f : 1.0f - std::pow((progress - 0.55f) / 0.45f, 1.5f);
    sound[i] = voice * gurgle * rise(t, 0.06f) * std::max(fade, 0.0f);
  }
  normalise_peak(sound, 0.0f);
  return sound;
}

}  // namespace

Samples zombie_death() {
  Random random(0xdead5u);
  Samples sound(static_cast<std::size_t>(seconds_to_samples(kLength)), 0.0f);
  Samples hit = splat(random);
  normalise_peak(hit, 0.0f);
  add_at(sound, hit, 0, 0.9f);
  constexpr int kDroplets = 7;
  for (int d = 0; d < kDroplets; ++d) {
    const int start = seconds_to_samples(random.range(0.03f, 0.3f));
    // One draw per statement: argument order is up to the compiler, the bytes must not be.
    const Samples drop = droplet(random);
    add_at(sound, drop, start, random.range(0.05f, 0.12f));
  }
  add_at(sound, groan(random), seconds_to_samples(kGroanStart), 0.75f);
  return sound;
}

}  // namespace gh::synth
