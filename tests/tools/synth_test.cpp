// Tests for gh_synth, the tool that writes Gravehill's sounds and music. They
// check what the game relies on: the files load as 16-bit mono WAV, levels are
// where the mixer expects them, loops have no click at the seam, one-shots
// start and end in silence, and regenerating gives identical files.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "synth/arrange.h"
#include "synth/cli.h"
#include "synth/limiter.h"
#include "synth/race_style.h"
#include "synth/recipes.h"
#include "synth/samples.h"
#include "synth/score.h"
#include "synth/voice_line.h"
#include "synth/wav_file.h"

namespace gh::synth {
namespace {

namespace fs = std::filesystem;

// The size of the lowest 16-bit sample, taken as 0 dBFS. A peak of -1 dBFS is then about 29205.
constexpr double kFullScale = 32768.0;

// What the game needs of each asset.
struct Expectation {
  const char* name;
  const char* path;
  double min_seconds;
  double max_seconds;
  // Decides which edge test applies: a loop is checked across its seam, a one-shot for silence at
  // both ends.
  bool loops;
  // The highest sample in decibels below full scale, met within 0.2 either way.
  double peak_dbfs;
};

// The name has to match a recipe and the path the file it writes. A recipe with no row here fails
// the suite, so a new sound needs its row too.
constexpr Expectation kExpected[] = {
    {"engine", "sounds/engine.wav", 1.0, 2.0, true, -1.0},
    {"boost", "sounds/boost.wav", 0.8, 1.5, true, -1.0},
    {"death", "sounds/death.wav", 0.6, 1.0, false, -1.0},
    {"explosion", "sounds/explosion.wav", 1.2, 2.0, false, -1.0},
    {"click", "sounds/click.wav", 0.04, 0.09, false, -1.0},
    {"music-01", "music/music-01.wav", 30.0, 120.0, true, -3.0},
    {"music-02", "music/music-02.wav", 30.0, 120.0, true, -3.0},
    // The levels' songs ship to browsers too: short loops.
    {"level-01", "music/level-01.wav", 40.0, 60.0, true, -3.0},
    {"level-02", "music/level-02.wav", 40.0, 60.0, true, -3.0},
    {"level-03", "music/level-03.wav", 40.0, 60.0, true, -3.0},
    {"level-04", "music/level-04.wav", 40.0, 60.0, true, -3.0},
    {"level-05", "music/level-05.wav", 40.0, 60.0, true, -3.0},
    {"level-06", "music/level-06.wav", 40.0, 60.0, true, -3.0},
    {"level-07", "music/level-07.wav", 40.0, 60.0, true, -3.0},
    {"level-08", "music/level-08.wav", 40.0, 60.0, true, -3.0},
    {"level-09", "music/level-09.wav", 40.0, 60.0, true, -3.0},
    {"level-10", "music/level-10.wav", 40.0, 60.0, true, -3.0},
};

// Puts the bytes together lowest first, whatever the machine's own order: 22 56 00 00 in hex gives
// 0x5622, which is 22050. The top byte is made unsigned before the shift because 0x80 or more
// would not fit a signed int. Reading past the end throws.
std::uint32_t read_u32(const std::vector<unsigned char>& bytes, std::size_t at) {
  return bytes.at(at) | bytes.at(at + 1) << 8 | bytes.at(at + 2) << 16 |
         static_cast<std::uint32_t>(bytes.at(at + 3)) << 24;
}

std::uint16_t read_u16(const std::vector<unsigned char>& bytes, std::size_t at) {
  return static_cast<std::uint16_t>(bytes.at(at) | bytes.at(at + 1) << 8);
}

// Reads a WAV the way a strict loader would, failing the test on any header
// field the game's loader depends on.
std::vector<std::int16_t> read_mono16(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  EXPECT_TRUE(file) << path;
  const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)), {});
  EXPECT_GE(bytes.size(), 44u) << path;
  // The check above records a failure but does not stop the function, and ASSERT cannot be used
  // where a value is returned. Without this return a short file would be read past its end.
  if (bytes.size() < 44) return {};
  EXPECT_EQ(std::memcmp(bytes.data(), "RIFF", 4), 0);
  // The field leaves out the first eight bytes, the RIFF mark and the size itself.
  EXPECT_EQ(read_u32(bytes, 4), bytes.size() - 8) << "RIFF size field";
  EXPECT_EQ(std::memcmp(bytes.data() + 8, "WAVEfmt ", 8), 0);
  EXPECT_EQ(read_u32(bytes, 16), 16u) << "fmt chunk size";
  EXPECT_EQ(read_u16(bytes, 20), 1u) << "PCM";
  EXPECT_EQ(read_u16(bytes, 22), 1u) << "mono";
  EXPECT_EQ(read_u32(bytes, 24), 22050u) << "sample rate";
  // 22050 samples a second at 2 bytes each.
  EXPECT_EQ(read_u32(bytes, 28), 44100u) << "byte rate";
  EXPECT_EQ(read_u16(bytes, 32), 2u) << "block align";
  EXPECT_EQ(read_u16(bytes, 34), 16u) << "bits";
  // Samples have to follow the format chunk directly. A file with another chunk in between fails
  // here, even though WAV allows it.
  EXPECT_EQ(std::memcmp(bytes.data() + 36, "data", 4), 0);
  const std::uint32_t data_bytes = read_u32(bytes, 40);
  EXPECT_EQ(data_bytes, bytes.size() - 44) << "data size field";
  // Takes the smaller of the size claimed and the size present, so a wrong header fails the check
  // above without causing a read past the end.
  std::vector<std::int16_t> samples(std::min<std::size_t>(data_bytes, bytes.size() - 44) / 2);
  // Two bytes a sample from byte 44 on. FF FF reads as 65535 and the cast turns it into -1.
  for (std::size_t i = 0; i < samples.size(); ++i)
    samples[i] = static_cast<std::int16_t>(read_u16(bytes, 44 + 2 * i));
  return samples;
}

