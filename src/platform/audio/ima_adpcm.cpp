/*
 * Packs 16-bit mono samples into four-bit codes and unpacks them again. Each block opens with a
 * 4-byte header holding a whole sample and a step index, and the codes follow two to a byte, low
 * half first. Both directions advance a Predictor through Take, so the encoder measures its error
 * against the value the decoder will really reach. The decoder reloads the predictor from each
 * header, while the encoder carries its step index from block to block and writes it there.
 */
#include "platform/audio/ima_adpcm.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace gh {
namespace {

// Step sizes grow by roughly a tenth each time, so an index from 0 to 88 covers both faint and
// full-scale changes.
constexpr std::array<int16_t, 89> kSteps = {
    7,    8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,    25,   28,
    31,   34,    37,    41,    45,    50,    55,    60,    66,    73,    80,    88,    97,    107,  118,
    130,  143,   157,   173,   190,   209,   230,   253,   279,   307,   337,   371,   408,   449,  494,
    544,  598,   658,   724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878, 2066,
    2272, 2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845, 8630,
    9493, 10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};
// Indexed by the low three bits of a nibble: small changes shrink the step slowly, large ones grow
// it fast.
constexpr std::array<int, 8> kIndexChange = {-1, -1, -1, -1, 2, 4, 6, 8};

// The decoder's state; the encoder runs the same steps so both stay in step.
struct Predictor {
  int sample = 0;
  int index = 0;

  // The sample a nibble stands for, and the state after it.
  int Next(int nibble) const {
    // With index 8 the step is 16, so nibble 5 moves the sample by 2 + 16 + 4 = 22 and nibble 13,
    // the same with the sign bit, by -22. The shifts must stay separate: adding first and shifting
    // once would round differently.
    const int step = kSteps[static_cast<size_t>(index)];
    int delta = step >> 3;
    if (nibble & 4) delta += step;
    if (nibble & 2) delta += step >> 1;
    if (nibble & 1) delta += step >> 2;
    return std::clamp(nibble & 8 ? sample - delta : sample + delta, -32768, 32767);
  }
  void Take(int nibble) {
    // The sample has to be worked out before the index moves, because Next reads the step of the
    // old index.
    sample = Next(nibble);
    index = std::clamp(index + kIndexChange[static_cast<size_t>(nibble & 7)], 0, 88);
  }
};

// The nibble for `target` that keeps the error of this sample and the next one
// (`after`, when there is one) smallest: looking one sample ahead keeps the step
// size from lagging behind sudden changes.
int BestNibble(const Predictor& p, int target, const int* after) {
  int best = 0;
  // A negative error means no candidate has been tried yet.
  long long bestError = -1;
  for (int nibble = 0; nibble < 16; ++nibble) {
    Predictor next = p;
    next.Take(nibble);
    // Two samples can differ by 65535, whose square does not fit in 32 bits.
    long long e = next.sample - target, error = e * e;
    if (after) {
      long long nearest = -1;
      for (int second = 0; second < 16; ++second) {
        long long e2 = next.Next(second) - *after;
        if (nearest < 0 || e2 * e2 < nearest) nearest = e2 * e2;
      }
      error += nearest;
    }
    // The strict comparison makes the lowest nibble win a tie, so the output is repeatable.
    if (bestError < 0 || error < bestError) best = nibble, bestError = error;
  }
  return best;
}

// Little-endian whatever the host's byte order; bits above the low 16 are dropped.
void PutU16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  PutU16(out, v & 0xFFFF);
  PutU16(out, v >> 16);
}
void PutId(std::vector<uint8_t>& out, const char* id) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(id[i]));
}

}  // namespace

std::vector<uint8_t> EncodeImaAdpcm(std::span<const int16_t> samples, int blockAlign) {
  const size_t perBlock = static_cast<size_t>(ImaAdpcmSamplesPerBlock(blockAlign));
  std::vector<uint8_t> out;
  out.reserve(samples.size() / 2 + 8);
  // Lives outside the loop so that the step size reached in one block carries into the next; only
  // the sample is reset there.
  Predictor p;
  for (size_t start = 0; start < samples.size(); start += perBlock) {
    const size_t end = std::min(samples.size(), start + perBlock);
    p.sample = samples[start];
    PutU16(out, static_cast<uint16_t>(p.sample));
    out.push_back(static_cast<uint8_t>(p.index));
    out.push_back(0);
    // Advances the predictor, so it must be called once per sample and in order. It does not look
    // past the block's end, since the next block starts from a whole sample anyway.
    auto nibbleFor = [&](size_t i) {
      const int after = i + 1 < end ? samples[i + 1] : 0;
      const int nibble = BestNibble(p, samples[i], i + 1 < end ? &after : nullptr);
      p.Take(nibble);
      return nibble;
    };
    for (size_t i = start + 1; i < end; i += 2) {
      const int low = nibbleFor(i);
      // An odd count of coded samples leaves the last high nibble 0. Only a final short block can
      // need this: a full one codes an even number, 1016 for 512 bytes.
      const int high = i + 1 < end ? nibbleFor(i + 1) : 0;
      out.push_back(static_cast<uint8_t>(low | high << 4));
    }
  }
  return out;
}

