// Players on OpenAL Soft's null output: it mixes in real time into nothing, so
// these tests see exactly what reaches OpenAL without a sound card.
#include "platform/audio/audio_player.h"

#include <AL/al.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "audio_test_support.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_device.h"
#include "platform/core/dump.h"
#include "platform/core/scene_file.h"

namespace gh::test {
namespace {

// The -1 start value matches no source state and neither AL_TRUE nor AL_FALSE. OpenAL leaves it
// alone when a query fails, so a bad source id shows up as a mismatch.
ALint SourceInt(unsigned source, ALenum what) {
  ALint v = -1;
  alGetSourcei(source, what, &v);
  return v;
}
// Gain is never below 0 and pitch is above 0, so -1 here also marks a failed read.
float SourceFloat(unsigned source, ALenum what) {
  float v = -1;
  alGetSourcef(source, what, &v);
  return v;
}

// Opens the process-wide audio device afresh for each test and closes it afterwards, so sources
// and buffers don't carry over. A test that provokes warnings lists them in expectedWarnings; left
// empty, it means that one warning fails the test.
class NullOutput : public testing::Test {
 protected:
  void SetUp() override {
    setenv("ALSOFT_DRIVERS", "null", 1);  // read when OpenAL first opens a device
    // The muted flag belongs to the shared device, and a muted device refuses to open.
    AudioDevice::Get().SetMuted(false);
    ASSERT_TRUE(AudioDevice::Get().Open()) << "OpenAL's null output did not open";
  }
  void TearDown() override {
    // OpenAL errors are read from the current context, so this has to come before Close().
    EXPECT_EQ(alGetError(), AL_NO_ERROR);
    AudioDevice::Get().Close();  // would warn about OpenAL errors or an unclean close
    // Compared after closing so that warnings raised by Close() count too.
    EXPECT_EQ(warnings.lines(), expectedWarnings);
  }

  // The world owns the player. The reference is good only until its object is removed or goes with
  // its scene.
  AudioPlayer& MakePlayer(const char* name, const char* clip) {
    SceneObject& o = world.Create(name);
    AudioPlayer& p = o.Add<AudioPlayer>();
    p.SetClip({clip});
    world.AttachPending();
    return p;
  }