// The floor keeps silence finite: 0 gives -240 dB instead of minus infinity.
double to_db(double linear) { return 20.0 * std::log10(std::max(linear, 1e-12)); }

double rms_dbfs(const std::vector<std::int16_t>& samples) {
  double squares = 0.0;
  // Summed as double because the squares of just two full-scale samples already overflow a 32-bit
  // int.
  for (const std::int16_t value : samples) squares += static_cast<double>(value) * value;
  return to_db(std::sqrt(squares / static_cast<double>(std::max<std::size_t>(samples.size(), 1))) /
               kFullScale);
}

// RMS of sample-to-sample steps over [begin, end), skipping `skip`.
double step_rms(const std::vector<std::int16_t>& s, std::size_t begin, std::size_t end, std::size_t skip) {
  double squares = 0.0;
  std::size_t count = 0;
  for (std::size_t i = begin; i < end; ++i) {
    // Step i runs from sample i - 1 to sample i, so sample 0 has none. Leaving out `skip` keeps a
    // click from raising the very level it is measured against.
    if (i == skip || i == 0) continue;
    const double step = static_cast<double>(s[i]) - s[i - 1];
    squares += step * step;
    ++count;
  }
  return std::sqrt(squares / static_cast<double>(std::max<std::size_t>(count, 1)));
}

// Every test of this suite shares one run of the tool: the music takes a moment.
class SynthAssets : public testing::Test {
 protected:
  // Runs once before the first test and clears what an earlier run with the same process id may
  // have left. It only stores the exit code and the output; SetUp does the checking.
  static void SetUpTestSuite() {
    root_ = fs::path(testing::TempDir()) / ("gh_synth_assets_" + std::to_string(getpid()));
    fs::remove_all(root_);
    std::ostringstream out;
    std::ostringstream error;
    // With a folder and no names the tool writes all its sounds, which the tests below count on.
    exit_code_ = run_cli({root_.string()}, out, error);
    report_ = out.str() + error.str();
  }
  static void TearDownTestSuite() { fs::remove_all(root_); }

  // Stops each test with the tool's own output when the shared run failed, instead of a trail of
  // missing files.
  void SetUp() override { ASSERT_EQ(exit_code_, 0) << report_; }

  static std::vector<std::int16_t> load(const Expectation& expected) {
    return read_mono16(root_ / expected.path);
  }

  static inline fs::path root_;
  // Starts as a failure, so a run that never finished is not taken for success.
  static inline int exit_code_ = -1;
  static inline std::string report_;
};

