// Players without a sound device: muted before first use, the device stays
// closed, and players keep time by the world's unscaled clock.
#include <gtest/gtest.h>

#include "audio_test_support.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/audio_player.h"

namespace gh::test {
namespace {

class SilentPlayers : public testing::Test {
 protected:
  void SetUp() override {
    AudioDevice::Get().Close();
    AudioDevice::Get().SetMuted(true);
  }
  void TearDown() override {
    EXPECT_FALSE(AudioDevice::Get().isOpen());
    EXPECT_EQ(warnings.lines(), std::vector<std::string>{});  // muting is not a fault
    AudioDevice::Get().SetMuted(false);
  }

  AudioPlayer& MakePlayer(const char* clip) {
    AudioPlayer& p = world.Create("Player").Add<AudioPlayer>();
    p.SetClip({clip});
    world.AttachPending();
    return p;
  }

  TestAssets assets;
  WarningCapture warnings;
  World world;
};

TEST_F(SilentPlayers, OneShotEndsAfterItsLengthOverPitchInUnscaledTime) {
  struct Case {
    float pitch, timeScale;
    double end;  // seconds of real time
  };
  for (Case c : {Case{1, 1, 0.5}, Case{2, 1, 0.25}, Case{0.5f, 1, 1.0}, Case{1, 0, 0.5}}) {
    SCOPED_TRACE(testing::Message() << "pitch " << c.pitch << ", time scale " << c.timeScale);
    world.SetTimeScale(c.timeScale);
    AudioPlayer& p = MakePlayer("sounds/tone.wav");  // 0.5 s
    p.SetPitch(c.pitch);
    p.Play();
    RunFor(world, c.end - 0.05);
    EXPECT_TRUE(p.isPlaying());
    RunFor(world, 0.1);
    EXPECT_FALSE(p.isPlaying());
    EXPECT_FALSE(p.isPaused());
    EXPECT_EQ(p.source(), 0u);
  }
}

// A run without sound needs only each clip's length: no samples are read.
TEST_F(SilentPlayers, ASilentRunReadsNoClip) {
  AudioPlayer& once = MakePlayer("sounds/tone.wav");  // 0.5 s
  AudioPlayer& looped = MakePlayer("sounds/tone.wav");
  looped.SetLoop(true);
  once.Play();
  looped.Play();
  RunFor(world, 0.6);
  EXPECT_FALSE(once.isPlaying());
  EXPECT_TRUE(looped.isPlaying());
  ASSERT_NE(once.loadedClip(), nullptr);
  EXPECT_NEAR(once.loadedClip()->length(), 0.5f, 1e-4f);
  EXPECT_EQ(once.loadedClip()->reads(), 0);
}

TEST_F(SilentPlayers, PausePitchAndLoopChangesKeepThePlaceInTheClip) {
  AudioPlayer& p = MakePlayer("sounds/tone.wav");  // 0.5 s
  p.Play();
  RunFor(world, 0.2);
  p.Pause();
  EXPECT_FALSE(p.isPlaying());
  EXPECT_TRUE(p.isPaused());
  RunFor(world, 1.0);  // paused time does not count
  p.UnPause();
  RunFor(world, 0.25);
  EXPECT_TRUE(p.isPlaying());
  RunFor(world, 0.1);
  EXPECT_FALSE(p.isPlaying());

  p.Play();
  RunFor(world, 0.25);
  p.SetPitch(0.5f);  // the last 0.25 s of the clip now take 0.5 s
  RunFor(world, 0.45);
  EXPECT_TRUE(p.isPlaying());
  RunFor(world, 0.1);
  EXPECT_FALSE(p.isPlaying());

  p.SetPitch(1);
  p.SetLoop(true);
  p.Play();
  RunFor(world, 1.1);
  EXPECT_TRUE(p.isPlaying());
  p.SetLoop(false);  // 0.1 s into the third round: 0.4 s to go
  RunFor(world, 0.35);
  EXPECT_TRUE(p.isPlaying());
  RunFor(world, 0.1);
  EXPECT_FALSE(p.isPlaying());
}

TEST_F(SilentPlayers, StopAndMissingClipsLeaveThePlayerStopped) {
  AudioPlayer& p = MakePlayer("sounds/tone.wav");
  p.SetLoop(true);
  p.Play();
  p.Stop();
  p.UnPause();
  EXPECT_FALSE(p.isPlaying());
  p.Play();
  p.SetClip({"sounds/blip.wav"});  // a new clip stops the old one
  EXPECT_FALSE(p.isPlaying());

  AudioPlayer& empty = MakePlayer("");
  empty.Play();
  EXPECT_FALSE(empty.isPlaying());
}

}  // namespace
}  // namespace gh::test
