#pragma once
// Plays one clip: engine loops, bumps, music. Made in scenes or at run time
// with object.Add<AudioPlayer>(). Every setting reaches the OpenAL source at
// once. Without a sound device (or when muted from the start) the player keeps
// the same state and ends a one-shot clip after its length in real time, so
// game logic behaves the same with or without sound.
//
// Leaving the live state stops the player; coming back replays it when
// playOnStart is set. A keep-alive object's player plays on across scene loads.
#include <cstdint>

#include "platform/core/world.h"

namespace gh {

class AudioClip;

enum class PlayState { Stopped, Playing, Paused };

template <>
struct FieldTraits<PlayState> : PlainCopy<PlayState> {
  static void Read(const JsonValue& v, PlayState& out, LoadContext& ctx);  // "stopped", "playing", "paused"
  static DumpValue Write(PlayState v);
};

class AudioPlayer : public Behaviour {
 public:
  static constexpr float kMinPitch = 0.01f;
  static constexpr float kMaxPitch = 16.0f;

  static void Describe(FieldBuilder<AudioPlayer>& f);
  ~AudioPlayer() override;

  const AssetPath& clip() const { return clip_; }
  const AudioClip* loadedClip() const { return loaded_; }  // null when unset or unreadable
  bool loop() const { return loop_; }
  float volume() const { return volume_; }
  float pitch() const { return pitch_; }
  bool playOnStart() const { return playOnStart_; }

  // Changing the clip stops the player; setting the same clip again does nothing.
  void SetClip(const AssetPath& clip);
  void SetLoop(bool loop);
  void SetVolume(float volume);  // clamped to 0..1
  void SetPitch(float pitch);    // 1 = as recorded; clamped to kMinPitch..kMaxPitch
  void SetPlayOnStart(bool play) { playOnStart_ = play; }

  void Play();  // from the start, also when already playing; nothing without a clip
  void Pause();
  void UnPause();  // only resumes a paused player
  void Stop();
  bool isPlaying() const;  // playing and not paused; false once a one-shot clip ends
  bool isPaused() const { return state_ == PlayState::Paused; }

  // The OpenAL source, for tests; 0 while the player has none (silent, or
  // never played).
  unsigned source() const;

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
  void OnLiveChanged(bool live) override;
  void OnRemove() override;

 private:
  double Now() const;
  double ClipPosition() const;  // seconds into the clip
  bool Ended() const;
  void Settle();  // brings the position up to now and notices an ended clip
  unsigned SourceToPlay();
  void ReleaseSource();
  void ResolveClip();
  void ApplySettings(unsigned source) const;

  AssetPath clip_;
  bool loop_ = false;
  float volume_ = 1;
  float pitch_ = 1;
  bool playOnStart_ = false;

  PlayState state_ = PlayState::Stopped;
  const AudioClip* loaded_ = nullptr;
  bool resolved_ = false;  // loaded_ matches clip_
  double anchorTime_ = 0;  // the world's real time at anchorPosition_
  double anchorPosition_ = 0;
  unsigned source_ = 0;
  uint32_t sourceGeneration_ = 0;
};

}  // namespace gh