TEST_F(SynthAssets, EveryRecipeIsExpectedAndWrittenWhereTheGameLooks) {
  for (const Recipe& recipe : all_recipes()) {
    const auto* expected = std::find_if(std::begin(kExpected), std::end(kExpected),
                                        [&](const Expectation& e) { return recipe.name == e.name; });
    // Has to stop the test, since the lines below read through this pointer.
    ASSERT_NE(expected, std::end(kExpected)) << recipe.name << " has no expectations in this test";
    EXPECT_EQ(recipe.path, expected->path);
    EXPECT_EQ(recipe.loops, expected->loops) << recipe.name;
  }
  for (const Expectation& expected : kExpected)
    EXPECT_TRUE(fs::is_regular_file(root_ / expected.path)) << expected.path;
}

TEST_F(SynthAssets, LengthsLevelsAndDcAreWhereTheMixerExpects) {
  for (const Expectation& expected : kExpected) {
    SCOPED_TRACE(expected.name);
    const std::vector<std::int16_t> samples = load(expected);
    ASSERT_FALSE(samples.empty());
    // The files have one channel, so samples over rate is the length: 882000 at 22050 a second is
    // 40 seconds.
    const double seconds = static_cast<double>(samples.size()) / kSampleRate;
    EXPECT_GE(seconds, expected.min_seconds);
    EXPECT_LE(seconds, expected.max_seconds);

    double sum = 0.0;
    double squares = 0.0;
    int peak = 0;
    for (const std::int16_t value : samples) {
      sum += value;
      squares += static_cast<double>(value) * value;
      // Kept as an int because the size of -32768 does not fit in 16 bits.
      peak = std::max(peak, std::abs(static_cast<int>(value)));
    }
    // Fails on a sample at either end of the range, 32767 or -32768.
    EXPECT_LT(peak, 32767) << "clipped";
    // For -1 dBFS this lets the peak lie between about 28540 and 29885.
    EXPECT_NEAR(to_db(peak / kFullScale), expected.peak_dbfs, 0.2);
    // The average may be about 65 sample steps away from zero. A larger constant offset costs
    // headroom and can be heard as a click when playback starts or stops.
    EXPECT_LT(std::fabs(sum / samples.size()) / kFullScale, 0.002) << "DC offset";
    EXPECT_GT(to_db(std::sqrt(squares / samples.size()) / kFullScale), -30.0) << "next to silent";
  }
}

TEST_F(SynthAssets, LevelSongsPlayAsLoudAsTheRaceMusic) {
  // A race switches between them and the player sets one music volume.
  const auto* music = std::find_if(std::begin(kExpected), std::end(kExpected), [](const Expectation& e) {
    // Compares the text; == on two char pointers would compare addresses.
    return std::string_view(e.name) == "music-02";
  });
  ASSERT_NE(music, std::end(kExpected));
  // The songs all share the same peak level, which says little about loudness, so the average
  // power is compared. 1.5 dB is about 19 percent in amplitude.
  const double race = rms_dbfs(load(*music));
  for (const Expectation& expected : kExpected) {
    // Searching backwards from position 0 can only match at the start, so this tests for a prefix.
    if (std::string_view(expected.name).rfind("level-", 0) != 0) continue;
    EXPECT_NEAR(rms_dbfs(load(expected)), race, 1.5) << expected.name;
  }
}

TEST_F(SynthAssets, LoopsMeetThemselvesWithoutAClick) {
  // Played end to start, the step across the seam must look like the steps
  // around it; a cut note, a filter restarting or a phase jump stands out
  // several times higher.
  for (const Expectation& expected : kExpected) {
    if (!expected.loops) continue;
    SCOPED_TRACE(expected.name);
    std::vector<std::int16_t> samples = load(expected);
    // Puts the seam at least 1024 samples from either end, so the window of 512 on each side stays
    // inside the vector.
    ASSERT_GT(samples.size(), 2048u);
    // Rotate so the seam lands in the middle, between two ordinary neighbours.
    const std::size_t half = samples.size() / 2;
    // Five samples 0 1 2 3 4 have a half of 2 and become 2 3 4 0 1. The seam is then at 5 - 2 = 3,
    // with the old first sample there and the old last one just before it.
    std::rotate(samples.begin(), samples.begin() + static_cast<long>(half), samples.end());
    const std::size_t seam = samples.size() - half;
    const double seam_step = std::fabs(static_cast<double>(samples[seam]) - samples[seam - 1]);
    const double local = step_rms(samples, seam - 512, seam + 512, seam);
    // Equality is allowed, so a seam in complete silence, with both sides 0, passes.
    EXPECT_LE(seam_step, 4.0 * local) << "seam step " << seam_step << " against local " << local;
  }
}

