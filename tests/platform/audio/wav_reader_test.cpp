/*
 * Checks that WAV bytes decode to the expected rate, channels and samples, that broken or
 * unsupported ones are refused with a telling reason, and that clips are loaded once per file. The
 * arrays come from WavBytes and are then edited at fixed offsets, so the edits rely on its layout:
 * fmt fields from byte 20, the data size at 40, samples from 44. The same bytes go to DecodeWav in
 * memory and, through a file, to ReadWavInfo, and both must give the same verdict.
 */
#include "platform/audio/wav_reader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "audio_test_support.h"
#include "platform/audio/audio_clip.h"

namespace gh::test {
namespace {

// Low byte first, as WAV fields are stored: 0xFFFE at offset 20 puts FE at 20 and FF at 21. The
// vector must already reach past at + 1.
void Set16(std::vector<uint8_t>& b, size_t at, uint16_t v) {
  b[at] = static_cast<uint8_t>(v);
  b[at + 1] = static_cast<uint8_t>(v >> 8);
}

// A mono 16-bit file with an extensible header and an odd-sized chunk (with
// its pad byte) before the data, as some editors write them.
std::vector<uint8_t> ExtensibleWithExtraChunk(const std::vector<int16_t>& samples) {
  std::vector<uint8_t> plain = WavBytes(8000, 1, 16, samples);
  std::vector<uint8_t> b(plain.begin(), plain.begin() + 36);  // RIFF header and 16-byte fmt
  b.reserve(plain.size() + 64);  // room made first: GCC 12 misreads the inserts below as out of bounds
  // The fmt size grows from 16 to 40 for the 24 bytes appended below; a reader finds the next
  // chunk by this number.
  b[16] = 40;
  Set16(b, 20, 0xFFFE);
  const uint8_t extension[24] = {22, 0, 16,   0, 4,    0, 0, 0,    1, 0,    0,    0,
                                 0,  0, 0x10, 0, 0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71};
  b.insert(b.end(), extension, extension + 24);
  // The chunk declares 3 bytes but takes up 4, since RIFF chunks start at even offsets. A reader
  // stepping by the bare size would land on the pad byte and miss the data chunk.
  const uint8_t extra[] = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
  b.insert(b.end(), extra, extra + sizeof extra);
  b.insert(b.end(), plain.begin() + 36, plain.end());  // the data chunk
  return b;
}

TEST(WavReader, DecodesPcmLayouts) {
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    int rate, channels;
    std::vector<int16_t> samples;
  };
  // 32512 is 127 * 256, the highest level eight bits reach on the 16-bit scale, so it survives the
  // round trip exactly.
  const Case cases[] = {
      {"8-bit mono", WavBytes(8000, 1, 8, {-32768, 0, 32512}), 8000, 1, {-32768, 0, 32512}},
      {"16-bit stereo", WavBytes(44100, 2, 16, {1, -2, 300, -32768}), 44100, 2, {1, -2, 300, -32768}},
      {"extensible, extra chunk", ExtensibleWithExtraChunk({7, -7, 1000}), 8000, 1, {7, -7, 1000}},
  };
  TestAssets assets;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WavSound sound;
    std::string error;
    ASSERT_TRUE(DecodeWav(c.bytes, sound, error)) << error;
    EXPECT_EQ(sound.sampleRate, c.rate);
    EXPECT_EQ(sound.channels, c.channels);
    EXPECT_EQ(sound.samples, c.samples);
    // The headers alone tell the same format and length.
    assets.Write("sounds/case.wav", c.bytes);
    WavInfo info;
    ASSERT_TRUE(ReadWavInfo(assets.root() + "/sounds/case.wav", info, error)) << error;
    EXPECT_EQ(info.sampleRate, c.rate);
    EXPECT_EQ(info.channels, c.channels);
    // Frames, not samples: the stereo case has four samples but two frames.
    EXPECT_EQ(info.frames, sound.frames());
  }
}

