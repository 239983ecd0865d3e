/*
 * Builds an audio manager without loading a scene, from sound lists like the game's, and records
 * log lines for tests to compare. A test calls Entry or the ready lists, passes them to
 * AddAudioManager and gets back a manager whose players exist. The log sink is shared by the
 * program, so a capture holds it just for its own lifetime.
 */
#pragma once
// An audio manager built in code with its two lists, and a log sink that
// keeps the warnings of a test.
#include <string>
#include <string_view>
#include <vector>

#include "audio/audio_manager.h"
#include "names/shared_names.h"
#include "platform/core/world.h"
#include "platform/text/log.h"

namespace gh::test {

inline Sound Entry(const char* name, const char* clip, bool loop = false) {
  Sound s;
  s.name = name;
  s.clip = AssetPath{clip};
  s.loop = loop;
  return s;
}

inline AudioManager& AddAudioManager(World& world, std::vector<Sound> musics, std::vector<Sound> sounds) {
  AudioManager& audio = world.Create("AudioManager").Add<AudioManager>();
  audio.musics = std::move(musics);
  // Both lists must be filled before AttachPending, since attaching makes a player for each entry
  // they hold.
  audio.sounds = std::move(sounds);
  world.AttachPending();
  return audio;
}

// The lists the game's scenes give the manager.
inline std::vector<Sound> GameMusics() {
  return {Entry(names::music::kGarage, "music/music-01.wav", true),
          Entry(names::music::kRace, "music/music-02.wav", true)};
}
// Tests pick entries by position, for example sounds[2] for the death sound, so a new entry
// belongs at the end.
inline std::vector<Sound> GameSounds() {
  return {Entry(names::sound::kEngine, "sounds/engine.wav", true),
          Entry(names::sound::kBoost, "sounds/boost.wav", true),
          Entry(names::sound::kDeath, "sounds/death.wav"),
          Entry(names::sound::kExplosion, "sounds/explosion.wav")};
}

class LogCapture {
 public:
  LogCapture() {
    // The sink holds this object's address, which is why copying is disabled. Each line is copied
    // into a string because the view may not outlive the call.
    SetLogSink([this](std::string_view line) { lines.emplace_back(line); });
  }
  // Clears the sink instead of restoring an earlier one, so captures must not be nested.
  ~LogCapture() { SetLogSink({}); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<std::string> lines;
};

inline std::string NotFoundWarning(const std::string& name) {
  return "warning: AudioManager: Sound not found in list, " + name;
}

}  // namespace gh::test
