/*
 * Mixes an explosion from four layers: a falling sine, darkening noise, a low rumble and scattered
 * pops. Each layer fills a buffer of the same length and is normalised to the same peak, so the
 * weights in explosion alone set the balance. The three noisy layers share one seeded generator in
 * turn, so the result repeats, but reordering them or changing how many numbers one draws alters
 * those that follow.
 */
#include <cmath>

#include "synth/effects.h"
#include "synth/envelope.h"
#include "synth/filter.h"
#include "synth/mixing.h"
#include "synth/oscillator.h"
#include "synth/random.h"
#include "synth/sounds.h"

namespace gh::synth {

namespace {

constexpr float kLength = 1.5f;

// Every layer takes its size from here, which lets explosion index all four with one counter.
int length_samples() { return seconds_to_samples(kLength); }

// The punch: a sine dropping from about 130 Hz to 36 Hz.
Samples thump() {
  Samples sound(static_cast<std::size_t>(length_samples()));
  Phasor phase;
  for (std::size_t i = 0; i < sound.size(); ++i) {
    const float t = sample_time(static_cast<int>(i));
    const float pitch = 36.0f + 95.0f * decay(t, 0.07f);
    sound[i] = sine_wave(phase.advance(pitch)) * decay(t, 0.28f) * rise(t, 0.002f);
  }
  normalise_peak(sound, 0.0f);
  return sound;
}

// The blast: noise whose brightness closes down fast, leaving a long dark tail.
Samples blast(Random& random) {
  Samples sound(static_cast<std::size_t>(length_samples()));
  Svf filter(6000.0f, 0.8f);
  for (std::size_t i = 0; i < sound.size(); ++i) {
    const float t = sample_time(static_cast<int>(i));
    // Retuned before each sample while the filter keeps its state: 6750 Hz at the start, about
    // 2640 Hz after 0.12 s.
    filter.set(250.0f + 6500.0f * decay(t, 0.12f), 0.8f);
    const float level = (0.65f * decay(t, 0.18f) + 0.35f * decay(t, 0.6f)) * rise(t, 0.0015f);
    sound[i] = filter.process(random.bipolar()).low * level;
  }
  normalise_peak(sound, 0.0f);
  return sound;
}

// Debris and ground rumble: brown noise under 180 Hz, dying away slowly.
Samples rumble(Random& random) {
  Samples sound(static_cast<std::size_t>(length_samples()));
  float walk = 0.0f;
  OnePole tone(180.0f);
  for (std::size_t i = 0; i < sound.size(); ++i) {
    const float t = sample_time(static_cast<int>(i));
    // The 0.995 leak stops the running sum drifting without limit.
    walk = 0.995f * walk + 0.1f * random.bipolar();
    sound[i] = tone.lowpass(walk) * decay(t, 0.55f) * rise(t, 0.02f);
  }
  normalise_peak(sound, 0.0f);
  return sound;
}

// Burning bits popping: dense at first, thinning out over the first second.
Samples crackle(Random& random) {
  Samples sound(static_cast<std::size_t>(length_samples()), 0.0f);
  constexpr int kPops = 140;
  for (int p = 0; p < kPops; ++p) {
    const float spread = random.uniform();
    // Squaring crowds the pops towards the start: a spread of 0.5 lands at 0.235 s, not halfway.
    // The latest falls near 0.91 s, so a 60-sample pop still fits in the buffer.
    const float when = 0.01f + 0.9f * spread * spread;
    const float strength = (1.0f - when) * (1.0f - when) * random.range(0.3f, 1.0f);
    Samples pop(60);
    Svf snap(random.range(2000.0f, 4000.0f), 0.9f);
    const float sign = random.uniform() < 0.5f ? -1.0f : 1.0f;
    for (std::size_t i = 0; i < pop.size(); ++i) {
      pop[i] = sign * snap.process(random.bipolar()).band * decay(sample_time(static_cast<int>(i)), 0.0012f);
    }
    add_at(sound, pop, seconds_to_samples(when), strength);
  }
  normalise_peak(sound, 0.0f);
  return sound;
}

}  // namespace

Samples explosion() {
  Random random(0xb00a4u);
  const Samples punch = thump();
  const Samples noise = blast(random);
  const Samples low = rumble(random);
  const Samples pops = crackle(random);
  Samples sound(punch.size());
  for (std::size_t i = 0; i < sound.size(); ++i) {
    // The weights total 2.5, so coinciding peaks can go well over full scale before saturation
    // rounds them off.
    sound[i] = saturate(0.9f * punch[i] + 0.7f * noise[i] + 0.55f * low[i] + 0.35f * pops[i], 2.0f);
  }
  fade_out(sound, seconds_to_samples(0.15f));
  return sound;
}

}  // namespace gh::synth
