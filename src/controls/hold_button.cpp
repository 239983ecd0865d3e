/*
 * Switches a button between its off and on look through three images; derived classes call TurnOn
 * and TurnOff from their pointer handlers.
 */
#include "controls/hold_button.h"

namespace gh {

namespace {
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kYellow{1, 235.0f / 255.0f, 4.0f / 255.0f, 1};
constexpr float kOffAlpha = 0.1f;
constexpr float kOnAlpha = 0.4f;

void SetAlpha(const Ref<ImageControl>& image, float alpha) {
  // A reference with no image behind it is skipped.
  if (ImageControl* i = image.Get()) {
    Color c = i->color;
    c.a = alpha;
    i->SetColor(c);
  }
}

void Tint(const Ref<ImageControl>& image, Color c) {
  if (ImageControl* i = image.Get()) i->SetColor(c);
}
}  // namespace

void HoldButton::OnStart() { SetAlpha(imageToChangeAlpha, kOffAlpha); }

void HoldButton::OnFrame() {
  // Checked every frame so that clearing buttonPressed from outside also restores the off look;
  // setting it from outside does not light the button.
  if (!buttonPressed) TurnOff();
}

void HoldButton::TurnOn() {
  SetAlpha(imageToChangeAlpha, kOnAlpha);
  Tint(imageToChangeColor, kYellow);
  Tint(circleToChangeColor, kYellow);
}

void HoldButton::TurnOff() {
  SetAlpha(imageToChangeAlpha, kOffAlpha);
  Tint(imageToChangeColor, kWhite);
  Tint(circleToChangeColor, kWhite);
}

}  // namespace gh
