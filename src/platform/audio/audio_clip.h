#pragma once
// A decoded sound from the assets folder. Clips are loaded once per file and
// kept for the whole run, so players hold plain pointers to them; the sound
// device uploads each clip to an OpenAL buffer the first time it is played.
#include <string>

#include "platform/audio/wav_reader.h"
#include "platform/core/type_registry.h"

namespace gh {

class AudioClip {
 public:
  // The clip at `path` (below the assets folder), or null when the path is empty
  // or the file cannot be used; an unusable file is reported once, by name.
  static const AudioClip* Load(const AssetPath& path);

  AudioClip(std::string path, WavSound sound) : path_(std::move(path)), sound_(std::move(sound)) {}

  const std::string& path() const { return path_; }  // as given, below the assets folder
  const WavSound& sound() const { return sound_; }
  float length() const { return static_cast<float>(sound_.frames()) / static_cast<float>(sound_.sampleRate); }

 private:
  std::string path_;
  WavSound sound_;
};

}  // namespace gh
