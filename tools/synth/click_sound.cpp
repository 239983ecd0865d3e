#include "synth/envelope.h"
#include "synth/filter.h"
#include "synth/mixing.h"
#include "synth/oscillator.h"
#include "synth/random.h"
#include "synth/sounds.h"

namespace gh::synth {

// A crisp little plastic click for menu buttons: a bright tick over a short,
// slightly falling body, with a breath of noise on the edge.
Samples button_click() {
  Random random(0xc11cu);
  Samples sound(static_cast<std::size_t>(seconds_to_samples(0.06f)));
  Phasor tick;
  Phasor body;
  OnePole edge(6000.0f);
  for (std::size_t i = 0; i < sound.size(); ++i) {
    const float t = sample_time(static_cast<int>(i));
    const float bright = sine_wave(tick.advance(3100.0f)) * decay(t, 0.0035f);
    const float knock = sine_wave(body.advance(950.0f - 200.0f * (1.0f - decay(t, 0.01f)))) * decay(t, 0.012f);
    const float air = edge.highpass(random.bipolar()) * decay(t, 0.0015f);
    sound[i] = (0.6f * bright + 0.7f * knock + 0.3f * air) * rise(t, 0.0004f);
  }
  fade_out(sound, seconds_to_samples(0.01f));
  return sound;
}

}  // namespace gh::synth
