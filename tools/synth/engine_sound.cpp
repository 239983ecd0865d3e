#include <cmath>

#include "synth/effects.h"
#include "synth/envelope.h"
#include "synth/filter.h"
#include "synth/mixing.h"
#include "synth/random.h"
#include "synth/sounds.h"

namespace gh::synth {

namespace {

// 22050 / 270 = 81.7 firings a second: a four-cylinder at about 2450 rpm. The
// game pitches this loop up and down with the revs.
constexpr int kFiringPeriod = 270;
// A whole number of engine cycles (four firings), so the loop repeats exactly.
constexpr int kFirings = 112;
constexpr int kCylinders = 4;
// No two cylinders fire quite alike; the imbalance gives the low lope.
constexpr float kCylinderStrength[kCylinders] = {1.0f, 0.84f, 0.95f, 0.78f};

// One exhaust pressure pulse: a quick push, a softer suck back, and the
// combustion crackle riding on it.
Samples exhaust_pulse(Random& random) {
  Samples pulse(2 * kFiringPeriod);
  for (std::size_t i = 0; i < pulse.size(); ++i) {
    const float t = sample_time(static_cast<int>(i));
    const float push = (t / 0.0016f) * std::exp(1.0f - t / 0.0016f);
    const float suck = (t / 0.0042f) * std::exp(1.0f - t / 0.0042f);
    const float crackle = random.bipolar() * decay(t, 0.0022f);
    pulse[i] = push - 0.38f * suck + 0.3f * crackle;
  }
  return pulse;
}

Samples firing_train(Random& random) {
  Samples train(kFiringPeriod * kFirings, 0.0f);
  for (int k = 0; k < kFirings; ++k) {
    const int start = k * kFiringPeriod + static_cast<int>(random.range(-4.0f, 4.0f));
    const float strength = kCylinderStrength[k % kCylinders] * random.range(0.9f, 1.1f);
    add_wrapped(train, exhaust_pulse(random), start, strength);
  }
  return train;
}

// Muffler and pipe resonances; run round the loop so the filters' state matches at the seam.
void exhaust_system(Samples& train) {
  Svf muffler(650.0f, 0.7f);
  Svf pipe_low(165.0f, 3.0f);
  Svf pipe_mid(430.0f, 4.0f);
  Svf pipe_high(1250.0f, 2.5f);
  process_loop(train, [&](float x) {
    return 0.9f * muffler.process(x).low + 0.5f * pipe_low.process(x).band / 3.0f +
           0.45f * pipe_mid.process(x).band / 4.0f + 0.2f * pipe_high.process(x).band / 2.5f;
  });
}

// Valve-train tick and intake hiss, breathing with the firing.
Samples mechanical_noise(Random& random, int total) {
  Samples noise(static_cast<std::size_t>(total));
  for (float& value : noise) value = random.bipolar();
  Svf tappets(3200.0f, 1.5f);
  process_loop(noise, [&](float x) { return tappets.process(x).band; });
  for (int i = 0; i < total; ++i) {
    const float cycle = static_cast<float>(i % kFiringPeriod) / kFiringPeriod;
    const float breath = 0.5f + 0.5f * std::cos(kTwoPi * cycle);
    noise[static_cast<std::size_t>(i)] *= breath * breath;
  }
  return noise;
}

}  // namespace

Samples engine_loop() {
  Random random(0xe9417u);
  Samples engine = firing_train(random);
  exhaust_system(engine);
  normalise_rms(engine, 0.3f);
  Samples mechanics = mechanical_noise(random, static_cast<int>(engine.size()));
  normalise_rms(mechanics, 0.3f);
  const auto total = static_cast<float>(engine.size());
  for (std::size_t i = 0; i < engine.size(); ++i) {
    // A slow swell, a whole number of cycles per loop, so it doesn't sound like a tape.
    const float swell = 1.0f + 0.06f * std::sin(kTwoPi * 3.0f * static_cast<float>(i) / total);
    engine[i] = saturate((engine[i] * swell + 0.06f * mechanics[i]) * 1.2f, 1.6f);
  }
  return engine;
}

}  // namespace gh::synth
