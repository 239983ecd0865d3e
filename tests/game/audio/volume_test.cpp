// The player's music and sound volumes: applied at once to what plays, to
// later plays, each to its own list, and read from the saved settings by the
// first manager of a run, which keeps them across scene loads.
#include <gtest/gtest.h>

#include "game/audio/audio_rig.h"
#include "game/support/race_fixture.h"
#include "names/shared_names.h"
#include "settings/game_settings.h"

namespace gh::test {
namespace {

AudioPlayer& PlayerOf(Sound& s) { return *s.source(); }

TEST(AudioVolumes, ScaleWhatPlaysNowAndLaterEachListOnItsOwn) {
  FreshStoreAndSilence();
  World world;
  AudioManager& audio = AddAudioManager(world, GameMusics(), GameSounds());
  for (Sound& s : audio.musics) s.randomVolume = 0;
  for (Sound& s : audio.sounds) s.randomVolume = 0;
  Sound& music = audio.musics[1];
  Sound& engine = audio.sounds[0];
  audio.PlayMusic(names::music::kRace);
  audio.PlaySound(names::sound::kEngine);
  EXPECT_FLOAT_EQ(PlayerOf(music).volume(), music.volume);

  audio.SetMusicVolume(0.5f);
  EXPECT_FLOAT_EQ(PlayerOf(music).volume(), music.volume * 0.5f) << "the playing music at once";
  EXPECT_FLOAT_EQ(PlayerOf(engine).volume(), engine.volume) << "sounds keep their own volume";

  audio.SetSoundVolume(0.25f);
  audio.PlaySound(names::sound::kDeath);
  EXPECT_FLOAT_EQ(PlayerOf(audio.sounds[2]).volume(), audio.sounds[2].volume * 0.25f) << "a later play";
  EXPECT_FLOAT_EQ(PlayerOf(engine).volume(), engine.volume * 0.25f);

  for (float wild : {-1.0f, 3.0f}) audio.SetMusicVolume(wild);
  EXPECT_FLOAT_EQ(audio.musicVolume(), 1.0f);
  audio.SetMusicVolume(-1.0f);
  EXPECT_FLOAT_EQ(PlayerOf(music).volume(), 0.0f);
}

TEST(AudioVolumes, TheFirstManagerStartsWithTheSavedVolumesAndKeepsThemAcrossLoads) {
  FreshStoreAndSilence();
  GameSettings::SetMusicVolume(40);
  GameSettings::SetSoundVolume(70);
  RaceFixture race;  // the race scene brings its own manager
  ASSERT_NE(AudioManager::instance, nullptr);
  AudioManager& audio = *AudioManager::instance;
  EXPECT_FLOAT_EQ(audio.musicVolume(), 0.4f);
  EXPECT_FLOAT_EQ(audio.soundVolume(), 0.7f);
  race.Frames(5);
  audio.SetMusicVolume(0.1f);
  race.world.LoadSceneNow("Level_01_01");
  race.Frames(2);
  EXPECT_EQ(AudioManager::instance, &audio);
  EXPECT_FLOAT_EQ(AudioManager::instance->musicVolume(), 0.1f) << "the running manager keeps its volume";
}

}  // namespace
}  // namespace gh::test