TEST_F(SynthAssets, OneShotsStartAndEndInSilence) {
  for (const Expectation& expected : kExpected) {
    if (expected.loops) continue;
    SCOPED_TRACE(expected.name);
    const std::vector<std::int16_t> samples = load(expected);
    ASSERT_FALSE(samples.empty());
    // 100 out of 32768 is about -50 dB.
    EXPECT_LT(std::abs(samples.front()), 100);
    EXPECT_LT(std::abs(samples.back()), 100);
  }
}

TEST_F(SynthAssets, RegeneratingGivesIdenticalFiles) {
  for (const Expectation& expected : kExpected) {
    SCOPED_TRACE(expected.name);
    const Recipe* recipe = find_recipe(expected.name);
    ASSERT_NE(recipe, nullptr);
    // Renders again in this process and compares sample by sample with the file. A render must
    // therefore depend on its recipe alone, not on the time or on what an earlier render left
    // behind.
    EXPECT_TRUE(to_pcm16(render_recipe(*recipe)) == load(expected));
  }
}

TEST(SynthCommandLine, RejectsBadRequestsBeforeWritingAnything) {
  const fs::path root = fs::path(testing::TempDir()) / ("gh_synth_cli_" + std::to_string(getpid()));
  // Cleared first, or a leftover folder would make the last check fail.
  fs::remove_all(root);
  struct Case {
    std::vector<std::string> arguments;
    int exit_code;
    std::string message;
  };
  // The last row puts a good name before a bad one: all names have to be checked before click is
  // written.
  const Case cases[] = {
      {{}, 2, "usage"},
      {{"--bogus"}, 2, "usage"},
      {{root.string(), "click", "nosuch"}, 2, "unknown sound 'nosuch'"},
  };
  for (const Case& c : cases) {
    std::ostringstream out;
    std::ostringstream error;
    EXPECT_EQ(run_cli(c.arguments, out, error), c.exit_code);
    EXPECT_NE(error.str().find(c.message), std::string::npos) << error.str();
  }
  EXPECT_FALSE(fs::exists(root)) << "a rejected request still wrote files";
}

TEST(SynthCommandLine, WriteFailureNamesThePathAndLeavesNoPartialFile) {
  // An assets "folder" that is really a file cannot take a sounds/ folder.
  const fs::path blocker = fs::path(testing::TempDir()) / ("gh_synth_blocker_" + std::to_string(getpid()));
  { std::ofstream(blocker) << "not a folder"; }
  std::ostringstream out;
  std::ostringstream error;
  // A failed write gives 1, apart from the 2 for a request that makes no sense.
  EXPECT_EQ(run_cli({blocker.string(), "click"}, out, error), 1);
  EXPECT_NE(error.str().find(blocker.string()), std::string::npos) << error.str();
  std::ifstream still(blocker);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(still), {}), "not a folder");
  fs::remove(blocker);
}

TEST(SynthScore, NoteNamesMapToMidiNumbers) {
  // The number is 12 * (octave + 1) plus the step above C, so A4 is 60 + 9 = 69. The octave
  // belongs to the letter, before the accidental: Cb4 is 60 - 1 = 59 and B#3 is 48 + 11 + 1 = 60.
  const std::pair<const char*, int> cases[] = {{"C4", 60},  {"A4", 69},  {"C#5", 73}, {"Bb3", 58},
                                               {"Cb4", 59}, {"B#3", 60}, {"E1", 28},  {"G#8", 116}};
  for (const auto& [name, midi] : cases) EXPECT_EQ(parse_note_name(name), midi) << name;
  // A wrong letter, a missing octave, lower case, trailing text, a negative octave and an empty
  // name are all refused.
  for (const char* bad : {"H4", "C", "c4", "C#", "A4x", "Ab-1", ""}) {
    EXPECT_THROW(parse_note_name(bad), std::invalid_argument) << bad;
  }
}

