/*
 * Shows or hides an object's image and children to suit the latest input, acting only when the
 * change count moves.
 */
#include "platform/ui/key_hint.h"

#include "platform/core/input_kind.h"

namespace gh {

void KeyHint::OnStart() {
  // Must be read before Show, which may set the image's alpha to 0 and lose the original.
  if (const ImageControl* image = object().Get<ImageControl>()) alpha_ = image->color.a;
  seen_ = LastInput::changes();
  Show(LastInput::showsKeys());
}

void KeyHint::OnFrame() {
  if (seen_ == LastInput::changes()) return;
  seen_ = LastInput::changes();
  Show(LastInput::showsKeys());
}

void KeyHint::Show(bool on) {
  shown_ = on;
  if (ImageControl* image = object().Get<ImageControl>()) {
    Color c = image->color;
    c.a = on ? alpha_ : 0;
    image->SetColor(c);
  }
  for (Transform* child : transform().children()) child->object().SetActive(on);
}

}  // namespace gh

using gh::KeyHint;
GH_COMPONENT(KeyHint);