  // Members are destroyed in reverse order: the world goes first, while warnings are still
  // captured and the asset folder still exists. By then TearDown has already closed the device.
  TestAssets assets;
  WarningCapture warnings;
  std::vector<std::string> expectedWarnings;
  World world;
};

TEST_F(NullOutput, EverySettingReachesTheSourceAtOnce) {
  AudioPlayer& p = MakePlayer("Engine", "sounds/tone.wav");
  p.SetVolume(0.3f);
  p.SetPitch(1.25f);
  p.SetLoop(true);
  EXPECT_EQ(p.source(), 0u);  // no source until it first plays
  p.Play();
  const unsigned s = p.source();
  ASSERT_NE(s, 0u);
  EXPECT_EQ(SourceInt(s, AL_SOURCE_STATE), AL_PLAYING);
  EXPECT_NE(SourceInt(s, AL_BUFFER), 0);
  EXPECT_FLOAT_EQ(SourceFloat(s, AL_GAIN), 0.3f);  // set before the source existed
  EXPECT_FLOAT_EQ(SourceFloat(s, AL_PITCH), 1.25f);
  EXPECT_EQ(SourceInt(s, AL_LOOPING), AL_TRUE);

  struct Step {
    const char* what;
    std::function<void()> act;
    ALenum param;
    // One float serves both kinds of parameter: state values such as AL_PLAYING (0x1012, or 4114)
    // are small enough to be held exactly.
    float expected;  // what OpenAL reads back
  };
  // The rows run in order on one player, each starting from the state the last one left. "unpause
  // after stop" means something only straight after "stop", and "play" then shows that a stopped
  // source can start again.
  const Step steps[] = {
      {"volume", [&] { p.SetVolume(0.5f); }, AL_GAIN, 0.5f},
      {"volume above 1", [&] { p.SetVolume(1.7f); }, AL_GAIN, 1},
      {"volume below 0", [&] { p.SetVolume(-2); }, AL_GAIN, 0},
      {"pitch", [&] { p.SetPitch(0.75f); }, AL_PITCH, 0.75f},
      {"pitch 0", [&] { p.SetPitch(0); }, AL_PITCH, AudioPlayer::kMinPitch},
      {"pitch negative", [&] { p.SetPitch(-3); }, AL_PITCH, AudioPlayer::kMinPitch},
      {"loop off", [&] { p.SetLoop(false); }, AL_LOOPING, AL_FALSE},
      {"loop on", [&] { p.SetLoop(true); }, AL_LOOPING, AL_TRUE},
      {"pause", [&] { p.Pause(); }, AL_SOURCE_STATE, AL_PAUSED},
      {"pause again", [&] { p.Pause(); }, AL_SOURCE_STATE, AL_PAUSED},
      {"unpause", [&] { p.UnPause(); }, AL_SOURCE_STATE, AL_PLAYING},
      {"stop", [&] { p.Stop(); }, AL_SOURCE_STATE, AL_STOPPED},
      {"unpause after stop", [&] { p.UnPause(); }, AL_SOURCE_STATE, AL_STOPPED},
      {"play", [&] { p.Play(); }, AL_SOURCE_STATE, AL_PLAYING},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.act();
    // Pausing, stopping and playing again must all keep the source taken at the first Play().
    ASSERT_EQ(p.source(), s);
    if (step.param == AL_GAIN || step.param == AL_PITCH)
      EXPECT_FLOAT_EQ(SourceFloat(s, step.param), step.expected);
    else
      EXPECT_EQ(SourceInt(s, step.param), static_cast<ALint>(step.expected));
    EXPECT_EQ(p.isPlaying(), SourceInt(s, AL_SOURCE_STATE) == AL_PLAYING);
  }
  // The getters give back the clamped values, not the ones passed in: the last volume set was -2
  // and the last pitch -3.
  EXPECT_FLOAT_EQ(p.volume(), 0);
  EXPECT_FLOAT_EQ(p.pitch(), AudioPlayer::kMinPitch);
}

TEST_F(NullOutput, PlayRestartsFromTheBeginningAndOneShotsEndByThemselves) {
  AudioPlayer& loop = MakePlayer("Music", "sounds/tone.wav");
  loop.SetLoop(true);
  loop.Play();
  // Play has to be well into the 0.5 s clip first, so that an offset under 0.1 s afterwards can
  // only come from a restart.
  ASSERT_TRUE(WaitUntil([&] { return SourceFloat(loop.source(), AL_SEC_OFFSET) > 0.2f; }));
  loop.Play();
  EXPECT_LT(SourceFloat(loop.source(), AL_SEC_OFFSET), 0.1f);

  AudioPlayer& blip = MakePlayer("Blip", "sounds/blip.wav");  // 0.1 s
  blip.Play();
  EXPECT_TRUE(blip.isPlaying());
  ASSERT_TRUE(WaitUntil([&] { return !blip.isPlaying(); }));
  world.Frame(1.0f / 60);
  EXPECT_EQ(DumpObject(blip.object())["components"]["AudioPlayer"]["state"], "stopped");
  blip.UnPause();  // an ended clip is stopped, not paused
  EXPECT_FALSE(blip.isPlaying());
  EXPECT_TRUE(loop.isPlaying());  // a looping clip never ends
}

// Samples are read when a device first needs them, once, and let go once the
// device holds its own copy; a device opened again reads them again.
TEST_F(NullOutput, AClipIsReadOnceWhenFirstPlayedAndAgainOnlyForANewDevice) {
  AudioPlayer& first = MakePlayer("First", "sounds/tone.wav");
  AudioPlayer& second = MakePlayer("Second", "sounds/tone.wav");
  // Only the first player's clip is watched, yet the second player's Play() after the reopening
  // moves its count to 2. The test relies on both players sharing one loaded clip.
  const AudioClip* clip = first.loadedClip();
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->reads(), 0);
  first.Play();
  second.Play();
  first.Play();
  EXPECT_EQ(clip->reads(), 1);
  // Closing drops the device's copy of the samples, so the next Play() has to go back to the file.
  AudioDevice::Get().Close();
  ASSERT_TRUE(AudioDevice::Get().Open());
  second.Play();
  EXPECT_EQ(clip->reads(), 2);
  EXPECT_NE(second.source(), 0u);
}

TEST_F(NullOutput, SourcesArePooledAndKeepAlivePlayersSurviveSceneLoads) {
  AudioPlayer& music = MakePlayer("Music", "sounds/tone.wav");
  music.object().SetKeepAlive(true);
  music.SetLoop(true);
  music.Play();
  AudioPlayer& bump = MakePlayer("Bump", "sounds/tone.wav");
  bump.Play();
  const unsigned musicSource = music.source(), bumpSource = bump.source();
  ASSERT_NE(bumpSource, 0u);

  world.LoadSceneNow("Empty");
  EXPECT_TRUE(music.isPlaying());
  EXPECT_EQ(music.source(), musicSource);
  EXPECT_EQ(SourceInt(musicSource, AL_SOURCE_STATE), AL_PLAYING);
  EXPECT_EQ(SourceInt(bumpSource, AL_SOURCE_STATE), AL_STOPPED);  // its object went with the scene
  // OpenAL refuses to delete a buffer still attached to a source, so a released source must let go
  // of its buffer as well as stop.
  EXPECT_EQ(SourceInt(bumpSource, AL_BUFFER), 0);

  // Sounds made and removed every frame reuse the released sources.
  const size_t sources = AudioDevice::Get().sourceCount();
  // Bump's source is the free one, so each shot should get that same id. This holds only if a shot
  // has given it back by the time the next one plays.
  for (int i = 0; i < 30; ++i) {
    AudioPlayer& shot = MakePlayer("Shot", "sounds/blip.wav");
    shot.Play();
    EXPECT_EQ(shot.source(), bumpSource);
    world.Remove(shot.object());
    world.Frame(1.0f / 60);
  }
  EXPECT_EQ(AudioDevice::Get().sourceCount(), sources);
  EXPECT_TRUE(music.isPlaying());
}

TEST_F(NullOutput, ScenePlayersStartWithTheirFieldsAndStopWhenInactive) {
  // Written into the temporary asset root, which is where LoadSceneNow looks. Radio has valid
  // fields, while Horn has a volume and a pitch that are both out of range.
  assets.Write("scenes/Jukebox.json", [] {
    std::string scene = R"({"objects": [{"id": 1, "name": "Radio", "components": [
        {"type": "AudioPlayer", "clip": "sounds/tone.wav", "loop": true, "volume": 0.4,
         "pitch": 0.8, "playOnStart": true}]},
      {"id": 2, "name": "Horn", "components": [{"type": "AudioPlayer", "volume": 3, "pitch": 0}]}]})";
    return std::vector<uint8_t>(scene.begin(), scene.end());
  }());
  world.LoadSceneNow("Jukebox");
  world.Frame(1.0f / 60);
  SceneObject* radio = world.FindByPath("Radio");
  ASSERT_NE(radio, nullptr);
  AudioPlayer& p = *radio->Get<AudioPlayer>();
  ASSERT_TRUE(p.isPlaying());
  EXPECT_FLOAT_EQ(SourceFloat(p.source(), AL_GAIN), 0.4f);
  EXPECT_FLOAT_EQ(SourceFloat(p.source(), AL_PITCH), 0.8f);
  EXPECT_EQ(SourceInt(p.source(), AL_LOOPING), AL_TRUE);
  AudioPlayer& horn = *world.FindByPath("Horn")->Get<AudioPlayer>();
  // Volume 3 is clamped to 1 and pitch 0 is raised to kMinPitch.
  EXPECT_FLOAT_EQ(horn.volume(), 1);
  EXPECT_FLOAT_EQ(horn.pitch(), AudioPlayer::kMinPitch);
  // Both bad fields are reported in a single warning. TearDown does the comparing.
  expectedWarnings = {"warning: AudioPlayer on 'Horn': out of range, volume 3, pitch 0"};

  // Going inactive stops the sound instead of pausing it, but the player keeps its source, which
  // is queried again below.
  radio->SetActive(false);
  EXPECT_FALSE(p.isPlaying());
  EXPECT_EQ(SourceInt(p.source(), AL_SOURCE_STATE), AL_STOPPED);
  radio->SetActive(true);  // playOnStart plays it again
  EXPECT_EQ(SourceInt(p.source(), AL_SOURCE_STATE), AL_PLAYING);
}

