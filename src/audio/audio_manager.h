#pragma once
// The one audio manager of the run: named music and sound entries, each with
// its own player, surviving scene loads. Callers reach it through `instance`.
#include <string>
#include <vector>

#include "audio/sound.h"
#include "platform/core/type_registry.h"

namespace gh {

class AudioManager : public Behaviour {
 public:
  static AudioManager* instance;

  std::vector<Sound> musics;
  std::vector<Sound> sounds;

  static void Describe(FieldBuilder<AudioManager>& f);

  void OnCreate() override;
  void OnRemove() override;

  void PlayMusic(const std::string& _name);
  void StopMusic(const std::string& _name);
  void PauseMusic(const std::string& _name);
  // Gives the named music entry another clip. A new clip stops the entry's
  // player, so the next play starts the new song; the clip it already has
  // changes nothing.
  void SetMusicClip(const std::string& _name, const AssetPath& clip);
  void PlaySound(const std::string& _name);
  void StopSound(const std::string& _name);
  // The player's volumes, 0..1, applied at once to every music or sound
  // entry; the first manager of a run starts with the saved ones.
  void SetMusicVolume(float volume);
  void SetSoundVolume(float volume);
  // The volumes of the saved settings, as the settings panel changes them.
  void ApplySavedVolumes();
  float musicVolume() const { return musicVolume_; }
  float soundVolume() const { return soundVolume_; }
  bool IsEngine() const { return isEngine; }
  bool IsBoost() const { return isBoost; }

 private:
  Sound* FindIn(std::vector<Sound>& list, const std::string& _name);
  void MakeSources(std::vector<Sound>& list, const char* prefix);
  void MarkPlaying(const std::string& _name, bool playing);

  bool isEngine = false;
  bool isBoost = false;
  float musicVolume_ = 1;
  float soundVolume_ = 1;
};

}  // namespace gh
