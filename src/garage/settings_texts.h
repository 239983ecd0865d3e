#pragma once
// The texts of the settings panel and of the controls help, in the six
// languages. Each table is indexed by Language.
#include <array>
#include <cstddef>
#include <string>

#include "platform/text/language.h"

namespace gh {

// The settings panel's captions: its title, then each row's name.
enum SettingsCaption : size_t {
  kSettingsTitle,
  kMusicCaption,
  kSoundCaption,
  kLanguageCaption,
  kFullscreenCaption,
  kCameraShakeCaption,
  kAdvertsCaption,
  kGhostCaption,
  kVibrationCaption,
  kPictureCaption,
  kSettingsCaptionCount
};
const std::array<const char*, kSettingsCaptionCount>& SettingsCaptions(Language language);

// "on" and "off" of a switch.
const char* SwitchText(Language language, bool on);
// The picture choices: 0 auto, 1 sharp, 2 fast.
const char* PictureText(Language language, int32_t choice);
// A language's own name ("Deutsch").
const char* LanguageName(Language language);
// The language choice shown on the panel: a language's own name, or for the
// choice that follows the system, that word and the system's language.
std::string LanguageChoiceText(Language shownIn, int32_t choice, Language system);

// The controls help's captions: title, the three column heads, then each row's action.
enum HelpCaption : size_t {
  kHelpTitle,
  kKeyboardCaption,
  kGamepadCaption,
  kTouchCaption,
  kGasCaption,
  kBoostCaption,
  kTiltUpCaption,
  kTiltDownCaption,
  kFireCaption,
  kPauseCaption,
  kSettingsRowCaption,
  kHelpRowCaption,
  kHelpCaptionCount
};
const std::array<const char*, kHelpCaptionCount>& HelpCaptions(Language language);

}  // namespace gh
