// A race scene's song: it takes over the race music entry of the manager that
// outlived the load, and only a new song stops what is playing.
#include "audio/level_music.h"

#include <gtest/gtest.h>

#include "game/audio/audio_rig.h"
#include "game/support/race_fixture.h"
#include "names/shared_names.h"

namespace gh::test {
namespace {

// The fields are set before AttachPending because the song is handed over while the component
// attaches; set later, they would come too late. The manager must already be in place by then.
void AddLevelMusic(World& world, const char* clip, const char* music = names::music::kRace) {
  LevelMusic& song = world.Create("LevelMusic").Add<LevelMusic>();
  song.music = music;
  song.clip = AssetPath{clip};
  world.AttachPending();
}

TEST(LevelMusic, GivesTheRaceMusicEntryItsSongAndStopsOnlyForANewOne) {
  struct Case {
    const char* name;
    const char* clip;
    const char* music;
    const char* raceClip;  // the race music entry's clip afterwards
    bool stillPlaying;
    bool warned;
  };
  // The race entry starts with music-02. Given level-05, its clip is replaced and the player
  // stops; given music-02 again, nothing changes and it plays on. The name music-99 matches no
  // entry, so the race music stays as it was and a warning is logged.
  const Case cases[] = {
      {"a level's own song", "music/level-05.wav", names::music::kRace, "music/level-05.wav", false, false},
      {"the song already set", "music/music-02.wav", names::music::kRace, "music/music-02.wav", true, false},
      {"an entry the manager lacks", "music/level-05.wav", "music-99", "music/music-02.wav", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreshStoreAndSilence();
    LogCapture log;
    World world;
    AudioManager& audio = AddAudioManager(world, GameMusics(), GameSounds());
    // Started before the song is added, otherwise stillPlaying could not tell a stopped player
    // from one that never ran.
    audio.PlayMusic(names::music::kRace);
    AddLevelMusic(world, c.clip, c.music);
    Sound& race = audio.musics[1];
    EXPECT_EQ(race.clip, AssetPath{c.raceClip});
    // The player has a clip of its own, so changing the entry alone would leave the old song in
    // use.
    EXPECT_EQ(race.source()->clip(), AssetPath{c.raceClip});
    EXPECT_TRUE(race.source()->loop()) << "the race music keeps looping";
    EXPECT_EQ(race.source()->isPlaying(), c.stillPlaying);
    EXPECT_EQ(audio.musics[0].clip, AssetPath{"music/music-01.wav"}) << "the garage keeps its music";
    // Looks at the last line alone, since the capture also covers the setup. The emptiness test
    // must come first, as back() needs an element.
    EXPECT_EQ(!log.lines.empty() && log.lines.back() == NotFoundWarning(c.music), c.warned);
  }
}

TEST(LevelMusic, WithoutAManagerDoesNothing) {
  FreshStoreAndSilence();
  World world;
  // The instance is shared by the whole process, so this also requires that the worlds of earlier
  // tests took their managers with them.
  ASSERT_EQ(AudioManager::instance, nullptr);
  AddLevelMusic(world, "music/level-03.wav");
  EXPECT_EQ(AudioManager::instance, nullptr);
}

}  // namespace
}  // namespace gh::test
