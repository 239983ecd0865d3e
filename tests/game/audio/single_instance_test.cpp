// One audio manager for the whole run: later ones remove themselves, and
// scene loads keep the first one and its players.
#include <gtest/gtest.h>

#include <string>

#include "game/audio/audio_rig.h"
#include "game/support/race_fixture.h"
#include "names/shared_names.h"

namespace gh::test {
namespace {

int CountNamed(const World& world, const std::string& name) {
  int n = 0;
  // The comparison adds 1 for a match and 0 otherwise.
  world.ForEachObject([&](SceneObject& o) { n += o.name() == name; });
  return n;
}

TEST(AudioManagerInstance, ALaterManagerRemovesItselfAndCallersKeepTheFirst) {
  FreshStoreAndSilence();
  World world;
  AudioManager& first = AddAudioManager(world, GameMusics(), GameSounds());
  world.Frame(1.0f / 60);
  AudioManager& later = AddAudioManager(world, GameMusics(), GameSounds());
  // The handle is taken while the object exists and turns false once it is gone. After the next
  // frame the reference to the later manager must not be used, so the handle is what gets tested.
  ObjectHandle laterObject = later.object().handle();
  EXPECT_EQ(AudioManager::instance, &first);
  // The removal waits for the frame to end, so the later manager can still be inspected here.
  EXPECT_EQ(later.sounds[0].source(), nullptr) << "the later manager makes no players";
  EXPECT_EQ(later.object().FindChild(std::string("Sound_0_") + names::sound::kEngine), nullptr);
  world.Frame(1.0f / 60);
  EXPECT_FALSE(laterObject) << "gone at the end of its first frame";
  EXPECT_EQ(AudioManager::instance, &first);
  AudioManager::instance->PlaySound(names::sound::kDeath);
  EXPECT_TRUE(first.sounds[2].source()->isPlaying());
}

TEST(AudioManagerInstance, SurvivesASceneLoadWithItsMusicPlaying) {
  FreshStoreAndSilence();
  {
    // The inner scope destroys the fixture and its world before the final check that no instance
    // is left.
    RaceFixture race;
    race.Frames(3);
    AudioManager* audio = AudioManager::instance;
    ASSERT_NE(audio, nullptr);
    // The address is kept to show after the load that the same player carries on, not a new one
    // with the same clip.
    AudioPlayer* music = audio->musics[1].source();
    ASSERT_TRUE(music->isPlaying());
    audio->PlaySound(names::sound::kEngine);

    race.world.LoadSceneNow("Level_01_01");
    EXPECT_EQ(AudioManager::instance, audio);
    EXPECT_TRUE(audio->IsEngine()) << "the flags live with the manager";
    EXPECT_EQ(audio->musics[1].source(), music);
    EXPECT_TRUE(music->isPlaying()) << "a load does not stop the music";
    // A second manager would still be counted right after the load, because a later one goes at
    // the end of its first frame. Counting after one frame therefore has to give exactly 1.
    race.Frame();
    EXPECT_EQ(CountNamed(race.world, "AudioManager"), 1);
    EXPECT_EQ(AudioManager::instance, audio);
    EXPECT_EQ(CountNamed(race.world, std::string("Music_1_") + names::music::kRace), 1);
  }
  EXPECT_EQ(AudioManager::instance, nullptr) << "the manager leaves with its world";
}

}  // namespace
}  // namespace gh::test
