/*
 * Checks the IMA ADPCM decoder on a hand-made block, then sends encoded files through the WAV
 * reader and compares what comes back. The codec loses detail, so the round trip asks for exact
 * values at block starts and a minimum signal to noise ratio for longer sounds. The refusal test
 * damages a good file in one place per case and looks for the matching reason in the error text.
 */
#include "platform/audio/ima_adpcm.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "audio_test_support.h"
#include "platform/audio/wav_reader.h"

namespace gh::test {
namespace {

void Set16(std::vector<uint8_t>& b, size_t at, uint16_t v) {
  b[at] = static_cast<uint8_t>(v);
  b[at + 1] = static_cast<uint8_t>(v >> 8);
}

// Signal to noise ratio of the decoded samples, in dB.
double SignalToNoise(const std::vector<int16_t>& original, const std::vector<int16_t>& decoded) {
  double signal = 0, noise = 0;
  for (size_t i = 0; i < original.size(); ++i) {
    signal += double(original[i]) * original[i];
    noise += (double(original[i]) - decoded[i]) * (double(original[i]) - decoded[i]);
  }
  // The floor of 1 keeps a perfect match from dividing by zero.
  return 10 * std::log10(signal / std::max(noise, 1.0));
}

TEST(ImaAdpcm, DecodesTheStandardSteps) {
  // From a block starting at 0 with step index 0: +7, +7, -7, +0 in nibbles.
  std::vector<uint8_t> block = {0, 0, 0, 0, 0x77, 0x0F};
  std::vector<int16_t> out;
  std::string error;
  // The low nibble comes first. Steps 7, 16, 34 and 73 give the changes +11, +30, -63 and +9,
  // hence 0, 11, 41, -22, -13. The two data bytes hold four nibbles, which with the header's
  // sample make 5.
  ASSERT_TRUE(DecodeImaAdpcm(block, 256, 5, out, error)) << error;
  EXPECT_EQ(out, (std::vector<int16_t>{0, 11, 41, -22, -13}));
}

TEST(ImaAdpcm, FilesRoundTripThroughTheWavReader) {
  std::mt19937 random(3);
  std::normal_distribution<float> noise(0, 2000);
  // A 512-byte mono block holds 1 + 2 * (512 - 4) = 1017 samples, so these lengths cover a header
  // alone, one nibble, a full block, one sample over, and several blocks.
  for (size_t length : {1u, 2u, 1017u, 1018u, 5000u}) {
    SCOPED_TRACE(length);
    std::vector<int16_t> samples = Tone(static_cast<float>(length) / 22050, 22050, 0.6f);
    // Rounding in the float duration could leave the tone a sample off; this fixes the length.
    samples.resize(length);
    for (size_t i = length / 2; i < length; ++i)  // noise and clipping in the second half
      samples[i] = static_cast<int16_t>(std::clamp(samples[i] * 1.8f + noise(random), -32768.f, 32767.f));
    WavSound sound;
    std::string error;
    ASSERT_TRUE(DecodeWav(ImaAdpcmWavFile(samples, 22050), sound, error)) << error;
    EXPECT_EQ(sound.sampleRate, 22050);
    EXPECT_EQ(sound.channels, 1);
    ASSERT_EQ(sound.samples.size(), length);
    for (size_t i = 0; i < length; i += 1017)
      EXPECT_EQ(sound.samples[i], samples[i]);  // block starts are exact
    if (length > 100) {
      EXPECT_GT(SignalToNoise(samples, sound.samples), 20.0);
    }
  }
}

TEST(ImaAdpcm, RefusesBrokenFilesWithAReason) {
  const std::vector<uint8_t> good = ImaAdpcmWavFile(Tone(0.1f, 22050, 0.5f), 22050, 256);
  // Header layout: fmt at 12 (tag 20, channels 22, align 32, bits 34, samples a block 38), fact 40, data 52.
  struct Case {
    std::function<void(std::vector<uint8_t>&)> edit;
    const char* reason;
  };
  // Sample data starts at 60, so 60 + 256 + 2 is the step index in the second block's header, and
  // 200 is past the last index, 88.
  const Case cases[] = {
      {[](auto& b) { b.resize(b.size() - 300); }, "truncated file"},
      {[](auto& b) { Set16(b, 22, 2); }, "IMA ADPCM with 2 channels is not supported"},
      {[](auto& b) { Set16(b, 38, 100); }, "inconsistent IMA ADPCM blocks"},
      {[](auto& b) { Set16(b, 34, 16); }, "inconsistent IMA ADPCM blocks"},
      {[](auto& b) { b[60 + 256 + 2] = 200; }, "broken ADPCM block at byte 256"},
      {[](auto& b) { b[48] = 0xFF, b[49] = 0xFF; }, "holds"},  // more samples than the data has
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    std::vector<uint8_t> bytes = good;
    c.edit(bytes);
    WavSound sound;
    std::string error;
    EXPECT_FALSE(DecodeWav(bytes, sound, error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace gh::test
