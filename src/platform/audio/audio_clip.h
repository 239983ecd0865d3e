#pragma once
// A sound from the assets folder. Clips are loaded once per file and kept for
// the whole run, so players hold plain pointers to them. Loading reads only
// the file's headers (its format and length, which a silent run needs to end
// a one-shot clip on time); the samples are read in one go the first time the
// sound device uploads the clip, so a run without sound reads none.
#include <optional>
#include <string>

#include "platform/audio/wav_reader.h"
#include "platform/core/type_registry.h"

namespace gh {

class AudioClip {
 public:
  // The clip at `path` (below the assets folder), or null when the path is empty
  // or the file cannot be used; an unusable file is reported once, by name.
  static const AudioClip* Load(const AssetPath& path);

  AudioClip(std::string path, std::string file, WavInfo info)
      : path_(std::move(path)), file_(std::move(file)), info_(info) {}

  const std::string& path() const { return path_; }  // as given, below the assets folder
  float length() const { return static_cast<float>(info_.frames) / static_cast<float>(info_.sampleRate); }

  // The decoded samples, read from the file in one call when not held; null
  // when the file cannot be read or decoded after all (reported once, by name).
  const WavSound* sound() const;
  // The device has its own copy now; a new device reads the file again.
  void ReleaseSamples() const { sound_.reset(); }
  int reads() const { return reads_; }  // times the samples were read

 private:
  std::string path_;
  std::string file_;  // the full path
  WavInfo info_;
  mutable std::optional<WavSound> sound_;
  mutable int reads_ = 0;
  mutable bool warned_ = false;
};

}  // namespace gh
