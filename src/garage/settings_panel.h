#pragma once
// The settings panel, opened from the garage's gear and from the race's pause
// panel: music and sound volumes, language, full screen, camera shake, house
// adverts, the ghost car, vibration and, in the page, the picture. Every
// change is saved at once and takes effect at once: the volumes through the
// audio manager, the language by recaptioning the scene through
// `languageChanged`, full screen on the window, vibration at the next pulse.
//
// The behaviour sits on an object that stays active; `panel` is the part
// shown and hidden.
#include <array>
#include <cstdint>
#include <vector>

#include "garage/settings_texts.h"
#include "platform/ui/button.h"
#include "platform/ui/image_control.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_label.h"

namespace gh {

class SettingsPanel : public Behaviour {
 public:
  // The switches, in the order of their arrays.
  enum Switch : size_t { kFullscreen, kCameraShake, kHouseAdverts, kGhost, kHaptics, kSwitchCount };

  ObjectHandle panel;
  std::array<Ref<TextLabel>, kSettingsCaptionCount> captions;
  Ref<Slider> musicSlider, soundSlider;
  Ref<TextLabel> musicValue, soundValue, languageValue, pictureValue;
  Ref<TextLabel> versionLabel;  // the card's corner: which build this is
  ObjectHandle pictureRow;      // shown only where the picture setting is in force
  // The card, hung from its top edge and as tall as all the rows: where the
  // picture's row (the last) is hidden, the card is shorter by its step,
  // its face with it, and stays centred.
  Ref<RectControl> card;
  float pictureRowStep = 55;
  std::array<Ref<TextLabel>, kSwitchCount> switchValues;
  std::array<Ref<ImageControl>, kSwitchCount> switchPlates;  // tinted by the switch's state
  Color onColor{0.25f, 0.75f, 0.44f, 1}, offColor{0.42f, 0.38f, 0.5f, 1};
  int32_t volumeStep = 10;  // percent per press of - or +
  // Called after the language changed, to recaption the scene's other texts.
  std::vector<ButtonBinding> languageChanged;

  static void Describe(FieldBuilder<SettingsPanel>& f);

  void OnCreate() override;

  void Open();
  void Close();
  bool isOpen() const;

  void MusicStep(int32_t delta);
  void SoundStep(int32_t delta);
  // 0..100, saved and applied to what plays.
  void SetMusicVolume(int32_t percent);
  void SetSoundVolume(int32_t percent);
  // Steps through the system's language and the six, wrapping round.
  void LanguageStep(int32_t delta);
  void ToggleFullscreen();
  void ToggleCameraShake();
  void ToggleHouseAdverts();
  void ToggleGhost();
  void ToggleHaptics();
  // Steps through the picture choices auto, sharp and fast, wrapping round.
  void PictureStep(int32_t delta);

  // Shows the saved values (and the window's full screen where there is one).
  void Refresh();

 private:
  void Locale();
  void ShowSwitch(Switch which, bool on);
  void FitCard(bool pictureShown);

  float cardHeight_ = 0, cardTop_ = 0, faceInset_ = 0;  // as the scene made the card
};

// A volume bar that takes a click or tap: the volume becomes the place
// pressed along it. On the same object as the bar's Slider.
class VolumeBar : public Behaviour {
 public:
  Ref<SettingsPanel> settings;
  bool music = true;  // else the sound volume

  static void Describe(FieldBuilder<VolumeBar>& f);
  void OnPointerDown(const PointerEvent& e) override;
  bool TakesPresses() const override { return true; }
};

}  // namespace gh
