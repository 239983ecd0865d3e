// The audio manager: one player per entry, lookups by exact name, the engine
// and boost flags, and the warning for names it does not know.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/audio/audio_rig.h"
#include "game/support/race_fixture.h"
#include "names/shared_names.h"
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
  race.Press(names::tag::kGasButton);
  // The predicate is never true, so the race runs up to the limit of 3 instead of stopping at an
  // event.
  race.RunUntil([] { return false; }, 3);
  int players = 0;
  int playing = 0;
  race.world.ForEachObject([&](SceneObject& o) {
    AudioPlayer* player = o.Get<AudioPlayer>();
    // Objects without a player, and players that have no clip loaded, have no read count to check.
    if (!player || !player->loadedClip()) return;
    ++players;
    playing += player->isPlaying() ? 1 : 0;
    EXPECT_EQ(player->loadedClip()->reads(), 0) << o.Path();
  });
  // Without these two checks the test would pass on a world where the loop found no player, or
  // where nothing was playing.
  EXPECT_GT(players, 0);
  EXPECT_GE(playing, 2);  // the race's music and the engine
}

// Each holder is a child of the manager's object, named by list, index and entry name. The index
// starts again for each list, so the engine is Sound_0_ even though two music entries come before
// it.
TEST(AudioManager, MakesOnePlayerPerEntryUnderItsOwnObject) {
  FreshStoreAndSilence();
  World world;
  AudioManager& audio = AddAudioManager(world, GameMusics(), GameSounds());
  EXPECT_EQ(AudioManager::instance, &audio);
  EXPECT_TRUE(audio.object().keepAlive());
  const std::string holders[] = {
      std::string("Music_0_") + names::music::kGarage, std::string("Music_1_") + names::music::kRace,
      std::string("Sound_0_") + names::sound::kEngine, std::string("Sound_1_") + names::sound::kBoost,
      std::string("Sound_2_") + names::sound::kDeath,  std::string("Sound_3_") + names::sound::kExplosion};
  // Musics go in before sounds to line up with the holder names above. The pointers refer into the
  // manager's own vectors, so those must not grow or shrink while the pointers are in use.
  std::vector<Sound*> entries;
  for (Sound& s : audio.musics) entries.push_back(&s);
  for (Sound& s : audio.sounds) entries.push_back(&s);
  // The loop indexes holders by entry, so a differing count has to end the test here: 2 musics and
  // 4 sounds against 6 names.
  ASSERT_EQ(entries.size(), std::size(holders));
  for (size_t i = 0; i < entries.size(); ++i) {
    SCOPED_TRACE(holders[i]);
    SceneObject* holder = audio.object().FindChild(holders[i]);
    ASSERT_NE(holder, nullptr);
    AudioPlayer* player = holder->Get<AudioPlayer>();
    ASSERT_NE(player, nullptr);
    // The entry must point at the very player found on its child object, not merely at one with
    // the same clip.
    EXPECT_EQ(entries[i]->source(), player);
    EXPECT_EQ(player->clip(), entries[i]->clip);
    EXPECT_EQ(player->loop(), entries[i]->loop);
    EXPECT_FALSE(player->isPlaying()) << "nothing plays until asked";
  }
}

