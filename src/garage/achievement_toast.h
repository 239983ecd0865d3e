#pragma once
// A short notice of an achievement just earned: its medal, a heading and its
// name, shown for a few real seconds at the top of the screen, one after the
// other when several came at once. In the garage and in every race; a panel
// opened over the screen (the buy panel, the settings) holds it back.
#include "platform/ui/image_control.h"
#include "platform/ui/text_label.h"

namespace gh {

class AchievementToast : public Behaviour {
 public:
  ObjectHandle panel;
  Ref<ImageControl> medal, glyph;
  Ref<TextLabel> heading, name;
  float showSeconds = 3.0f;

  static void Describe(FieldBuilder<AchievementToast>& f);
  void OnStart() override;
  void OnFrame() override;

  bool showing() const { return shownFor_ > 0; }

 private:
  void Show(int32_t achievement);
  float shownFor_ = 0;
};

}  // namespace gh
