/*
 * Turns a set of separately rendered stems into one finished loop. Each stem is first scaled to
 * its target loudness, then summed both into the dry mix and, by its send amount, into a shared
 * reverb bus. The reverb return is added back before the rumble filter, limiter and saturation, so
 * those act on the whole mix.
 */
#include "synth/mixdown.h"

#include "synth/analysis.h"
#include "synth/effects.h"
#include "synth/filter.h"
#include "synth/limiter.h"
#include "synth/mixing.h"

namespace gh::synth {

namespace {
constexpr float kRumbleCutHz = 28.0f;
// Drum peaks are limited by a few dB so the tune sits up at a steady loudness.
constexpr float kLimitDb = -4.0f;
constexpr float kLimitRelease = 0.08f;
constexpr float kSaturation = 1.1f;
constexpr float kSilenceDb = -100.0f;
}  // namespace

Samples mix_loop(std::vector<Stem> stems, const Room& room) {
  if (stems.empty()) return {};
  const std::size_t total = stems.front().sound.size();
  Samples mix(total, 0.0f);
  Samples send(total, 0.0f);
  for (Stem& stem : stems) {
    const float loudness = playing_loudness_db(stem.sound);
    // The gain is the difference in dB: a stem playing at -26 with a target of -20 is raised by 6
    // dB, about double. Near-silent stems are left alone, since matching them would take an
    // enormous gain.
    if (loudness > kSilenceDb) scale(stem.sound, db_to_gain(stem.loudness_db - loudness));
    for (std::size_t i = 0; i < total && i < stem.sound.size(); ++i) {
      mix[i] += stem.sound[i];
      send[i] += stem.sound[i] * stem.reverb_send;
    }
  }
  Reverb reverb(room.size, room.damping);
  process_loop(send, [&](float x) { return reverb.process(x); });
  // The return is set to a fixed level after the reverb, so the sends mainly decide each stem's
  // share of the room, not how loud the room is.
  normalise_rms(send, db_to_gain(room.return_rms_db));
  for (std::size_t i = 0; i < total; ++i) mix[i] += send[i];

  OnePole rumble(kRumbleCutHz);
  process_loop(mix, [&](float x) { return rumble.highpass(x); });
  // Peaks go to full scale first, so the limiter's -4 dB ceiling is measured from the loudest peak
  // whatever the stems added up to. The second normalise wins that headroom back, and saturate
  // then maps full scale to full scale.
  normalise_peak(mix, 0.0f);
  limit_loop(mix, db_to_gain(kLimitDb), kLimitRelease);
  normalise_peak(mix, 0.0f);
  saturate(mix, kSaturation);
  return mix;
}

}  // namespace gh::synth
