/*
 * Builds each drum hit sample by sample in a buffer sized from a length in seconds. Sine tones and
 * filtered noise supply the sound, and exponential decays with a very short rise shape it. finish
 * then fades the tail and applies velocity last, so a soft hit keeps the tone of a loud one.
 * Except for the kick, the hits draw on the caller's generator and leave it advanced, so repeated
 * hits differ and the order of calls affects the result.
 */
#include "synth/drums.h"

#include "synth/envelope.h"
#include "synth/filter.h"
#include "synth/mixing.h"
#include "synth/oscillator.h"

namespace gh::synth {

namespace {
constexpr int kEdgeFade = 64;  // samples faded at the end so a hit never stops on a step

// Takes the buffer by value so callers can move theirs in. The fade lasts about 2.9 ms at 22050
// Hz.
Samples finish(Samples hit, float velocity) {
  fade_out(hit, kEdgeFade);
  scale(hit, velocity);
  return hit;
}
}  // namespace

Samples kick_drum(float velocity) {
  // The body's 0.24 s decay is still near 19% after 0.4 s, so the fade in finish is what brings
  // the end to silence.
  Samples hit(static_cast<std::size_t>(seconds_to_samples(0.4f)));
  Phasor body;
  Random random(0x6b1c4u);  // the beater click is the same on every kick
  OnePole click_tone(2500.0f);
  for (std::size_t i = 0; i < hit.size(); ++i) {
    const float t = sample_time(static_cast<int>(i));
    // Starts at 162 Hz and sinks towards 47 Hz; after 0.032 s it has reached about 89 Hz.
    const float pitch = 47.0f + 115.0f * decay(t, 0.032f);
    const float thump = sine_wave(body.advance(pitch)) * decay(t, 0.24f) * rise(t, 0.0015f);
    const float click = click_tone.lowpass(random.bipolar()) * decay(t, 0.003f) * rise(t, 0.0004f) * 0.6f;
    hit[i] = saturate(thump + click, 1.6f);
  }
  return finish(std::move(hit), velocity);
}

Samples snare_drum(float velocity, Random& random) {
  Samples hit(static_cast<std::size_t>(seconds_to_samples(0.28f)));
  Phasor low;
  Phasor high;
  Svf rattle(1800.0f, 0.6f);
  Svf crack(4200.0f, 1.2f);
  for (std::size_t i = 0; i < hit.size(); ++i) {
    const float t = sample_time(static_cast<int>(i));
    const float shell = (0.6f * sine_wave(low.advance(182.0f)) + 0.3f * sine_wave(high.advance(331.0f))) *
                        decay(t, 0.045f);
    // Drawn once and shared, so both filters shape the same noise and each sample uses one random
    // number.
    const float noise = random.bipolar();
    const float wires = (rattle.process(noise).high + 0.5f * crack.process(noise).band) * decay(t, 0.075f);
    hit[i] = (0.55f * shell + 0.75f * wires) * rise(t, 0.0008f);
  }
  return finish(std::move(hit), velocity);
}

Samples rim_click(float velocity, Random& random) {
  Samples hit(static_cast<std::size_t>(seconds_to_samples(0.05f)));
  Phasor ring;
  Svf wood(3300.0f, 2.5f);
  for (std::size_t i = 0; i < hit.size(); ++i) {
    const float t = sample_time(static_cast<int>(i));
    const float tone = sine_wave(ring.advance(1750.0f)) * decay(t, 0.007f);
    const float snap = wood.process(random.bipolar()).band * decay(t, 0.005f);
    hit[i] = (0.6f * tone + 0.9f * snap) * rise(t, 0.0005f);
  }
  return finish(std::move(hit), velocity);
}

Samples hi_hat(float velocity, float decay_seconds, Random& random) {
  // Six time constants bring the level down to exp(-6), about 0.25%. A decay of 0.022 s gives a
  // 0.132 s hit.
  Samples hit(static_cast<std::size_t>(seconds_to_samples(decay_seconds * 6.0f)));
  Svf air(7000.0f, 0.7f);
  Svf shimmer(9000.0f, 2.0f);
  for (std::size_t i = 0; i < hit.size(); ++i) {
    const float t = sample_time(static_cast<int>(i));
    const float noise = random.bipolar();
    const float metal = air.process(noise).high + 0.6f * shimmer.process(noise).band;
    hit[i] = metal * decay(t, decay_seconds) * rise(t, 0.0005f);
  }
  return finish(std::move(hit), velocity);
}

Samples crash_cymbal(float velocity, Random& random) {
  Samples hit(static_cast<std::size_t>(seconds_to_samples(2.2f)));
  Svf air(4200.0f, 0.7f);
  Svf body(6500.0f, 0.8f);
  for (std::size_t i = 0; i < hit.size(); ++i) {
    const float t = sample_time(static_cast<int>(i));
    const float noise = random.bipolar();
    const float wash = air.process(noise).high * 0.7f + body.process(noise).band;
    // The weights add up to 1: a quick splash over a long tail.
    hit[i] = wash * (0.3f * decay(t, 0.08f) + 0.7f * decay(t, 0.65f)) * rise(t, 0.002f);
  }
  return finish(std::move(hit), velocity);
}

}  // namespace gh::synth
