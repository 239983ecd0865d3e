#pragma once
// What the gas, boost and tilt buttons share: held from pointer down to
// pointer up, with an off and an on look: a background whose alpha shows the
// state, and an icon and a ring tinted white or yellow.
#include "platform/ui/image_control.h"

namespace gh {

class HoldButton : public Behaviour {
 public:
  bool buttonPressed = false;

  void OnStart() override;
  void OnFrame() override;
  bool TakesPresses() const override { return true; }

 protected:
  template <class T>
  static void DescribeHold(FieldBuilder<T>& f) {
    f.Field("imageToChangeAlpha", &HoldButton::imageToChangeAlpha)
        .Field("imageToChangeColor", &HoldButton::imageToChangeColor)
        .Field("circleToChangeColor", &HoldButton::circleToChangeColor)
        .Field("buttonPressed", &HoldButton::buttonPressed);
  }
  void TurnOn();
  void TurnOff();

  Ref<ImageControl> imageToChangeAlpha;
  Ref<ImageControl> imageToChangeColor;
  Ref<ImageControl> circleToChangeColor;
};

}  // namespace gh
