/*
 * Plays one clip through an attached AudioPlayer, drawing volume and pitch anew on each Play;
 * without a player, playback calls do nothing.
 */
#include "audio/sound.h"

#include "platform/core/scene_object.h"
#include "platform/text/random.h"

namespace gh {

void Sound::SetSource(AudioPlayer* source) {
  source_ = source ? Ref<AudioPlayer>(source->object().handle(), source) : Ref<AudioPlayer>();
  if (!source) return;
  source->SetClip(clip);
  source->SetLoop(loop);
}

void Sound::SetVolumeScale(float scale) {
  scale_ = scale;
  // played_ excludes the scale, so a volume change during a play keeps that play's random
  // variation.
  if (AudioPlayer* player = source_.Get()) player->SetVolume(played_ * scale_);
}

void Sound::Play() {
  AudioPlayer* player = source_.Get();
  if (!player) return;
  // With randomVolume 0.1, a stays within 0.05 of zero, so a base of 0.7 plays between 0.665 and
  // 0.735.
  float a = RandomRange(-randomVolume / 2, randomVolume / 2);
  played_ = volume * (1 + a);
  player->SetVolume(played_ * scale_);
  float b = RandomRange(-randomPitch / 2, randomPitch / 2);
  player->SetPitch(pitch * (1 + b));
  player->Play();
}

void Sound::Pause() {
  if (AudioPlayer* player = source_.Get()) player->Pause();
}

void Sound::Stop() {
  if (AudioPlayer* player = source_.Get()) player->Stop();
}

}  // namespace gh
