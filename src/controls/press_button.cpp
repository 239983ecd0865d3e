/*
 * Changes the look and the flag together on press and release, calling nothing on the car.
 */
#include "controls/press_button.h"

namespace gh {

void PressButton::OnPointerDown(const PointerEvent&) {
  TurnOn();
  buttonPressed = true;
}

void PressButton::OnPointerUp(const PointerEvent&) {
  TurnOff();
  buttonPressed = false;
}

GH_COMPONENT(PressButton);

}  // namespace gh
