/*
 * Reads and writes the player's settings as named integers in SharedPrefs, keeping no copy, so a
 * change is seen by the next read. A getter and its setter must use the same name, or the getter
 * would go on returning its default.
 */
#include "garage/game_settings.h"

#include <algorithm>

#include "garage/shared_prefs.h"

namespace gh {

namespace {
int32_t Ranged(const char* name, int32_t defaultValue, int32_t lo, int32_t hi) {
  // Clamped on reading too, since the stored number may not have come from the setter: -5 reads as
  // 0.
  return std::clamp(SharedPrefs::GetSetting(name, defaultValue), lo, hi);
}
bool Flag(const char* name, bool defaultValue) {
  // Any stored number other than 0 counts as on.
  return SharedPrefs::GetSetting(name, defaultValue ? 1 : 0) != 0;
}
void SetFlag(const char* name, bool on) { SharedPrefs::SetSetting(name, on ? 1 : 0); }
// The upper bound of a valid choice; a language added after German needs this moved along.
constexpr int32_t kLastLanguage = static_cast<int32_t>(Language::German);
}  // namespace

int32_t GameSettings::MusicVolume() { return Ranged("music_volume", kMaxVolume, 0, kMaxVolume); }
void GameSettings::SetMusicVolume(int32_t volume) {
  SharedPrefs::SetSetting("music_volume", std::clamp(volume, 0, kMaxVolume));
}
int32_t GameSettings::SoundVolume() { return Ranged("sound_volume", kMaxVolume, 0, kMaxVolume); }
void GameSettings::SetSoundVolume(int32_t volume) {
  SharedPrefs::SetSetting("sound_volume", std::clamp(volume, 0, kMaxVolume));
}

int32_t GameSettings::LanguageChoice() {
  const int32_t choice = SharedPrefs::GetSetting("language", kDeviceLanguage);
  // An unknown number falls back to the device's language. Clamping it, as the volumes do, would
  // turn 99 into German.
  return choice >= 0 && choice <= kLastLanguage ? choice : kDeviceLanguage;
}
void GameSettings::SetLanguageChoice(int32_t choice) {
  SharedPrefs::SetSetting("language", choice >= 0 && choice <= kLastLanguage ? choice : kDeviceLanguage);
}
Language GameSettings::ChosenLanguage() {
  const int32_t choice = LanguageChoice();
  // The cast is sound because LanguageChoice has already limited the number to the enum's range or
  // kDeviceLanguage.
  return choice == kDeviceLanguage ? LanguageFromEnvironment() : static_cast<Language>(choice);
}

bool GameSettings::Fullscreen() { return Flag("fullscreen", false); }
void GameSettings::SetFullscreen(bool on) { SetFlag("fullscreen", on); }
bool GameSettings::CameraShake() { return Flag("camera_shake", true); }
void GameSettings::SetCameraShake(bool on) { SetFlag("camera_shake", on); }
bool GameSettings::HouseAdverts() { return Flag("house_adverts", true); }
void GameSettings::SetHouseAdverts(bool on) { SetFlag("house_adverts", on); }
bool GameSettings::GhostShown() { return Flag("ghost", true); }
void GameSettings::SetGhostShown(bool on) { SetFlag("ghost", on); }
bool GameSettings::HelpSeen() { return Flag("help_seen", false); }
void GameSettings::SetHelpSeen(bool seen) { SetFlag("help_seen", seen); }

}  // namespace gh
