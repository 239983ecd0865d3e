/*
 * Starts the car's tilt when the button goes down and cancels it when the button comes up, with
 * `up` choosing the direction. The car is looked up by tag on each frame until it is found, so a
 * press before then changes only the button itself.
 */
#include "controls/turn_button.h"

#include "names/shared_names.h"
#include "platform/core/world.h"
#include "vehicle/car_controller.h"

namespace gh {

void TurnButton::Describe(FieldBuilder<TurnButton>& f) {
  DescribeHold(f);
  f.Field("up", &TurnButton::up).State("carController", &TurnButton::carController);
}

void TurnButton::OnFrame() {
  if (!carController) {
    if (SceneObject* car = world().FindWithTag(names::tag::kCar))
      carController = car->GetRef<CarController>();
  }
  HoldButton::OnFrame();
}

void TurnButton::OnPointerDown(const PointerEvent&) {
  TurnOn();
  buttonPressed = true;
  if (CarController* car = carController.Get()) up ? car->TurnUp() : car->TurnDown();
}

void TurnButton::OnPointerUp(const PointerEvent&) {
  TurnOff();
  buttonPressed = false;
  if (CarController* car = carController.Get()) up ? car->TurnUpCancel() : car->TurnDownCancel();
}

GH_COMPONENT(TurnButton);

}  // namespace gh
