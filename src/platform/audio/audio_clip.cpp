#include "platform/audio/audio_clip.h"

#include <memory>
#include <unordered_map>

#include "platform/core/assets.h"
#include "platform/text/log.h"

namespace gh {
namespace {

// Keyed by the full file path, so a test that moves the assets folder gets fresh
// clips; a failed load is remembered as null so its warning is given once.
std::unordered_map<std::string, std::unique_ptr<AudioClip>>& Cache() {
  static std::unordered_map<std::string, std::unique_ptr<AudioClip>> cache;
  return cache;
}

}  // namespace

const AudioClip* AudioClip::Load(const AssetPath& path) {
  if (path.empty()) return nullptr;
  std::optional<std::string> file = ResolveAsset(path.path);
  const std::string& key = file ? *file : path.path;
  auto it = Cache().find(key);
  if (it != Cache().end()) return it->second.get();

  std::unique_ptr<AudioClip> clip;
  std::string error = "the path is outside the assets folder";
  WavInfo info;
  if (file && ReadWavInfo(*file, info, error)) clip = std::make_unique<AudioClip>(path.path, *file, info);
  if (!clip) LogWarning("audio clip '" + path.path + "' not loaded: " + error);
  return Cache().emplace(key, std::move(clip)).first->second.get();
}

const WavSound* AudioClip::sound() const {
  if (sound_) return &*sound_;
  ++reads_;
  WavSound sound;
  std::string error;
  if (ReadWavFile(file_, sound, error)) {
    sound_ = std::move(sound);
    return &*sound_;
  }
  if (!warned_) LogWarning("audio clip '" + path_ + "' not loaded: " + error);
  warned_ = true;
  return nullptr;
}

}  // namespace gh
