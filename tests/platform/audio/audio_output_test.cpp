// What the game actually sounds like, and what happens without a sound card.
// OpenAL reads its output choice once per process, so each test runs its
// scenario in a fresh process (gtest's threadsafe death-test style re-runs the
// test there) with the environment set inside it.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>

#include "audio_test_support.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/audio_player.h"
#include "platform/audio/wav_reader.h"
#include "platform/text/log.h"

namespace gh::test {
namespace {

constexpr const char* kSharedFolder = "GRAVEHILL_AUDIO_TEST_FOLDER";

// A folder both processes see: made by the parent, found again by the child
// through the environment it inherits.
class SharedFolder {
 public:
  SharedFolder() {
    if (const char* inherited = std::getenv(kSharedFolder)) {
      path_ = inherited;
      return;
    }
    own_ = std::make_unique<TempFolder>("gravehill-wave");
    path_ = own_->path();
    setenv(kSharedFolder, path_.c_str(), 1);
  }
  ~SharedFolder() {
    if (own_) unsetenv(kSharedFolder);
  }
  const std::string& path() const { return path_; }

 private:
  std::unique_ptr<TempFolder> own_;
  std::string path_;
};

const char* StateName(const AudioPlayer& p) {
  return p.isPlaying() ? "playing" : p.isPaused() ? "paused" : "stopped";
}

void PlayWithoutADevice() {
  setenv("ALSOFT_DRIVERS", "gravehill-no-such-output", 1);
  unsetenv("ALSOFT_CONF");
  TestAssets assets;
  World world;
  std::vector<std::string> warnings;
  SetLogSink([&warnings](std::string_view line) { warnings.emplace_back(line); });
  AudioPlayer& music = world.Create("Music").Add<AudioPlayer>();
  AudioPlayer& engine = world.Create("Engine").Add<AudioPlayer>();
  AudioPlayer& blip = world.Create("Blip").Add<AudioPlayer>();
  world.AttachPending();
  music.SetClip({"sounds/tone.wav"});
  music.SetLoop(true);
  engine.SetClip({"sounds/tone.wav"});
  blip.SetClip({"sounds/blip.wav"});
  for (AudioPlayer* p : {&music, &engine, &blip}) p->Play();
  engine.Pause();
  RunFor(world, 0.6);
  music.Play();
  SetLogSink({});
  std::fprintf(stderr, "warnings=%zu open=%d music=%s engine=%s blip=%s source=%u\n", warnings.size(),
               AudioDevice::Get().isOpen(), StateName(music), StateName(engine), StateName(blip),
               music.source());
  for (const std::string& w : warnings) std::fprintf(stderr, "%s\n", w.c_str());
  std::exit(0);
}

TEST(AudioOutput, WithoutADeviceTheGameWarnsOnceAndPlayersKeepTheirState) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(PlayWithoutADevice(), testing::ExitedWithCode(0),
              "warnings=1 open=0 music=playing engine=paused blip=stopped source=0\n"
              "warning: audio: no sound device");
}

// The timeline the recording is cut into: each phase lasts kPhase seconds.
constexpr double kPhase = 0.4;
enum Phase { kFull, kQuarter, kPaused, kResumed, kStopped, kPhases };

void RecordPhases(const std::string& folder) {
  const std::string conf = folder + "/alsoft.conf";
  std::FILE* f = std::fopen(conf.c_str(), "w");
  std::fprintf(f,
               "[general]\ndrivers=wave\nsample-type=int16\nchannels=stereo\ndither=false\n[wave]\nfile=%s\n",
               (folder + "/out.wav").c_str());
  std::fclose(f);
  unsetenv("ALSOFT_DRIVERS");  // it would override the file's choice
  setenv("ALSOFT_CONF", conf.c_str(), 1);

  TestAssets assets;
  World world;
  AudioPlayer& p = world.Create("Music").Add<AudioPlayer>();
  world.AttachPending();
  p.SetClip({"sounds/tone.wav"});
  p.SetLoop(true);
  if (!AudioDevice::Get().Open()) std::exit(3);
  auto start = std::chrono::steady_clock::now();
  auto until = [start](int phase) {
    std::this_thread::sleep_until(start + std::chrono::duration<double>(phase * kPhase));
  };
  p.Play();
  until(kQuarter);
  p.SetVolume(0.25f);
  until(kPaused);
  p.Pause();
  p.SetVolume(1);
  until(kResumed);
  p.UnPause();
  until(kStopped);
  p.Stop();
  until(kPhases);
  AudioDevice::Get().Close();  // finishes the recording's header
  std::exit(0);
}

TEST(AudioOutput, RecordedMixFollowsVolumePauseAndStop) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  SharedFolder folder;
  EXPECT_EXIT(RecordPhases(folder.path()), testing::ExitedWithCode(0), "");

  WavSound mix;
  std::string error;
  ASSERT_TRUE(ReadWavFile(folder.path() + "/out.wav", mix, error)) << error;
  ASSERT_GE(mix.frames(), static_cast<size_t>((double(kPhases) - 0.5) * kPhase * mix.sampleRate));
  // RMS of the middle of a phase, away from the edges where timing wobbles.
  auto level = [&mix](int phase) {
    size_t from = static_cast<size_t>((double(phase) + 0.25) * kPhase * mix.sampleRate) * mix.channels;
    size_t to = static_cast<size_t>((double(phase) + 0.75) * kPhase * mix.sampleRate) * mix.channels;
    double sum = 0;
    for (size_t i = from; i < to; ++i) sum += double(mix.samples[i]) * mix.samples[i];
    return std::sqrt(sum / double(to - from)) / 32768;
  };
  const double full = level(kFull);
  EXPECT_GT(full, 0.05);  // the tone's peak is 0.5
  EXPECT_NEAR(level(kQuarter) / full, 0.25, 0.03);
  EXPECT_LT(level(kPaused), 0.002);
  EXPECT_NEAR(level(kResumed) / full, 1.0, 0.05);
  EXPECT_LT(level(kStopped), 0.002);
}

}  // namespace
}  // namespace gh::test
