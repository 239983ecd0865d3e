#pragma once
// IMA ADPCM, mono: four bits a sample, in blocks that each start from a whole
// sample. A quarter of the size of 16-bit PCM, decoded in one cheap pass; the
// browser build ships its long music tracks this way.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace gh {

constexpr uint16_t kFormatImaAdpcm = 0x11;

// Samples in a block of `blockAlign` bytes: the whole first one, then two a byte.
constexpr int ImaAdpcmSamplesPerBlock(int blockAlign) { return (blockAlign - 4) * 2 + 1; }

// Blocks of `blockAlign` bytes; the last one is only as long as its samples need.
std::vector<uint8_t> EncodeImaAdpcm(std::span<const int16_t> samples, int blockAlign);

// Appends `frames` samples decoded from `data` to `out`. False, with the reason
// in `error`, when the data ends before them.
bool DecodeImaAdpcm(std::span<const uint8_t> data, int blockAlign, size_t frames, std::vector<int16_t>& out,
                    std::string& error);

// A whole RIFF WAVE file ("fmt ", "fact" with the sample count, "data").
std::vector<uint8_t> ImaAdpcmWavFile(std::span<const int16_t> samples, int sampleRate, int blockAlign = 512);

}  // namespace gh
