#pragma once
// The player's settings, kept in the store beside the progress: music and
// sound volumes, language, full screen, camera shake, house adverts, the
// ghost car, vibration (a phone's or a pad's), the picture (how many pixels
// the page draws), and whether the controls help was seen. Stored values out
// of range (an old or edited store) read as the nearest valid one.
#include <cstdint>

#include "platform/text/language.h"

namespace gh {

class GameSettings {
 public:
  static constexpr int32_t kMaxVolume = 100;
  static constexpr int32_t kDeviceLanguage = -1;  // the language choice that follows the system

  static int32_t MusicVolume();  // 0..100
  static void SetMusicVolume(int32_t volume);
  static int32_t SoundVolume();
  static void SetSoundVolume(int32_t volume);

  // kDeviceLanguage or a Language as a number (0 English .. 5 German).
  static int32_t LanguageChoice();
  static void SetLanguageChoice(int32_t choice);
  // The language the choice stands for (the system's for kDeviceLanguage).
  static Language ChosenLanguage();

  static bool Fullscreen();
  static void SetFullscreen(bool on);
  static bool CameraShake();
  static void SetCameraShake(bool on);
  static bool HouseAdverts();
  static void SetHouseAdverts(bool on);
  static bool GhostShown();
  static void SetGhostShown(bool on);
  // Short vibrations on a zombie hit, a crash and the finish (see platform/input/haptics.h).
  static bool Haptics();
  static void SetHaptics(bool on);
  // The picture: 0 auto, 1 sharp, 2 fast (see platform/render/render_scale.h).
  static constexpr int32_t kPictureChoices = 3;
  static int32_t Picture();
  static void SetPicture(int32_t choice);
  // Whether this run draws by the picture setting (the page does; the
  // desktop draws every pixel), so the settings show it.
  static bool PictureInForce() { return PictureSlot(); }
  static void SetPictureInForce(bool on) { PictureSlot() = on; }
  static bool HelpSeen();
  static void SetHelpSeen(bool seen);

  // Counts the changes made through this class, so what follows a setting
  // every frame rereads it only when it may have changed.
  static uint32_t changes() { return Changes(); }

 private:
  static uint32_t& Changes();
  static bool& PictureSlot() {
    static bool inForce = false;
    return inForce;
  }
  static void Set(const char* name, int32_t value);
};

}  // namespace gh