TEST(SynthScore, TiesHoldAcrossBarsAndSwingMovesOnlyOffbeatEighths) {
  const Timing timing{100, 2, 0.5f};  // 1600 samples a bar
  // Four tokens share a bar of 1600 samples, 400 each. "-" holds the note before it, even over the
  // bar line, "." is a rest, "!" plays at full velocity and "x" is a drum hit.
  const std::vector<NoteEvent> tied = parse_line("C4 - - - | - . E4! x", timing);
  ASSERT_EQ(tied.size(), 3u);
  EXPECT_EQ(tied[0].start, 0);
  EXPECT_EQ(tied[0].length, 2000);  // four quarters plus one into the next bar
  EXPECT_EQ(tied[1].start, 2400);   // third quarter of bar 2: on the beat, not swung
  EXPECT_FLOAT_EQ(tied[1].pitch, 64.0f);
  EXPECT_FLOAT_EQ(tied[1].velocity, 1.0f);
  EXPECT_EQ(tied[2].start, 2800);
  EXPECT_FLOAT_EQ(tied[2].pitch, 0.0f);  // a drum hit
  EXPECT_EQ(tied[2].start + tied[2].length, timing.total_samples());

  const std::vector<NoteEvent> swung = parse_line("C4 D4 E4 F4 G4 A4 B4 C5 | .", timing);
  ASSERT_EQ(swung.size(), 8u);
  for (std::size_t i = 0; i < swung.size(); ++i) {
    const int straight = static_cast<int>(i) * 200;
    // Eight tokens get 200 samples each, and every second one starts 50 late: 0, 250, 400, 650 and
    // so on.
    EXPECT_EQ(swung[i].start, i % 2 == 1 ? straight + 50 : straight) << i;
  }
  // The first note of a pair grows by what the second loses, 250 + 150, so each pair still fills
  // 400 samples.
  EXPECT_EQ(swung[0].length, 250);
  EXPECT_EQ(swung[1].length, 150);
}

TEST(SynthScore, BadLinesNameTheBarAndToken) {
  const Timing timing{100, 2, 0.0f};
  // Each message is searched for as part of the error text. Bars are counted from 1, and a line
  // must have as many bars as the timing says, here 2.
  const std::pair<const char*, const char*> lines[] = {
      {"C4 | H4", "bar 2: unknown note 'H4'"},
      {"- C4 | C4", "bar 1: nothing to hold"},
      {"C4", "line has 1 bars but the song has 2"},
      {"C4 | | C4", "bar 2: empty bar"},
  };
  for (const auto& [line, message] : lines) {
    try {
      parse_line(line, timing);
      ADD_FAILURE() << "accepted " << line;
    } catch (const std::invalid_argument& error) {
      EXPECT_NE(std::string(error.what()).find(message), std::string::npos) << error.what();
    }
  }
  // The first line has an unknown root, the second a known root with an unknown ending.
  EXPECT_THROW(parse_chords("Am | Xm", timing), std::invalid_argument);
  EXPECT_THROW(parse_chords("Am | Asus", timing), std::invalid_argument);
  const std::vector<Chord> chords = parse_chords("Am | E7", timing);
  ASSERT_EQ(chords.size(), 2u);
  // Roots count semitones up from C, so E is 4. The intervals count from the root, and 10 is the
  // seventh.
  EXPECT_EQ(chords[1].root, 4);
  EXPECT_EQ(chords[1].intervals, (std::vector<int>{0, 4, 7, 10}));
}

TEST(SynthLevelStyles, EachLevelHasItsOwnKeyOrTempoAndTheRestAreRefused) {
  // The default style goes in first, so no level may repeat it either. Tempo and transpose count
  // as a pair: two levels may share one of them but not both.
  std::vector<std::pair<float, int>> seen{{RaceStyle{}.tempo, RaceStyle{}.transpose}};
  for (int level = 1; level <= 10; ++level) {
    const RaceStyle style = level_style(level);
    const std::pair<float, int> key{style.tempo, style.transpose};
    EXPECT_EQ(std::find(seen.begin(), seen.end(), key), seen.end()) << "level " << level << " repeats a song";
    seen.push_back(key);
    EXPECT_EQ(race_bars(style) % 8, 0) << "whole eight-bar sections";
  }
  // Just outside the range of 1 to 10 at both ends, and a negative number.
  for (const int bad : {0, 11, -1}) EXPECT_THROW(level_style(bad), std::invalid_argument) << bad;
}