// The flags record which calls were made, not what is heard. Each case runs a list of calls on a
// new manager and then reads both flags.
TEST(AudioManager, EngineAndBoostFlagsFollowPlaySoundAndStopSoundWhetherOrNotTheEntryExists) {
  using Op = std::function<void(AudioManager&)>;
  // The lambdas keep the bare pointer, which is enough because the names passed in are literals
  // and shared constants that outlive the calls.
  auto play = [](const char* n) -> Op { return [n](AudioManager& a) { a.PlaySound(n); }; };
  auto stop = [](const char* n) -> Op { return [n](AudioManager& a) { a.StopSound(n); }; };
  struct Case {
    const char* name;
    std::vector<Op> ops;
    bool engine, boost;
  };
  // In "boost leaves the engine alone", playing the engine sets the first flag, playing the boost
  // sets the second, and stopping the boost clears the second alone, which ends at true and false.
  const Case cases[] = {
      {"engine played", {play(names::sound::kEngine)}, true, false},
      {"engine played and stopped", {play(names::sound::kEngine), stop(names::sound::kEngine)}, false, false},
      {"boost played", {play(names::sound::kBoost)}, false, true},
      {"boost leaves the engine alone",
       {play(names::sound::kEngine), play(names::sound::kBoost), stop(names::sound::kBoost)},
       true,
       false},
      {"other names touch neither",
       {play(names::sound::kEngine), play(names::sound::kBoost), stop(names::sound::kDeath), stop("nope")},
       true,
       true},
      {"names are exact", {play("Engine"), play("boost "), play("engine-2")}, false, false},
      {"music calls touch neither",
       {[](AudioManager& a) { a.PlayMusic(names::sound::kEngine); },
        [](AudioManager& a) { a.PlayMusic(names::sound::kBoost); }},
       false,
       false},
      {"stopping what never played", {stop(names::sound::kEngine), stop(names::sound::kBoost)}, false, false},
  };
  // The expected flags are the same with full and with empty lists, so a change that sets them
  // only after a successful lookup fails the second round.
  for (bool withEntries : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (withEntries ? "" : ", empty lists"));
      FreshStoreAndSilence();
      // Declared before the world so that it is destroyed after it, and lines logged while the
      // world goes down still have a sink to land in.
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
      {"PlaySound of a music", [](AudioManager& a, const std::string& n) { a.PlaySound(n); },
       names::music::kRace},
      {"PlayMusic of a sound", [](AudioManager& a, const std::string& n) { a.PlayMusic(n); },
       names::sound::kDeath},
      {"PlaySound in another case", [](AudioManager& a, const std::string& n) { a.PlaySound(n); }, "Death"},
      {"PlaySound of the engine", [](AudioManager& a, const std::string& n) { a.PlaySound(n); },
       names::sound::kEngine},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.operation);
    FreshStoreAndSilence();
    World world;
    // The engine entry is left out of this manager's list.
    std::vector<Sound> sounds = GameSounds();
    // The engine is the first of GameSounds, so afterwards index 0 is the boost. This lets the
    // last case ask for the engine by its right name and still find no entry.
    sounds.erase(sounds.begin());
    AudioManager& audio = AddAudioManager(world, GameMusics(), sounds);
    // One player is already running before the call, so a failed lookup that stopped or switched
    // music would be noticed below.
    audio.PlayMusic(names::music::kGarage);
    // Capturing starts after the setup, so the lines hold what the tested call logged and nothing
    // earlier. Comparing the whole vector demands exactly one warning.
    LogCapture log;
    c.call(audio, c.name);
    EXPECT_EQ(log.lines, std::vector<std::string>{NotFoundWarning(c.name)});
    EXPECT_TRUE(audio.musics[0].source()->isPlaying());
    EXPECT_FALSE(audio.musics[1].source()->isPlaying());
    // Covers the sounds that do have entries: a near miss such as "Death" must not start the
    // player of the lower-case name.
    for (Sound& s : audio.sounds) EXPECT_FALSE(s.source()->isPlaying()) << s.name;
  }
}

TEST(AudioManager, KnownNamesPlayPauseAndStopTheirOwnPlayerWithoutAWord) {
  FreshStoreAndSilence();
  World world;
  AudioManager& audio = AddAudioManager(world, GameMusics(), GameSounds());
  // The indices follow the order of GameMusics and GameSounds: garage 0, race 1, engine 0.
  AudioPlayer& race = *audio.musics[1].source();
  AudioPlayer& garage = *audio.musics[0].source();
  AudioPlayer& engine = *audio.sounds[0].source();
  LogCapture log;
  audio.PlayMusic(names::music::kRace);
  EXPECT_TRUE(race.isPlaying());
  EXPECT_FALSE(garage.isPlaying());
  audio.PauseMusic(names::music::kRace);
  EXPECT_TRUE(race.isPaused());
  // Playing a paused entry sets it going again through the same player, with no stop needed in
  // between.
  audio.PlayMusic(names::music::kRace);
  EXPECT_TRUE(race.isPlaying());
  audio.StopMusic(names::music::kRace);
  EXPECT_FALSE(race.isPlaying());
  // Stopping must leave the player neither playing nor paused; a leftover pause would make it look
  // as if it could be resumed.
  EXPECT_FALSE(race.isPaused());
  audio.PlaySound(names::sound::kEngine);
  EXPECT_TRUE(engine.isPlaying());
  audio.StopSound(names::sound::kEngine);
  EXPECT_FALSE(engine.isPlaying());
  // The message is evaluated only when the check fails, and then there is at least one line, so
  // front() is never called on an empty vector.
  EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

TEST(AudioManager, WithTwoEntriesOfOneNameOnlyTheFirstIsEverUsed) {
  FreshStoreAndSilence();
  World world;
  // The twins share a name but have different clips, and both get a player of their own. Lookup
  // ends at the first match, so the second can be reached only through its source.
  AudioManager& audio = AddAudioManager(
      world,
      {Entry(names::music::kRace, "music/music-02.wav"), Entry(names::music::kRace, "music/music-01.wav")},
      {Entry(names::sound::kDeath, "sounds/death.wav"), Entry(names::sound::kDeath, "sounds/explosion.wav")});
  audio.PlaySound(names::sound::kDeath);
  audio.PlayMusic(names::music::kRace);
  EXPECT_TRUE(audio.sounds[0].source()->isPlaying());
  EXPECT_FALSE(audio.sounds[1].source()->isPlaying());
  EXPECT_TRUE(audio.musics[0].source()->isPlaying());
  EXPECT_FALSE(audio.musics[1].source()->isPlaying());
  // A second player started by hand is not the one stopped.
  audio.sounds[1].source()->Play();
  audio.StopSound(names::sound::kDeath);
  EXPECT_FALSE(audio.sounds[0].source()->isPlaying());
  EXPECT_TRUE(audio.sounds[1].source()->isPlaying());
}

}  // namespace
}  // namespace gh::test
