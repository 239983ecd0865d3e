#pragma once

#include <array>
#include <vector>

#include "synth/filter.h"
#include "synth/samples.h"

namespace gh::synth {

// Runs a stateful per-sample process over a loop twice and keeps the second
// pass: the process then starts in the state the end of the loop leaves it in,
// so filters, echoes and reverb tails carry across the seam without a click.
template <class Process>
void process_loop(Samples& samples, Process&& process) {
  for (const float value : samples) process(value);
  for (float& value : samples) value = process(value);
}

// Same idea for one-shots: a single pass from silence.
template <class Process>
void process_once(Samples& samples, Process&& process) {
  for (float& value : samples) value = process(value);
}

// Feedback delay with a darkening filter in the loop, like a tape slapback.
class Echo {
 public:
  Echo(int delay_samples, float feedback, float tone_hz);
  // Returns only the delayed signal.
  float process(float input);

 private:
  std::vector<float> line_;
  std::size_t position_ = 0;
  float feedback_;
  OnePole tone_;
};

// Small mono room: four damped combs into two allpasses.
class Reverb {
 public:
  explicit Reverb(float room_size = 0.82f, float damping = 0.35f);
  // Returns only the reverberant signal.
  float process(float input);

 private:
  struct Comb {
    std::vector<float> line;
    std::size_t position = 0;
    float damped = 0.0f;
  };
  struct Allpass {
    std::vector<float> line;
    std::size_t position = 0;
  };
  std::array<Comb, 4> combs_;
  std::array<Allpass, 2> allpasses_;
  float feedback_;
  float damping_;
};

}  // namespace gh::synth
