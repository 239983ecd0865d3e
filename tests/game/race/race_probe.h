#pragma once
// Look-ups the race tests share: the race controller's countdown, the audio
// manager's players by entry name, panels by path, and a device language that
// is put back when the test ends.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "audio/audio_manager.h"
#include "platform/core/world.h"
#include "platform/input/pointer_dispatch.h"
#include "platform/text/language.h"
#include "platform/ui/rect_control.h"
#include "race/game_manager.h"

namespace gh::test {

// Seconds left of the start countdown, read through the dumped run-time state.
inline float CountdownLeft(const GameManager& gm) {
  return gm.type().FindField("countDown")->Write(gm).get<float>();
}

inline AudioPlayer* PlayerOf(std::vector<Sound>& list, const std::string& name) {
  for (Sound& s : list)
    if (s.name == name) return s.source();
  return nullptr;
}
inline AudioPlayer* MusicPlayer(const std::string& name) {
  return AudioManager::instance ? PlayerOf(AudioManager::instance->musics, name) : nullptr;
}
inline AudioPlayer* SoundPlayer(const std::string& name) {
  return AudioManager::instance ? PlayerOf(AudioManager::instance->sounds, name) : nullptr;
}

// Whether the object at the path has its own active flag set; fails the test
// when the scene has no such object.
inline bool Shown(const World& world, const std::string& path) {
  SceneObject* o = world.FindByPath(path);
  EXPECT_NE(o, nullptr) << "no object " << path;
  return o && o->activeSelf();
}

// A finger down and up on the middle of a control, as the player taps it.
inline void Tap(World& world, const std::string& target) {
  SceneObject* o = FindTarget(world, target);
  ASSERT_NE(o, nullptr) << "no control " << target;
  RectControl* rect = o->Get<RectControl>();
  ASSERT_NE(rect, nullptr) << target << " is not a control";
  Vec2 c = rect->rect().center();
  PointerEvent finger{3, c.x, c.y};
  SendPointerDown(*o, finger);
  SendPointerUp(*o, finger);
}

inline constexpr const char* kPausePanel = "Canvas/PausePanel";
inline constexpr const char* kCompletedPanel = "Canvas/CompletedPanel";
inline constexpr const char* kControls = "Canvas/Controls";
inline constexpr const char* kLoadingPanel = "Canvas/Loading/LoadingPanel";
inline constexpr const char* kLoadFailedText = "Canvas/Loading/LoadFailedText";
inline constexpr const char* kSliderManager = "Canvas/Loading";
inline constexpr const char* kResumeButton = "Canvas/PausePanel/Card/Resume";

class LanguageScope {
 public:
  explicit LanguageScope(Language language) : previous_(DeviceLanguage()) { SetDeviceLanguage(language); }
  ~LanguageScope() { SetDeviceLanguage(previous_); }
  LanguageScope(const LanguageScope&) = delete;
  LanguageScope& operator=(const LanguageScope&) = delete;

 private:
  Language previous_;
};

}  // namespace gh::test
