#pragma once
// A clickable control: a pointer pressed and released on it by the same
// pointer while it is interactable is a click, which calls the onClick
// bindings (scene data) and then the listeners (game code). The press and
// release also reach every other behaviour on the object. When the object has
// an ImageControl, the button tints it for its state.
#include <functional>
#include <vector>

#include "platform/ui/button_binding.h"

namespace gh {

class Button : public Behaviour {
 public:
  bool interactable = true;
  std::vector<ButtonBinding> onClick;
  Color normalColor{1, 1, 1, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  static void Describe(FieldBuilder<Button>& f) {
    f.Field("interactable", &Button::interactable).Field("onClick", &Button::onClick);
    f.Field("normalColor", &Button::normalColor).Field("pressedColor", &Button::pressedColor);
    f.Field("disabledColor", &Button::disabledColor);
    f.Method("Click", &Button::Click).Method("SetInteractable", &Button::SetInteractable);
  }

  void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
  void RemoveAllListeners() { listeners_.clear(); }
  void SetInteractable(bool on) { interactable = on; }
  // Runs the bindings and listeners as a click would (nothing when not interactable).
  void Click();
  bool pressed() const { return pressedBy_ != kNoPointer; }

  void OnCreate() override { ApplyTint(); }
  void OnFrame() override;
  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;
  void OnLiveChanged(bool live) override;
  bool TakesPresses() const override { return interactable; }

 private:
  static constexpr int kNoPointer = -1000;
  bool ReleasedOver(const PointerEvent& e) const;
  void ApplyTint();

  int pressedBy_ = kNoPointer;
  bool tintPressed_ = false, tintInteractable_ = true;
  std::vector<std::function<void()>> listeners_;
};

}  // namespace gh
