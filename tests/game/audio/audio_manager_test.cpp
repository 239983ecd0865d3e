// The audio manager: one player per entry, lookups by exact name, the engine
// and boost flags, and the warning for names it does not know.
#include <gtest/gtest.h>

#include <functional>

#include "game/audio/audio_rig.h"
#include "game/support/race_fixture.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_player.h"

namespace gh::test {
namespace {

// A race without sound (headless, or muted without a device) plays its music
// and engine by the clips' lengths alone: not one clip's samples are read.
TEST(AudioManager, ASilentRaceReadsNoClip) {
  FreshStoreAndSilence();
  RaceFixture race;
  race.StartRace();
  race.Press("GasButton");
  race.RunUntil([] { return false; }, 3);
  int players = 0;
  int playing = 0;
  race.world.ForEachObject([&](SceneObject& o) {
    AudioPlayer* player = o.Get<AudioPlayer>();
    if (!player || !player->loadedClip()) return;
    ++players;
    playing += player->isPlaying() ? 1 : 0;
    EXPECT_EQ(player->loadedClip()->reads(), 0) << o.Path();
  });
  EXPECT_GT(players, 0);
  EXPECT_GE(playing, 2);  // the race's music and the engine
}

TEST(AudioManager, MakesOnePlayerPerEntryUnderItsOwnObject) {
  FreshStoreAndSilence();
  World world;
  AudioManager& audio = AddAudioManager(world, GameMusics(), GameSounds());
  EXPECT_EQ(AudioManager::instance, &audio);
  EXPECT_TRUE(audio.object().keepAlive());
  const char* names[] = {"Music_0_music-01", "Music_1_music-02", "Sound_0_engine",
                         "Sound_1_boost",    "Sound_2_death",    "Sound_3_explosion"};
  std::vector<Sound*> entries;
  for (Sound& s : audio.musics) entries.push_back(&s);
  for (Sound& s : audio.sounds) entries.push_back(&s);
  ASSERT_EQ(entries.size(), std::size(names));
  for (size_t i = 0; i < entries.size(); ++i) {
    SCOPED_TRACE(names[i]);
    SceneObject* holder = audio.object().FindChild(names[i]);
    ASSERT_NE(holder, nullptr);
    AudioPlayer* player = holder->Get<AudioPlayer>();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(entries[i]->source(), player);
    EXPECT_EQ(player->clip(), entries[i]->clip);
    EXPECT_EQ(player->loop(), entries[i]->loop);
    EXPECT_FALSE(player->isPlaying()) << "nothing plays until asked";
  }
}

TEST(AudioManager, EngineAndBoostFlagsFollowPlaySoundAndStopSoundWhetherOrNotTheEntryExists) {
  using Op = std::function<void(AudioManager&)>;
  auto play = [](const char* n) -> Op { return [n](AudioManager& a) { a.PlaySound(n); }; };
  auto stop = [](const char* n) -> Op { return [n](AudioManager& a) { a.StopSound(n); }; };
  struct Case {
    const char* name;
    std::vector<Op> ops;
    bool engine, boost;
  };
  const Case cases[] = {
      {"engine played", {play("engine")}, true, false},
      {"engine played and stopped", {play("engine"), stop("engine")}, false, false},
      {"boost played", {play("boost")}, false, true},
      {"boost leaves the engine alone", {play("engine"), play("boost"), stop("boost")}, true, false},
      {"other names touch neither", {play("engine"), play("boost"), stop("death"), stop("nope")}, true, true},
      {"names are exact", {play("Engine"), play("boost "), play("engine-2")}, false, false},
      {"music calls touch neither",
       {[](AudioManager& a) { a.PlayMusic("engine"); }, [](AudioManager& a) { a.PlayMusic("boost"); }},
       false,
       false},
      {"stopping what never played", {stop("engine"), stop("boost")}, false, false},
  };
  for (bool withEntries : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (withEntries ? "" : ", empty lists"));
      FreshStoreAndSilence();
      LogCapture log;
      World world;
      AudioManager& audio =
          withEntries ? AddAudioManager(world, GameMusics(), GameSounds()) : AddAudioManager(world, {}, {});
      for (const Op& op : c.ops) op(audio);
      EXPECT_EQ(audio.IsEngine(), c.engine);
      EXPECT_EQ(audio.IsBoost(), c.boost);
    }
  }
}