TEST(WavReader, RefusesBrokenAndUnsupportedFilesWithAReason) {
  // 44 header bytes and 8 of data, 52 in all. Cutting 3 leaves 5 of the 8 data bytes, which is
  // where the numbers in the truncation message come from.
  const std::vector<uint8_t> good = WavBytes(8000, 1, 16, {1, 2, 3, 4});
  auto edited = [&good](std::function<void(std::vector<uint8_t>&)> edit) {
    std::vector<uint8_t> b = good;
    edit(b);
    return b;
  };
  struct Case {
    std::vector<uint8_t> bytes;
    const char* reason;
  };
  // An edit of one field takes its dependants along so that the intended check is the one that
  // fails: 24-bit mono also sets the frame size to 3, and six channels set it to 12. The rate 8000
  // fits in two bytes, so clearing bytes 24 and 25 makes it 0.
  const Case cases[] = {
      {{}, "not a WAV file"},
      {edited([](auto& b) { b[3] = 'X'; }), "not a WAV file"},
      {edited([](auto& b) { b.resize(b.size() - 3); }),
       "truncated file: the 'data' chunk needs 8 bytes, 5 are left"},
      {edited([](auto& b) { b.resize(36); }), "truncated file: no data chunk"},
      {edited([](auto& b) { b.resize(30); }), "truncated file: the 'fmt ' chunk"},
      {edited([](auto& b) { b[40] = 3, b.resize(47); }), "ends inside a sample frame"},
      {edited([](auto& b) { b[40] = 0, b.resize(44); }), "no samples"},
      {edited([](auto& b) { Set16(b, 20, 3); }), "floating-point samples are not supported"},
      {edited([](auto& b) { Set16(b, 20, 2); }), "compressed format 2 is not supported"},
      {edited([](auto& b) { Set16(b, 34, 24), Set16(b, 32, 3); }), "24-bit samples are not supported"},
      {edited([](auto& b) { Set16(b, 22, 6), Set16(b, 32, 12); }), "6 channels are not supported"},
      {edited([](auto& b) { Set16(b, 32, 4); }), "inconsistent frame size"},
      {edited([](auto& b) { b[24] = b[25] = 0; }), "bad sample rate 0"},
  };
  TestAssets assets;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    WavSound sound;
    std::string error;
    EXPECT_FALSE(DecodeWav(c.bytes, sound, error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    // Reading only the headers refuses every one of them for the same reason.
    assets.Write("sounds/case.wav", c.bytes);
    WavInfo info;
    // Otherwise the text left by DecodeWav could satisfy the checks below.
    error.clear();
    EXPECT_FALSE(ReadWavInfo(assets.root() + "/sounds/case.wav", info, error));
    EXPECT_EQ(error.rfind(assets.root() + "/sounds/case.wav: ", 0), 0u) << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

TEST(AudioClip, LoadsOncePerFileAndNamesUnusableFilesOnce) {
  TestAssets assets;
  std::vector<uint8_t> broken = WavBytes(8000, 1, 16, Tone(0.1f, 8000, 0.5f));
  // The header still announces the full data size, so the file counts as truncated.
  broken.resize(broken.size() / 2);
  assets.Write("sounds/broken.wav", broken);
  // A clip path that is a directory once escaped as an exception from the reader.
  std::filesystem::create_directories(assets.root() + "/sounds/folder.wav");
  WarningCapture warnings;

  const AudioClip* tone = AudioClip::Load({"sounds/tone.wav"});
  ASSERT_NE(tone, nullptr);
  EXPECT_NEAR(tone->length(), 0.5f, 1e-4f);
  // The same pointer comes back because both spellings name one file.
  EXPECT_EQ(AudioClip::Load({"sounds/./tone.wav"}), tone);
  EXPECT_EQ(AudioClip::Load({""}), nullptr);
  EXPECT_TRUE(warnings.lines().empty());

  struct Case {
    const char* path;
    const char* reason;
  };
  for (Case c :
       {Case{"sounds/broken.wav", "sounds/broken.wav: truncated file"},
        Case{"sounds/missing.wav", "sounds/missing.wav: cannot open the sound file"},
        Case{"sounds/folder.wav", "sounds/folder.wav: cannot open the sound file: it is a directory"},
        Case{"../outside.wav", "outside the assets folder"}}) {
    SCOPED_TRACE(c.path);
    size_t before = warnings.lines().size();
    EXPECT_EQ(AudioClip::Load({c.path}), nullptr);
    EXPECT_EQ(AudioClip::Load({c.path}), nullptr);
    // Two failed loads, one new line: the second failure stays silent.
    ASSERT_EQ(warnings.lines().size(), before + 1);
    const std::string& line = warnings.lines().back();
    EXPECT_NE(line.find(std::string("'") + c.path + "'"), std::string::npos) << line;
    EXPECT_NE(line.find(c.reason), std::string::npos) << line;
  }
}

}  // namespace
}  // namespace gh::test
