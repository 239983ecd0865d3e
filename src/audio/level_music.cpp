/*
 * Hands its clip to the named music entry on creation; without an audio manager it does nothing.
 */
#include "audio/level_music.h"

#include "audio/audio_manager.h"

namespace gh {

void LevelMusic::Describe(FieldBuilder<LevelMusic>& f) {
  f.Field("music", &LevelMusic::music).Field("clip", &LevelMusic::clip);
}

void LevelMusic::OnCreate() {
  if (AudioManager* audio = AudioManager::instance) audio->SetMusicClip(music, clip);
}

GH_COMPONENT(LevelMusic);

}  // namespace gh
