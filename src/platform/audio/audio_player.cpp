/*
 * Keeps a player's state and clip position by the world's clock, and mirrors them to an OpenAL
 * source when it has one. The position is stored as an anchor, a clip position and the time it
 * held, from which ClipPosition extrapolates at the current pitch. Settle moves that anchor up to
 * now, so it must run before a change of pitch, looping or pause. Once the device has closed,
 * source() gives 0 for an old source, and the player carries on by the clock alone.
 */
#include "platform/audio/audio_player.h"

#include <AL/al.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_device.h"
#include "platform/text/log.h"

namespace gh {

GH_COMPONENT(AudioPlayer);

namespace {

// Indexed by the value of PlayState, so the order must match the enum.
constexpr const char* kStateNames[] = {"stopped", "playing", "paused"};

// NaN needs its own test, since std::clamp would hand it back.
float ClampVolume(float v) { return std::isnan(v) ? 0 : std::clamp(v, 0.0f, 1.0f); }
float ClampPitch(float p) {
  return std::isnan(p) ? 1 : std::clamp(p, AudioPlayer::kMinPitch, AudioPlayer::kMaxPitch);
}

std::string OutOfRange(const char* field, float value) {
  char text[48];
  std::snprintf(text, sizeof text, ", %s %g", field, value);
  return text;
}

}  // namespace

void FieldTraits<PlayState>::Read(const JsonValue& v, PlayState& out, LoadContext& ctx) {
  for (int i = 0; i < 3; ++i)
    if (v.is_string() && v.get<std::string_view>() == kStateNames[i]) {
      out = static_cast<PlayState>(i);
      return;
    }
  ctx.Fail("expected \"stopped\", \"playing\" or \"paused\"");
}

DumpValue FieldTraits<PlayState>::Write(PlayState v) { return kStateNames[static_cast<int>(v)]; }

void AudioPlayer::Describe(FieldBuilder<AudioPlayer>& f) {
  f.Field("clip", &AudioPlayer::clip_).Field("loop", &AudioPlayer::loop_);
  f.Field("volume", &AudioPlayer::volume_).Field("pitch", &AudioPlayer::pitch_);
  f.Field("playOnStart", &AudioPlayer::playOnStart_);
  f.State("state", &AudioPlayer::state_);
  f.Method("Play", &AudioPlayer::Play).Method("Pause", &AudioPlayer::Pause);
  f.Method("UnPause", &AudioPlayer::UnPause).Method("Stop", &AudioPlayer::Stop);
}

AudioPlayer::~AudioPlayer() { ReleaseSource(); }

void AudioPlayer::OnCreate() {
  // Scene files set the fields directly; out-of-range values are a content slip.
  std::string bad;
  // NaN is reported too, as it differs from whatever it is clamped to.
  if (ClampVolume(volume_) != volume_) bad += OutOfRange("volume", volume_);
  if (ClampPitch(pitch_) != pitch_) bad += OutOfRange("pitch", pitch_);
  if (!bad.empty()) LogWarning("AudioPlayer on '" + object().Path() + "': out of range" + bad);
  volume_ = ClampVolume(volume_);
  pitch_ = ClampPitch(pitch_);
  ResolveClip();
}

void AudioPlayer::OnStart() {
  if (playOnStart_) Play();
}

void AudioPlayer::OnFrame() {
  // Asking Ended first leaves the anchor alone on ordinary frames.
  if (state_ == PlayState::Playing && Ended()) Settle();
}

void AudioPlayer::OnLiveChanged(bool live) {
  if (!live)
    Stop();
  else if (playOnStart_ && started())
    Play();
}

void AudioPlayer::OnRemove() {
  Stop();
  ReleaseSource();
}

void AudioPlayer::SetClip(const AssetPath& clip) {
  if (resolved_ && clip == clip_) return;
  Stop();
  clip_ = clip;
  resolved_ = false;
  ResolveClip();
}

void AudioPlayer::ResolveClip() {
  if (resolved_) return;
  loaded_ = AudioClip::Load(clip_);
  // Set even when the load gave null, so a bad clip is not looked up again until SetClip changes
  // it.
  resolved_ = true;
}

void AudioPlayer::SetLoop(bool loop) {
  // Folds finished rounds away first: 10 s into a looping 3 s clip becomes 1 s. Otherwise a silent
  // player would count as ended as soon as looping is turned off.
  Settle();
  loop_ = loop;
  if (unsigned s = source()) alSourcei(s, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void AudioPlayer::SetVolume(float volume) {
  volume_ = ClampVolume(volume);
  if (unsigned s = source()) alSourcef(s, AL_GAIN, volume_);
}

void AudioPlayer::SetPitch(float pitch) {
  // Time so far counts at the old pitch: 2 s at pitch 1, then 1 s at pitch 2, is 4 s into the
  // clip, not 6.
  Settle();
  pitch_ = ClampPitch(pitch);
  if (unsigned s = source()) alSourcef(s, AL_PITCH, pitch_);
}

void AudioPlayer::Play() {
  ResolveClip();
  // Rewinds the position, and stops the source because OpenAL refuses a new buffer on a playing
  // one.
  Stop();
  if (!loaded_) return;
  state_ = PlayState::Playing;
  anchorTime_ = Now();
  if (unsigned s = SourceToPlay()) alSourcePlay(s);
}

void AudioPlayer::Pause() {
  // This may find the clip ended and stop it, so the state is tested afterwards.
  Settle();
  if (state_ != PlayState::Playing) return;
  state_ = PlayState::Paused;
  if (unsigned s = source()) alSourcePause(s);
}

void AudioPlayer::UnPause() {
  if (state_ != PlayState::Paused) return;
  state_ = PlayState::Playing;
  // Only the time moves, so the pause itself does not count as played.
  anchorTime_ = Now();
  if (unsigned s = source()) alSourcePlay(s);
}

void AudioPlayer::Stop() {
  state_ = PlayState::Stopped;
  anchorPosition_ = 0;
  if (unsigned s = source()) alSourceStop(s);
}

bool AudioPlayer::isPlaying() const { return state_ == PlayState::Playing && !Ended(); }

unsigned AudioPlayer::source() const {
  return sourceGeneration_ == AudioDevice::Get().generation() ? source_ : 0;
}

double AudioPlayer::Now() const { return object().world().time().realTime; }

double AudioPlayer::ClipPosition() const {
  if (state_ != PlayState::Playing) return anchorPosition_;
  return anchorPosition_ + (Now() - anchorTime_) * pitch_;
}

bool AudioPlayer::Ended() const {
  if (state_ != PlayState::Playing || loop_ || !loaded_) return false;
  // A real source decides when the sound is over; the clock is used only without one.
  if (unsigned s = source()) {
    ALint sourceState = AL_STOPPED;
    alGetSourcei(s, AL_SOURCE_STATE, &sourceState);
    return sourceState == AL_STOPPED;
  }
  return ClipPosition() >= loaded_->length();
}

void AudioPlayer::Settle() {
  if (state_ != PlayState::Playing) return;
  if (Ended()) {
    Stop();
    return;
  }
  double position = ClipPosition();
  if (loaded_ && loaded_->length() > 0)
    position = std::fmod(position, static_cast<double>(loaded_->length()));
  anchorPosition_ = position;
  anchorTime_ = Now();
}

unsigned AudioPlayer::SourceToPlay() {
  unsigned s = source();
  if (!s) {
    AudioDevice& device = AudioDevice::Get();
    s = device.AcquireSource();
    if (!s) return 0;
    source_ = s;
    sourceGeneration_ = device.generation();
    // Needed only for a newly acquired source: the setters keep one already held up to date.
    ApplySettings(s);
  }
  unsigned buffer = AudioDevice::Get().BufferFor(*loaded_);
  if (!buffer) {
    // With no source left, Ended goes by the clip's length.
    ReleaseSource();  // an unplayable clip: track it silently like everything else
    return 0;
  }
  alSourcei(s, AL_BUFFER, static_cast<ALint>(buffer));
  return s;
}

void AudioPlayer::ApplySettings(unsigned s) const {
  alSourcef(s, AL_GAIN, volume_);
  alSourcef(s, AL_PITCH, pitch_);
  alSourcei(s, AL_LOOPING, loop_ ? AL_TRUE : AL_FALSE);
}

void AudioPlayer::ReleaseSource() {
  if (unsigned s = source()) AudioDevice::Get().ReleaseSource(s);
  source_ = 0;
}

}  // namespace gh