TEST(SynthArrange, NoteTailsPastTheEndRingOnAtTheStart) {
  // The last bar's notes must carry on into the first when the music loops.
  constexpr int kTotal = 1000;
  Samples sound(500);
  // A ramp from 1 upwards, so each value shows which sample it was and none can be mistaken for
  // silence.
  for (std::size_t i = 0; i < sound.size(); ++i) sound[i] = 1.0f + static_cast<float>(i);
  NoteEvent late;
  // 100 of the 500 samples fit before the end, and the other 400 wrap round to positions 0 to 399.
  late.start = kTotal - 100;
  const Samples track = render_notes({late}, kTotal, [&](const NoteEvent&) { return sound; });
  ASSERT_EQ(track.size(), static_cast<std::size_t>(kTotal));
  EXPECT_FLOAT_EQ(track[kTotal - 100], sound[0]);
  EXPECT_FLOAT_EQ(track[kTotal - 1], sound[99]);
  EXPECT_FLOAT_EQ(track[0], sound[100]);
  EXPECT_FLOAT_EQ(track[399], sound[499]);
  EXPECT_FLOAT_EQ(track[400], 0.0f);
}

TEST(SynthVoiceLine, NoteHeldAcrossTheSeamCarriesOnSmoothly) {
  // A prime loop length, so a plain oscillator would end mid-cycle.
  constexpr int kTotal = 10007;
  NoteEvent held;
  // Sounds for 3007 samples up to the seam and 7000 after it, so it ends exactly where it began.
  held.start = 7000;
  held.length = kTotal;
  // A4 is 440 Hz. At 22050 samples a second the loop holds about 199.7 cycles, not a whole number,
  // so the phase would jump at the seam unless the voice allows for it.
  held.pitch = 69.0f;
  held.velocity = 1.0f;
  LineVoice voice;
  voice.vibrato_semitones = 0.0f;
  const Samples line = render_line({held}, kTotal, voice);
  double largest_step = 0.0;
  for (std::size_t i = 1; i < line.size(); ++i)
    largest_step = std::max<double>(largest_step, std::fabs(line[i] - line[i - 1]));
  // A silent line would pass the next check without proving anything.
  EXPECT_GT(std::fabs(line.front()) + std::fabs(line.back()), 0.0)
      << "the note should be sounding at the seam";
  // Once looped, the last and first samples are neighbours, so their step may be hardly larger
  // than the largest one inside the line.
  EXPECT_LE(std::fabs(line.front() - line.back()), 1.05 * largest_step);
}

TEST(SynthLimiter, HoldsPeaksUnderTheCeilingEvenAcrossTheSeam) {
  constexpr std::size_t kTotal = 40000;
  Samples loop(kTotal);
  // Stays under the ceiling of 0.5, so only the two peaks set below call for limiting.
  for (std::size_t i = 0; i < kTotal; ++i) loop[i] = 0.3f * std::sin(static_cast<float>(i) * 0.05f);
  loop[2] = 1.0f;  // a peak right after the seam must pull the gain down before it, at the end
  // A negative peak, since the ceiling holds for the size of a sample whatever its sign.
  loop[20000] = -0.9f;
  // The limiter changes the loop in place, so the comparisons below need this copy.
  const Samples original = loop;
  limit_loop(loop, 0.5f, 0.02f);
  for (const float value : loop) EXPECT_LE(std::fabs(value), 0.5f + 1e-6f);
  // This sample is 10 before the peak at index 2, counted across the seam. The peak has to be
  // halved to reach 0.5, and the gain must already be at least a tenth lower here.
  EXPECT_LT(std::fabs(loop[kTotal - 8]), std::fabs(original[kTotal - 8]) * 0.9f + 1e-6f);
  // Far from both peaks the music passes untouched.
  EXPECT_NEAR(loop[10000], original[10000], 1e-6);
  EXPECT_NEAR(loop[30000], original[30000], 1e-6);
}

}  // namespace
}  // namespace gh::synth
