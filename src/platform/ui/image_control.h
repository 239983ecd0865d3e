#pragma once
// A sprite or a plain coloured rectangle on a canvas. The colour multiplies
// the sprite; a button on the same object adds its own tint on top.
#include "platform/ui/rect_control.h"

namespace gh {

class ImageControl : public RectControl {
 public:
  AssetPath sprite;  // empty: a plain rectangle of `color`
  Color color;
  bool preserveAspect = false;  // fit the sprite's own aspect inside the rect

  static void Describe(FieldBuilder<ImageControl>& f) {
    DescribeRect(f);
    f.Field("sprite", &ImageControl::sprite).Field("color", &ImageControl::color);
    f.Field("preserveAspect", &ImageControl::preserveAspect);
    f.Method("SetSprite", &ImageControl::SetSprite).Method("SetColor", &ImageControl::SetColor);
  }

  void SetSprite(AssetPath s) { sprite = std::move(s); }
  void SetColor(Color c) { color = c; }
  // The button's state colour (normal, pressed, disabled), multiplied with `color`.
  void SetTint(Color t) { tint_ = t; }
  Color tint() const { return tint_; }

  void Draw(const UiDrawContext& ctx, const ControlPlacement& placement) override;

 private:
  Color tint_;
};

}  // namespace gh
