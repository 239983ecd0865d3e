#pragma once
// A key cap drawn on a button (the gear's "O"): shown while the player's last
// input was a key, a pad or the mouse, hidden after a touch, when the key
// means nothing to the player. It hides its own image and its children.
#include "platform/ui/image_control.h"

namespace gh {

class KeyHint : public Behaviour {
 public:
  static void Describe(FieldBuilder<KeyHint>&) {}

  void OnStart() override;
  void OnFrame() override;
  bool shown() const { return shown_; }

 private:
  void Show(bool on);

  uint32_t seen_ = 0;
  bool shown_ = true;
  float alpha_ = 1;  // the image's own alpha, given back when shown again
};

}  // namespace gh