bool DecodeImaAdpcm(std::span<const uint8_t> data, int blockAlign, size_t frames, std::vector<int16_t>& out,
                    std::string& error) {
  const size_t align = static_cast<size_t>(blockAlign);
  const size_t perBlock = static_cast<size_t>(ImaAdpcmSamplesPerBlock(blockAlign));
  out.reserve(out.size() + frames);
  size_t decoded = 0;
  for (size_t at = 0; decoded < frames && at < data.size(); at += align) {
    std::span<const uint8_t> block = data.subspan(at, std::min(align, data.size() - at));
    // An index above 88 would read past the end of kSteps.
    if (block.size() < 4 || block[2] > 88) {
      error = "broken ADPCM block at byte " + std::to_string(at);
      return false;
    }
    Predictor p;
    // The cast restores the sign: bytes FF FF give -1, not 65535.
    p.sample = static_cast<int16_t>(block[0] | block[1] << 8);
    p.index = block[2];
    out.push_back(static_cast<int16_t>(p.sample));
    size_t inBlock = 1;
    for (size_t i = 4; i < block.size() && decoded + inBlock < frames && inBlock < perBlock; ++i) {
      for (int nibble : {block[i] & 0x0F, block[i] >> 4}) {
        // Tested again for each half of the byte, because the high nibble of the last byte may be
        // padding.
        if (decoded + inBlock >= frames || inBlock >= perBlock) break;
        p.Take(nibble);
        out.push_back(static_cast<int16_t>(p.sample));
        ++inBlock;
      }
    }
    decoded += inBlock;
  }
  if (decoded < frames) {
    error = "truncated file: the ADPCM data holds " + std::to_string(decoded) + " of " +
            std::to_string(frames) + " samples";
    return false;
  }
  return true;
}

std::vector<uint8_t> ImaAdpcmWavFile(std::span<const int16_t> samples, int sampleRate, int blockAlign) {
  const std::vector<uint8_t> data = EncodeImaAdpcm(samples, blockAlign);
  const uint32_t perBlock = static_cast<uint32_t>(ImaAdpcmSamplesPerBlock(blockAlign));
  const uint32_t rate = static_cast<uint32_t>(sampleRate);
  std::vector<uint8_t> out;
  out.reserve(60 + data.size() + 1);
  PutId(out, "RIFF");
  // Counts everything after this field: "WAVE", the three chunks with their 8-byte headers, and
  // the pad byte. Five samples make 6 data bytes, so 58 is written and the file is 66 bytes long.
  PutU32(out, static_cast<uint32_t>(4 + 28 + 12 + 8 + data.size() + (data.size() & 1)));
  PutId(out, "WAVE");
  PutId(out, "fmt ");
  PutU32(out, 20);
  PutU16(out, kFormatImaAdpcm);
  PutU16(out, 1);  // mono
  PutU32(out, rate);
  PutU32(out, rate * static_cast<uint32_t>(blockAlign) / perBlock);  // bytes a second
  PutU16(out, static_cast<uint32_t>(blockAlign));
  PutU16(out, 4);  // bits a sample
  PutU16(out, 2);  // extra format bytes
  PutU16(out, perBlock);
  PutId(out, "fact");
  PutU32(out, 4);
  // The exact count lets a reader tell a real last nibble from padding.
  PutU32(out, static_cast<uint32_t>(samples.size()));
  PutId(out, "data");
  PutU32(out, static_cast<uint32_t>(data.size()));
  out.insert(out.end(), data.begin(), data.end());
  // The pad byte counts in the RIFF size but not in the data chunk's own size.
  if (data.size() & 1) out.push_back(0);
  return out;
}

}  // namespace gh