TEST(AudioManager, ANameWithoutEntryLogsTheWarningAndChangesNoPlayer) {
  using Call = std::function<void(AudioManager&, const std::string&)>;
  struct Case {
    const char* operation;
    Call call;
    const char* name;
  };
  const Case cases[] = {
      {"PlayMusic", [](AudioManager& a, const std::string& n) { a.PlayMusic(n); }, "nope"},
      {"StopMusic", [](AudioManager& a, const std::string& n) { a.StopMusic(n); }, "nope"},
      {"PauseMusic", [](AudioManager& a, const std::string& n) { a.PauseMusic(n); }, "nope"},
      {"PlaySound", [](AudioManager& a, const std::string& n) { a.PlaySound(n); }, "nope"},
      {"StopSound", [](AudioManager& a, const std::string& n) { a.StopSound(n); }, "nope"},
      // The two lists are searched apart.
      {"PlaySound of a music", [](AudioManager& a, const std::string& n) { a.PlaySound(n); }, "music-02"},
      {"PlayMusic of a sound", [](AudioManager& a, const std::string& n) { a.PlayMusic(n); }, "death"},
      {"PlaySound in another case", [](AudioManager& a, const std::string& n) { a.PlaySound(n); }, "Death"},
      {"PlaySound of the engine", [](AudioManager& a, const std::string& n) { a.PlaySound(n); }, "engine"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.operation);
    FreshStoreAndSilence();
    World world;
    // The engine entry is left out of this manager's list.
    std::vector<Sound> sounds = GameSounds();
    sounds.erase(sounds.begin());
    AudioManager& audio = AddAudioManager(world, GameMusics(), sounds);
    audio.PlayMusic("music-01");
    LogCapture log;
    c.call(audio, c.name);
    EXPECT_EQ(log.lines, std::vector<std::string>{NotFoundWarning(c.name)});
    EXPECT_TRUE(audio.musics[0].source()->isPlaying());
    EXPECT_FALSE(audio.musics[1].source()->isPlaying());
    for (Sound& s : audio.sounds) EXPECT_FALSE(s.source()->isPlaying()) << s.name;
  }
}

TEST(AudioManager, KnownNamesPlayPauseAndStopTheirOwnPlayerWithoutAWord) {
  FreshStoreAndSilence();
  World world;
  AudioManager& audio = AddAudioManager(world, GameMusics(), GameSounds());
  AudioPlayer& race = *audio.musics[1].source();
  AudioPlayer& garage = *audio.musics[0].source();
  AudioPlayer& engine = *audio.sounds[0].source();
  LogCapture log;
  audio.PlayMusic("music-02");
  EXPECT_TRUE(race.isPlaying());
  EXPECT_FALSE(garage.isPlaying());
  audio.PauseMusic("music-02");
  EXPECT_TRUE(race.isPaused());
  audio.PlayMusic("music-02");
  EXPECT_TRUE(race.isPlaying());
  audio.StopMusic("music-02");
  EXPECT_FALSE(race.isPlaying());
  EXPECT_FALSE(race.isPaused());
  audio.PlaySound("engine");
  EXPECT_TRUE(engine.isPlaying());
  audio.StopSound("engine");
  EXPECT_FALSE(engine.isPlaying());
  EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

TEST(AudioManager, WithTwoEntriesOfOneNameOnlyTheFirstIsEverUsed) {
  FreshStoreAndSilence();
  World world;
  AudioManager& audio = AddAudioManager(
      world, {Entry("music-02", "music/music-02.wav"), Entry("music-02", "music/music-01.wav")},
      {Entry("death", "sounds/death.wav"), Entry("death", "sounds/explosion.wav")});
  audio.PlaySound("death");
  audio.PlayMusic("music-02");
  EXPECT_TRUE(audio.sounds[0].source()->isPlaying());
  EXPECT_FALSE(audio.sounds[1].source()->isPlaying());
  EXPECT_TRUE(audio.musics[0].source()->isPlaying());
  EXPECT_FALSE(audio.musics[1].source()->isPlaying());
  // A second player started by hand is not the one stopped.
  audio.sounds[1].source()->Play();
  audio.StopSound("death");
  EXPECT_FALSE(audio.sounds[0].source()->isPlaying());
  EXPECT_TRUE(audio.sounds[1].source()->isPlaying());
}

}  // namespace
}  // namespace gh::test
