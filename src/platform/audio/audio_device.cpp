/*
 * Opens one OpenAL device and context, and hands out pooled sources and one cached buffer per
 * clip. Opening has two halves: ReachDevice may run on the opener thread, while UseReachedDevice
 * makes the context current on the calling thread. Open, Close and SetMuted therefore join a
 * pending opener before they touch the device. Close raises the generation, which tells holders of
 * source numbers that those are gone.
 */
#include "platform/audio/audio_device.h"

#include <AL/al.h>

#include <cstdlib>
#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/text/log.h"

namespace gh {

AudioDevice& AudioDevice::Get() {
  // Never destroyed, so a player that outlives the exit handler (in a static
  // world, say) still finds it and sees that its source is gone.
  static AudioDevice* device = [] {
    auto* d = new AudioDevice();
    std::atexit([] { Get().Close(); });
    return d;
  }();
  return *device;
}

void AudioDevice::Warn(const char* what) { LogWarning(std::string("audio: ") + what); }

void AudioDevice::ReachDevice() {
  device_ = alcOpenDevice(nullptr);
  if (device_) context_ = alcCreateContext(device_, nullptr);
}

// Undoes whichever half was reached: with a device but no context, only the device is closed. Both
// pointers end null, and openFailed_ stops further tries until Close clears it.
bool AudioDevice::UseReachedDevice() {
  if (context_ && alcMakeContextCurrent(context_)) return true;
  if (context_) alcDestroyContext(context_);
  if (device_) alcCloseDevice(device_);
  context_ = nullptr;
  device_ = nullptr;
  openFailed_ = true;
  Warn("no sound device could be opened; the game plays silently");
  return false;
}

void AudioDevice::OpenSoon() {
#ifndef __EMSCRIPTEN__
  // Assigning over a joinable std::thread ends the program, so a second call must return here.
  if (context_ || opener_.joinable() || openFailed_ || muted_) return;
  opener_ = std::thread([this] { ReachDevice(); });
#endif
}

// A device the thread could not reach is not tried again on the game's thread.
void AudioDevice::FinishOpening() {
  // The join makes the thread's writes to device_ and context_ visible here and leaves opener_
  // unjoinable.
  opener_.join();
  UseReachedDevice();
}

bool AudioDevice::Open() {
  if (opener_.joinable()) FinishOpening();
  if (context_) return true;
  if (openFailed_ || muted_) return false;
  ReachDevice();
  return UseReachedDevice();
}

void AudioDevice::Close() {
  if (opener_.joinable()) FinishOpening();
  // Reset before the early return, so that a device that failed to open can be tried again.
  openFailed_ = false;
  warnedSources_ = false;
  if (!context_) return;
  // Sources go before buffers: OpenAL refuses to delete a buffer that is still attached to a
  // source.
  for (unsigned s : sources_) alSourceStop(s);
  if (!sources_.empty()) alDeleteSources(static_cast<ALsizei>(sources_.size()), sources_.data());
  for (auto& [clip, buffer] : buffers_) alDeleteBuffers(1, &buffer);
  // Read while the context is still current; it is reported after the teardown.
  ALenum error = alGetError();
  sources_.clear();
  freeSources_.clear();
  buffers_.clear();
  ++generation_;
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(context_);
  context_ = nullptr;
  bool closed = alcCloseDevice(device_);
  device_ = nullptr;
  if (error != AL_NO_ERROR) Warn(alGetString(error));
  if (!closed) Warn("the sound device did not close cleanly");
}

void AudioDevice::SetMuted(bool muted) {
  if (opener_.joinable()) FinishOpening();
  muted_ = muted;
  if (context_) alListenerf(AL_GAIN, muted ? 0.0f : 1.0f);
}

unsigned AudioDevice::AcquireSource() {
  if (!Open()) return 0;
  if (!freeSources_.empty()) {
    unsigned s = freeSources_.back();
    freeSources_.pop_back();
    return s;
  }
  // Clears any older error, so the check below concerns only alGenSources.
  alGetError();
  ALuint s = 0;
  alGenSources(1, &s);
  if (alGetError() != AL_NO_ERROR) {
    if (!warnedSources_) Warn("out of sound sources; further players are silent");
    warnedSources_ = true;
    return 0;
  }
  // Heard as if at the listener: no distance fading or panning.
  alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
  alSource3f(s, AL_POSITION, 0, 0, 0);
  sources_.push_back(s);
  return s;
}

void AudioDevice::ReleaseSource(unsigned source) {
  if (!context_ || source == 0) return;
  alSourceStop(source);
  // Gain, pitch and looping stay as the last player left them; the next one must set its own.
  alSourcei(source, AL_BUFFER, 0);
  freeSources_.push_back(source);
}

unsigned AudioDevice::BufferFor(const AudioClip& clip) {
  if (!context_) return 0;
  auto it = buffers_.find(&clip);
  if (it != buffers_.end()) return it->second;
  const WavSound* samples = clip.sound();
  if (!samples) {
    buffers_.emplace(&clip, 0);  // unreadable after all: silent, and not read again
    return 0;
  }
  const WavSound& sound = *samples;
  alGetError();
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  alBufferData(buffer, sound.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, sound.samples.data(),
               static_cast<ALsizei>(sound.samples.size() * sizeof(int16_t)), sound.sampleRate);
  if (alGetError() != AL_NO_ERROR) {
    LogWarning("audio clip '" + clip.path() + "' could not be uploaded; it plays silently");
    if (alIsBuffer(buffer)) alDeleteBuffers(1, &buffer);
    buffer = 0;
  }
  clip.ReleaseSamples();            // OpenAL keeps its own copy
  buffers_.emplace(&clip, buffer);  // a failed upload is not retried
  return buffer;
}

}  // namespace gh
