/*
 * Gives each named music and sound entry a player object of its own and routes requests by name to
 * it. The first manager created claims `instance`, stays across scene loads and builds its
 * players; a later one removes its own object and stops there, before it makes players or reads
 * the saved volumes. A name that is not in the list is logged and otherwise ignored. The two
 * volumes are kept here and pushed into each entry of their list whenever they change.
 */
#include "audio/audio_manager.h"

#include "names/shared_names.h"
#include "platform/core/world.h"
#include "platform/text/log.h"
#include "settings/game_settings.h"

namespace gh {

AudioManager* AudioManager::instance = nullptr;

void AudioManager::Describe(FieldBuilder<AudioManager>& f) {
  f.Field("musics", &AudioManager::musics).Field("sounds", &AudioManager::sounds);
  f.Method("PlayMusic", &AudioManager::PlayMusic).Method("StopMusic", &AudioManager::StopMusic);
  f.Method("PauseMusic", &AudioManager::PauseMusic).Method("PlaySound", &AudioManager::PlaySound);
  f.Method("StopSound", &AudioManager::StopSound);
  f.State("musicVolume", &AudioManager::musicVolume_).State("soundVolume", &AudioManager::soundVolume_);
}

void AudioManager::OnCreate() {
  if (instance && instance != this) {
    world().Remove(object());
    return;
  }
  instance = this;
  object().SetKeepAlive(true);
  MakeSources(musics, "Music_");
  MakeSources(sounds, "Sound_");
  ApplySavedVolumes();
}

void AudioManager::ApplySavedVolumes() {
  SetMusicVolume(static_cast<float>(GameSettings::MusicVolume()) / GameSettings::kMaxVolume);
  SetSoundVolume(static_cast<float>(GameSettings::SoundVolume()) / GameSettings::kMaxVolume);
}

namespace {
float Unit(float v) { return v > 0 ? std::min(v, 1.0f) : 0.0f; }  // NaN reads as silence
}  // namespace

void AudioManager::SetMusicVolume(float volume) {
  musicVolume_ = Unit(volume);
  for (Sound& s : musics) s.SetVolumeScale(musicVolume_);
}

void AudioManager::SetSoundVolume(float volume) {
  soundVolume_ = Unit(volume);
  for (Sound& s : sounds) s.SetVolumeScale(soundVolume_);
}

void AudioManager::OnRemove() {
  // The test keeps a duplicate's removal from clearing the pointer to the surviving manager.
  if (instance == this) instance = nullptr;
}

void AudioManager::MakeSources(std::vector<Sound>& list, const char* prefix) {
  for (size_t i = 0; i < list.size(); ++i) {
    // The index keeps holder names distinct even when two entries share a name: a first music
    // entry called Race gets the holder Music_0_Race.
    SceneObject& holder = world().Create(prefix + std::to_string(i) + "_" + list[i].name, &object());
    world().Attach({&holder});
    list[i].SetSource(&holder.Add<AudioPlayer>());
  }
}

Sound* AudioManager::FindIn(std::vector<Sound>& list, const std::string& _name) {
  // The first match wins, so a later entry with the same name cannot be reached. The pointer
  // returned points into the vector and is good only until that list is resized.
  for (Sound& s : list)
    if (s.name == _name) return &s;
  LogWarning("AudioManager: Sound not found in list, " + _name);
  return nullptr;
}

void AudioManager::PlayMusic(const std::string& _name) {
  if (Sound* s = FindIn(musics, _name)) s->Play();
}

void AudioManager::StopMusic(const std::string& _name) {
  if (Sound* s = FindIn(musics, _name)) s->Stop();
}

void AudioManager::PauseMusic(const std::string& _name) {
  if (Sound* s = FindIn(musics, _name)) s->Pause();
}

void AudioManager::SetMusicClip(const std::string& _name, const AssetPath& clip) {
  Sound* s = FindIn(musics, _name);
  if (!s || s->clip == clip) return;
  s->clip = clip;
  // The player stays the same one; it is set again because the clip changed after MakeSources
  // bound the two.
  s->SetSource(s->source());
}

// The engine and boost flags follow the call, found or not, so the car asks
// for each of those sounds once and not on every physics step.
void AudioManager::MarkPlaying(const std::string& _name, bool playing) {
  if (_name == names::sound::kEngine)
    isEngine = playing;
  else if (_name == names::sound::kBoost)
    isBoost = playing;
}

void AudioManager::PlaySound(const std::string& _name) {
  MarkPlaying(_name, true);
  if (Sound* s = FindIn(sounds, _name)) s->Play();
}

void AudioManager::StopSound(const std::string& _name) {
  MarkPlaying(_name, false);
  if (Sound* s = FindIn(sounds, _name)) s->Stop();
}

GH_COMPONENT(AudioManager);

}  // namespace gh
