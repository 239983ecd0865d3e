#include <cmath>

#include "synth/effects.h"
#include "synth/envelope.h"
#include "synth/filter.h"
#include "synth/mixing.h"
#include "synth/random.h"
#include "synth/sounds.h"

namespace gh::synth {

namespace {

constexpr int kLoopSamples = kSampleRate;  // one second

Samples white_noise(Random& random) {
  Samples noise(kLoopSamples);
  for (float& value : noise) value = random.bipolar();
  return noise;
}

// The nozzle roar: broad noise with a hollow body around 650 Hz.
Samples roar(Random& random) {
  Samples sound = white_noise(random);
  Svf air(1200.0f, 0.7f);
  Svf body(650.0f, 1.4f);
  process_loop(sound, [&](float x) { return 0.8f * air.process(x).low + 0.7f * body.process(x).band; });
  normalise_rms(sound, 1.0f);
  return sound;
}

// Deep rumble felt more than heard: brown noise under 110 Hz.
Samples rumble(Random& random) {
  Samples sound = white_noise(random);
  float walk = 0.0f;
  OnePole tone(110.0f);
  process_loop(sound, [&](float x) {
    walk = 0.995f * walk + 0.1f * x;
    return tone.lowpass(walk);
  });
  normalise_rms(sound, 1.0f);
  return sound;
}

Samples hiss(Random& random) {
  Samples sound = white_noise(random);
  Svf top(4500.0f, 0.7f);
  process_loop(sound, [&](float x) { return top.process(x).high; });
  normalise_rms(sound, 1.0f);
  return sound;
}

// Little pops of unburnt fuel, scattered round the loop.
Samples crackle(Random& random) {
  Samples sound(kLoopSamples, 0.0f);
  constexpr int kPops = 45;
  for (int p = 0; p < kPops; ++p) {
    Samples pop(60);
    Svf snap(random.range(1800.0f, 3200.0f), 1.2f);
    for (std::size_t i = 0; i < pop.size(); ++i) {
      pop[i] = snap.process(random.bipolar()).band * decay(sample_time(static_cast<int>(i)), 0.0008f);
    }
    // One draw per statement: argument order is up to the compiler, the bytes must not be.
    const auto where = static_cast<int>(random.range(0.0f, kLoopSamples));
    const float strength = random.range(0.3f, 1.0f);
    add_wrapped(sound, pop, where, strength);
  }
  normalise_rms(sound, 1.0f);
  return sound;
}

}  // namespace

Samples boost_loop() {
  Random random(0xb0057u);
  const Samples roaring = roar(random);
  const Samples low = rumble(random);
  const Samples air = hiss(random);
  const Samples pops = crackle(random);
  Samples boost(kLoopSamples);
  for (int i = 0; i < kLoopSamples; ++i) {
    // Flutter from the flame: whole numbers of cycles per loop so the seam matches.
    const float phase = static_cast<float>(i) / kLoopSamples;
    const float flutter = 1.0f + 0.12f * std::sin(kTwoPi * 11.0f * phase) + 0.07f * std::sin(kTwoPi * 23.0f * phase + 1.3f);
    const auto n = static_cast<std::size_t>(i);
    const float value = (0.55f * roaring[n] + 0.5f * low[n] + 0.04f * air[n]) * flutter + 0.12f * pops[n];
    boost[n] = saturate(value * 0.8f, 1.4f);
  }
  return boost;
}

}  // namespace gh::synth