TEST_F(NullOutput, MutingSilencesTheListenerAndPlayersCarryOn) {
  AudioPlayer& p = MakePlayer("Engine", "sounds/tone.wav");
  p.SetLoop(true);
  p.Play();
  float gain = -1;
  // Muting sets the listener's gain and leaves the sources alone, so players keep their state and
  // position and need no restart afterwards.
  AudioDevice::Get().SetMuted(true);
  alGetListenerf(AL_GAIN, &gain);
  EXPECT_EQ(gain, 0);
  EXPECT_TRUE(p.isPlaying());
  AudioDevice::Get().SetMuted(false);
  alGetListenerf(AL_GAIN, &gain);
  EXPECT_EQ(gain, 1);
}

// The window opens the device on a thread of its own while the scene loads;
// the first sound takes it over ready, and a muted run never opens one.
TEST(DeviceOpenedSoon, IsTakenOverByTheFirstSoundAndNotOpenedWhenMuted) {
  // This test doesn't use the fixture, so it picks the null output itself and closes whatever an
  // earlier test may have left open.
  setenv("ALSOFT_DRIVERS", "null", 1);
  AudioDevice& device = AudioDevice::Get();
  device.Close();
  device.SetMuted(true);
  device.OpenSoon();
  // OpenSoon() on a muted device must not leave an open behind for this call to pick up.
  EXPECT_FALSE(device.Open());
  EXPECT_FALSE(device.isOpen());
  device.SetMuted(false);
  device.OpenSoon();
  device.OpenSoon();  // once is enough
  ASSERT_TRUE(device.Open());
  // A nonzero source shows that the context made on the other thread is usable from this one.
  EXPECT_NE(device.AcquireSource(), 0u);
  EXPECT_EQ(alGetError(), AL_NO_ERROR);
  device.Close();
  device.OpenSoon();
  // Close() may arrive while the opening thread is still at work, and the device must still end up
  // closed.
  device.Close();  // given up before any sound
  EXPECT_FALSE(device.isOpen());
}

}  // namespace
}  // namespace gh::test
