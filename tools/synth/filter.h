#pragma once

namespace gh::synth {

// One-pole smoother: gentle tone shaping and DC blocking.
class OnePole {
 public:
  explicit OnePole(float cutoff_hz = 1000.0f) { set_cutoff(cutoff_hz); }
  void set_cutoff(float cutoff_hz);
  float lowpass(float input) {
    state_ += coefficient_ * (input - state_);
    return state_;
  }
  float highpass(float input) { return input - lowpass(input); }

 private:
  float coefficient_ = 0.0f;
  float state_ = 0.0f;
};

struct SvfOutput {
  float low;
  float band;
  float high;
};

// Trapezoidal state-variable filter. It stays stable while the cutoff sweeps
// every sample, which the explosion, the groan's formants and the basses rely on.
class Svf {
 public:
  Svf() { set(1000.0f, 0.707f); }
  Svf(float cutoff_hz, float resonance) { set(cutoff_hz, resonance); }
  // resonance is the filter Q: 0.5 is soft, 0.707 flat, higher rings.
  void set(float cutoff_hz, float resonance);
  SvfOutput process(float input);

 private:
  float a1_ = 0.0f;
  float a2_ = 0.0f;
  float a3_ = 0.0f;
  float damping_ = 0.0f;
  float band_state_ = 0.0f;
  float low_state_ = 0.0f;
};

}  // namespace gh::synth
