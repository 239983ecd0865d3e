#pragma once
// One named entry of the audio manager's lists: a clip with its base volume
// and pitch, varied a little at random on every play.
#include <string>

#include "platform/audio/audio_player.h"
#include "platform/core/struct_fields.h"

namespace gh {

struct Sound {
  std::string name;
  AssetPath clip;
  float volume = 0.7f;
  float pitch = 1.0f;
  float randomVolume = 0.1f;
  float randomPitch = 0.1f;
  bool loop = false;

  static void Describe(StructBuilder<Sound>& s) {
    s.Field("name", &Sound::name).Field("clip", &Sound::clip).Field("volume", &Sound::volume);
    s.Field("pitch", &Sound::pitch).Field("randomVolume", &Sound::randomVolume);
    s.Field("randomPitch", &Sound::randomPitch).Field("loop", &Sound::loop);
  }

  void SetSource(AudioPlayer* source);
  // The player's volume for this kind of sound (music or effects), 0..1: it
  // scales every play, the one under way too.
  void SetVolumeScale(float scale);
  void Play();
  void Pause();
  void Stop();
  AudioPlayer* source() const { return source_.Get(); }

 private:
  Ref<AudioPlayer> source_;
  float scale_ = 1;
  float played_ = 0;  // the varied volume of the last play, before the scale
};

}  // namespace gh
