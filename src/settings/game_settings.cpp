/*
 * Keeps the player's settings as integers in SettingsStore, each under its own name. Getters bring
 * a stored value into its valid range, and setters do the same before writing, so a bad number on
 * either side does not reach the caller. Every setter goes through Set, which also raises the
 * Changes() counter, letting other code notice a change by comparing counts.
 */
#include "settings/game_settings.h"

#include <algorithm>

#include "settings/settings_store.h"

namespace gh {

namespace {
// A value outside lo..hi comes back as the nearer bound, not as the default, and the store itself
// is left as it was.
int32_t Ranged(const char* name, int32_t defaultValue, int32_t lo, int32_t hi) {
  return std::clamp(SettingsStore::Get(name, defaultValue), lo, hi);
}
bool Flag(const char* name, bool defaultValue) { return SettingsStore::Get(name, defaultValue ? 1 : 0) != 0; }
// Must name the last language of the enum: a choice above it is treated as the device's language.
constexpr int32_t kLastLanguage = static_cast<int32_t>(Language::German);
}  // namespace

uint32_t& GameSettings::Changes() {
  static uint32_t changes = 0;
  return changes;
}

void GameSettings::Set(const char* name, int32_t value) {
  SettingsStore::Set(name, value);
  // Counts writes, not differences: storing the same value again raises it too.
  ++Changes();
}

int32_t GameSettings::MusicVolume() { return Ranged("music_volume", kMaxVolume, 0, kMaxVolume); }
void GameSettings::SetMusicVolume(int32_t volume) { Set("music_volume", std::clamp(volume, 0, kMaxVolume)); }
int32_t GameSettings::SoundVolume() { return Ranged("sound_volume", kMaxVolume, 0, kMaxVolume); }
void GameSettings::SetSoundVolume(int32_t volume) { Set("sound_volume", std::clamp(volume, 0, kMaxVolume)); }

int32_t GameSettings::LanguageChoice() {
  const int32_t choice = SettingsStore::Get("language", kDeviceLanguage);
  // Not clamped like the volumes, because the nearest language would be an arbitrary pick.
  return choice >= 0 && choice <= kLastLanguage ? choice : kDeviceLanguage;
}
void GameSettings::SetLanguageChoice(int32_t choice) {
  Set("language", choice >= 0 && choice <= kLastLanguage ? choice : kDeviceLanguage);
}
Language GameSettings::ChosenLanguage() {
  const int32_t choice = LanguageChoice();
  // The device's choice is handled before the cast, which then sees only 0..kLastLanguage.
  return choice == kDeviceLanguage ? LanguageFromEnvironment() : static_cast<Language>(choice);
}

bool GameSettings::Fullscreen() { return Flag("fullscreen", false); }
void GameSettings::SetFullscreen(bool on) { Set("fullscreen", on ? 1 : 0); }
bool GameSettings::CameraShake() { return Flag("camera_shake", true); }
void GameSettings::SetCameraShake(bool on) { Set("camera_shake", on ? 1 : 0); }
bool GameSettings::HouseAdverts() { return Flag("house_adverts", true); }
void GameSettings::SetHouseAdverts(bool on) { Set("house_adverts", on ? 1 : 0); }
bool GameSettings::GhostShown() { return Flag("ghost", true); }
void GameSettings::SetGhostShown(bool on) { Set("ghost", on ? 1 : 0); }
bool GameSettings::Haptics() { return Flag("haptics", true); }
void GameSettings::SetHaptics(bool on) { Set("haptics", on ? 1 : 0); }
// Choices count from zero, so the last valid one is kPictureChoices - 1.
int32_t GameSettings::Picture() { return Ranged("picture", 0, 0, kPictureChoices - 1); }
void GameSettings::SetPicture(int32_t choice) { Set("picture", std::clamp(choice, 0, kPictureChoices - 1)); }
bool GameSettings::HelpSeen() { return Flag(SettingsStore::kHelpSeen, false); }
void GameSettings::SetHelpSeen(bool seen) { Set(SettingsStore::kHelpSeen, seen ? 1 : 0); }

}  // namespace gh
