#pragma once
// A hold button (gas, boost) whose pressed flag the car polls.
#include "controls/hold_button.h"

namespace gh {

class PressButton : public HoldButton {
 public:
  static void Describe(FieldBuilder<PressButton>& f) { DescribeHold(f); }
  void OnPointerDown(const PointerEvent&) override;
  void OnPointerUp(const PointerEvent&) override;
};

}  // namespace gh
