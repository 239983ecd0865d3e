#pragma once
// The game's one sound output, shared by every world and scene: players keep
// their sources across scene loads. The default OpenAL device is opened on
// first use. Where none can be opened (no sound card) the game runs silent
// after one warning, and players track their state without a source. Muting
// before the first use keeps the device closed; muting later silences the
// listener.
#include <AL/alc.h>

#include <cstddef>
#include <cstdint>
#include <thread>
#include <unordered_map>
#include <vector>

namespace gh {

class AudioClip;

class AudioDevice {
 public:
  static AudioDevice& Get();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  // Opens the default device unless muted or already tried; true when sound is out.
  bool Open();
  // Starts opening it on a thread of its own (a sound server may take a while
  // to answer), so that the first sound finds it ready; Open waits for it.
  void OpenSoon();
  bool isOpen() const { return context_ != nullptr; }
  // Frees every source and buffer and closes the device (also done at exit).
  // The next use tries to open it again.
  void Close();

  void SetMuted(bool muted);
  bool muted() const { return muted_; }

  // A source for a player, from the pool when one is free; 0 when silent or
  // when OpenAL has no more sources. Sources are not positioned: the game's
  // sounds play as heard by the camera.
  unsigned AcquireSource();
  void ReleaseSource(unsigned source);
  // Counts closings: sources and buffers handed out before the last Close are gone.
  uint32_t generation() const { return generation_; }
  size_t sourceCount() const { return sources_.size(); }  // made so far, in use or pooled

  // The clip's OpenAL buffer, uploaded on first request; 0 when silent.
  unsigned BufferFor(const AudioClip& clip);

 private:
  AudioDevice() = default;
  void Warn(const char* what);
  // Opens the default device and makes its context: the part that may take a
  // while, so it may run on the opener thread.
  void ReachDevice();
  // On the game's thread: the reached context made current, or sound given up
  // (with one warning).
  bool UseReachedDevice();
  // Takes over the device the opener reached, or gives it up.
  void FinishOpening();

  ALCdevice* device_ = nullptr;
  ALCcontext* context_ = nullptr;
  std::thread opener_;  // while it runs, it alone touches device_ and context_
  bool openFailed_ = false;
  bool muted_ = false;
  bool warnedSources_ = false;
  uint32_t generation_ = 0;
  std::vector<unsigned> sources_;
  std::vector<unsigned> freeSources_;
  std::unordered_map<const AudioClip*, unsigned> buffers_;
};

}  // namespace gh
