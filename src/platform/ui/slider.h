#pragma once
// A horizontal bar filled from the left to `value` (0..1): fuel, boost, loading.
#include "platform/ui/rect_control.h"

namespace gh {

class Slider : public RectControl {
 public:
  Color fillColor{1, 1, 1, 1};
  Color backgroundColor{0, 0, 0, 0.5f};
  AssetPath fillSprite;        // optional; shown cropped to the filled part
  AssetPath backgroundSprite;  // optional; stretched over the whole rect

  static void Describe(FieldBuilder<Slider>& f) {
    DescribeRect(f);
    f.Field("value", &Slider::value_).Field("fillColor", &Slider::fillColor);
    f.Field("backgroundColor", &Slider::backgroundColor).Field("fillSprite", &Slider::fillSprite);
    f.Field("backgroundSprite", &Slider::backgroundSprite);
    f.Method("SetValue", &Slider::SetValue);
  }

  float value() const;  // always within 0..1
  void SetValue(float v);

  void OnCreate() override;
  void Draw(const UiDrawContext& ctx, const ControlPlacement& placement) override;

 private:
  float value_ = 1;
};

}  // namespace gh
