#pragma once

#include <vector>

#include "synth/samples.h"

namespace gh::synth {

// One part of a song and where it sits in the mix. Its level is how loud it is
// while it plays (see playing_loudness_db), so a part that only comes in for
// the bridge, or a hit that lands twice a bar, is balanced by how it sounds
// rather than by how often it plays.
struct Stem {
  Samples sound;
  float loudness_db = -20.0f;
  float reverb_send = 0.0f;  // 0..1 of the balanced stem sent to the room
};

struct Room {
  float size = 0.82f;
  float damping = 0.4f;
  float return_rms_db = -25.0f;
};

// Balances the stems, adds the shared room, trims sub-bass rumble and gently
// saturates; all round the loop, so the result loops seamlessly.
Samples mix_loop(std::vector<Stem> stems, const Room& room);

}  // namespace gh::synth
