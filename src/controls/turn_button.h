#pragma once
// A tilt button: besides its own pressed flag it switches the car's tilt flag
// on press and release.
#include "controls/hold_button.h"

namespace gh {

class CarController;

class TurnButton : public HoldButton {
 public:
  bool up = true;  // false on the tilt-down button

  static void Describe(FieldBuilder<TurnButton>& f);
  void OnFrame() override;
  void OnPointerDown(const PointerEvent&) override;
  void OnPointerUp(const PointerEvent&) override;

 private:
  Ref<CarController> carController;
};

}  // namespace gh
