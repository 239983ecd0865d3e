#include "platform/ui/button.h"

#include "platform/ui/image_control.h"

namespace gh {

void Button::Click() {
  if (!interactable) return;
  ObjectHandle self = object().handle();
  std::string path = object().Path();
  // Indexed loops: a binding may add listeners or remove this very button.
  for (size_t i = 0; i < onClick.size(); ++i) {
    onClick[i].Invoke(path);
    if (!self.Get()) return;
  }
  for (size_t i = 0; i < listeners_.size(); ++i) {
    std::function<void()> listener = listeners_[i];
    listener();
    if (!self.Get()) return;
  }
}

void Button::OnPointerDown(const PointerEvent& e) {
  if (!interactable || pressed()) return;
  pressedBy_ = e.pointerId;
  ApplyTint();
}

void Button::OnPointerUp(const PointerEvent& e) {
  if (e.pointerId != pressedBy_) return;
  pressedBy_ = kNoPointer;
  ApplyTint();
  if (interactable && ReleasedOver(e)) Click();
}

// Key bindings and scripts press no place on the screen; a pointer released
// after sliding off the button (beyond a finger's reach) cancels the click.
bool Button::ReleasedOver(const PointerEvent& e) const {
  if (e.pointerId < 0) return true;
  const RectControl* rect = object().Get<RectControl>();
  return !rect || rect->Reaches({e.x, e.y}, e.reach);
}

void Button::OnFrame() {
  if (!interactable) pressedBy_ = kNoPointer;
  if (tintPressed_ != pressed() || tintInteractable_ != interactable) ApplyTint();
}

void Button::OnLiveChanged(bool live) {
  if (!live) pressedBy_ = kNoPointer;
  ApplyTint();
}

void Button::ApplyTint() {
  tintPressed_ = pressed();
  tintInteractable_ = interactable;
  if (auto* image = object().Get<ImageControl>())
    image->SetTint(!interactable ? disabledColor : pressed() ? pressedColor : normalColor);
}

}  // namespace gh

using gh::Button;
GH_COMPONENT(Button);
