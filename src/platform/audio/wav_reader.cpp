/*
 * Reads RIFF WAVE files in two steps: WalkChunks finds the format, the sample data and the frame
 * count from the chunk headers, then DecodeWav turns the data into 16-bit samples. WalkChunks gets
 * its bytes through a ReadAt function, so the same checks serve a file held in memory and the open
 * stream of ReadWavInfo, which skips the decoding. Failures come back as false with a text, and
 * the functions that take a path put it in front.
 */
#include "platform/audio/wav_reader.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <optional>

#include "platform/audio/ima_adpcm.h"
#include "platform/core/file_read.h"

namespace gh {
namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;
// Ten minutes of CD-quality stereo; the game's longest song is a fraction of it.
constexpr size_t kMaxWavBytes = size_t{128} << 20;

// WAV numbers are little-endian; building them byte by byte works on any host and at any
// alignment. The bytes 0x44 0xAC give 0xAC44, or 44100.
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
// The cast comes before the shift because a high half of 0x8000 or more would overflow a signed
// int.
uint32_t U32(const uint8_t* p) { return U16(p) | static_cast<uint32_t>(U16(p + 2)) << 16; }
// Compares exactly four bytes, so `id` needs four characters, as in "fmt " with its space.
bool Is(const uint8_t* p, const char* id) { return std::equal(p, p + 4, id); }

struct Format {
  uint16_t tag = 0;
  int channels = 0;
  int sampleRate = 0;
  int blockAlign = 0;
  int bits = 0;
  int samplesPerBlock = 0;  // compressed formats
};

bool ReadFormat(std::span<const uint8_t> chunk, Format& f, std::string& error) {
  if (chunk.size() < 16) {
    error = "the format chunk is too short";
    return false;
  }
  const uint8_t* p = chunk.data();
  f.tag = U16(p);
  f.channels = U16(p + 2);
  // A rate above the int range turns negative here and is refused by CheckFormat.
  f.sampleRate = static_cast<int>(U32(p + 4));
  f.blockAlign = U16(p + 12);
  f.bits = U16(p + 14);
  // Extensible headers carry the real format in the first bytes of a GUID.
  if (f.tag == kFormatExtensible && chunk.size() >= 26) f.tag = U16(p + 24);
  // A chunk too short for this field leaves it 0, which CheckFormat refuses as inconsistent.
  if (f.tag == kFormatImaAdpcm && chunk.size() >= 20) f.samplesPerBlock = U16(p + 18);
  return true;
}

bool CheckFormat(const Format& f, std::string& error) {
  auto fail = [&error](std::string why) {
    error = std::move(why) + "; save it as 8- or 16-bit PCM, mono or stereo";
    return false;
  };
  if (f.tag == kFormatFloat) return fail("floating-point samples are not supported");
  if (f.tag == kFormatImaAdpcm) {
    if (f.channels != 1)
      return fail("IMA ADPCM with " + std::to_string(f.channels) + " channels is not supported");
    // A block has a 4-byte header and at least one byte of samples; 512 bytes must give (512 - 4)
    // * 2 + 1 = 1017 samples. This also keeps zero out of the divisions by blockAlign in
    // WalkChunks.
    if (f.bits != 4 || f.blockAlign < 5 || f.samplesPerBlock != ImaAdpcmSamplesPerBlock(f.blockAlign))
      return fail("inconsistent IMA ADPCM blocks");
    if (f.sampleRate <= 0 || f.sampleRate > 768000)
      return fail("bad sample rate " + std::to_string(f.sampleRate));
    return true;
  }
  if (f.tag != kFormatPcm) return fail("compressed format " + std::to_string(f.tag) + " is not supported");
  if (f.bits != 8 && f.bits != 16) return fail(std::to_string(f.bits) + "-bit samples are not supported");
  if (f.channels != 1 && f.channels != 2)
    return fail(std::to_string(f.channels) + " channels are not supported");
  if (f.sampleRate <= 0 || f.sampleRate > 768000)
    return fail("bad sample rate " + std::to_string(f.sampleRate));
  // 16-bit stereo must give 2 * 16 / 8 = 4 bytes a frame. The product is at least 1 here, so a
  // blockAlign of 0 cannot pass.
  if (f.blockAlign != f.channels * f.bits / 8)
    return fail("inconsistent frame size " + std::to_string(f.blockAlign));
  return true;
}

void Widen(std::span<const uint8_t> data, int bits, std::vector<int16_t>& out) {
  if (bits == 8) {
    out.resize(data.size());
    // 8-bit WAV samples are unsigned with silence at 128: 0 becomes -32768, 128 becomes 0 and 255
    // becomes 32512.
    for (size_t i = 0; i < data.size(); ++i) out[i] = static_cast<int16_t>((data[i] - 128) * 256);
  } else {
    out.resize(data.size() / 2);
    for (size_t i = 0; i < out.size(); ++i) out[i] = static_cast<int16_t>(U16(&data[2 * i]));
  }
}

// Where a file's parts are, learnt by walking its chunk headers.
struct Layout {
  Format format;
  // Counted from the start of the file, past the chunk's own 8-byte header.
  size_t dataOffset = 0;
  size_t dataSize = 0;
  size_t frames = 0;
};

// Reads `n` bytes at `offset` of the file into `out`.
using ReadAt = std::function<bool(size_t offset, size_t n, uint8_t* out)>;

// Only the headers and the small format chunks are read, never the samples.
bool WalkChunks(size_t total, const ReadAt& read, Layout& out, std::string& error) {
  uint8_t riff[12];
  // The size field in bytes 4 to 7 is not looked at; the real size in `total` bounds the walk.
  if (total < 12 || !read(0, 12, riff) || !Is(riff, "RIFF") || !Is(riff + 8, "WAVE")) {
    error = "not a WAV file (no RIFF WAVE header)";
    return false;
  }
  bool haveFormat = false, haveData = false;
  std::optional<uint32_t> sampleCount;  // from the "fact" chunk of compressed files
  // Format and data may come in either order, and the walk stops once it has both, so a "fact"
  // chunk after them is not seen. The bound on `at` also keeps the subtraction for `left` from
  // wrapping.
  for (size_t at = 12; at + 8 <= total && !(haveFormat && haveData);) {
    uint8_t header[8];
    // Ends the walk rather than failing at once; whichever chunk is still missing is then reported
    // below.
    if (!read(at, 8, header)) break;
    size_t size = U32(header + 4);
    size_t left = total - at - 8;
    // Checked before the chunk is used, so the reads below stay inside the file.
    if (size > left) {
      error = "truncated file: the '" + std::string(header, header + 4) + "' chunk needs " +
              std::to_string(size) + " bytes, " + std::to_string(left) + " are left";
      return false;
    }
    if (Is(header, "fmt ")) {
      uint8_t chunk[40];  // the longest format chunk read
      const size_t n = std::min(size, sizeof chunk);
      if (!read(at + 8, n, chunk) || !ReadFormat({chunk, n}, out.format, error)) return false;
      haveFormat = true;
    } else if (Is(header, "fact") && size >= 4) {
      uint8_t count[4];
      if (read(at + 8, 4, count)) sampleCount = U32(count);
    } else if (Is(header, "data")) {
      out.dataOffset = at + 8;
      out.dataSize = size;
      haveData = true;
    }
    // A 5-byte chunk moves `at` by 8 + 5 + 1 = 14. If the last chunk lacks its padding byte, `at`
    // lands one past the end and the loop simply stops.
    at += 8 + size + (size & 1);  // chunks are padded to an even length
  }
  const Format& format = out.format;
  if (!haveFormat) {
    error = "no format chunk";
    return false;
  }
  // Comes before the data checks, so an unsupported format is named first, and before the
  // divisions that rely on blockAlign.
  if (!CheckFormat(format, error)) return false;
  if (!haveData) {
    error = "truncated file: no data chunk";
    return false;
  }
  if (out.dataSize == 0) {
    error = "the data chunk holds no samples";
    return false;
  }
  if (format.tag == kFormatImaAdpcm) {
    // Without a sample count, every sample the blocks hold.
    const size_t blocks = out.dataSize / format.blockAlign, rest = out.dataSize % format.blockAlign;
    // With 512-byte blocks, 1200 bytes are 2 blocks and a rest of 176: 2 * 1017 + 1 + 172 * 2 =
    // 2379 samples. A rest under 4 bytes lacks a whole block header and adds none.
    out.frames =
        sampleCount ? *sampleCount : blocks * format.samplesPerBlock + (rest >= 4 ? 1 + (rest - 4) * 2 : 0);
    return true;
  }
  if (out.dataSize % format.blockAlign != 0) {
    error = "truncated file: the data chunk ends inside a sample frame";
    return false;
  }
  // One frame holds a sample for each channel: 8000 bytes of 16-bit stereo are 2000 frames.
  out.frames = out.dataSize / format.blockAlign;
  return true;
}

WavInfo InfoOf(const Layout& layout) {
  return {layout.format.sampleRate, layout.format.channels, layout.frames};
}

}  // namespace

bool DecodeWav(std::span<const uint8_t> bytes, WavSound& out, std::string& error) {
  Layout layout;
  // Needs no bounds check of its own, since WalkChunks asks only for ranges within the size it was
  // given.
  auto read = [bytes](size_t offset, size_t n, uint8_t* to) {
    std::copy_n(bytes.data() + offset, n, to);
    return true;
  };
  if (!WalkChunks(bytes.size(), read, layout, error)) return false;
  const Format& format = layout.format;
  std::span<const uint8_t> data = bytes.subspan(layout.dataOffset, layout.dataSize);
  out.sampleRate = format.sampleRate;
  out.channels = format.channels;
  // DecodeImaAdpcm appends, so samples from an earlier use of `out` must go first.
  out.samples.clear();
  if (format.tag == kFormatImaAdpcm)
    return DecodeImaAdpcm(data, format.blockAlign, layout.frames, out.samples, error);
  Widen(data, format.bits, out.samples);
  return true;
}

bool ReadWavInfo(const std::string& path, WavInfo& out, std::string& error) {
  std::ifstream in;
  size_t size = 0;
  std::string why;
  if (!OpenRegularFile(path, kMaxWavBytes, in, size, why)) {
    error = path + ": cannot open the sound file: " + why;
    return false;
  }
  // The headers are in the first bytes of every file the game writes: read
  // them in one call, and seek only for a chunk found further on.
  uint8_t head[4096];
  in.read(reinterpret_cast<char*>(head), static_cast<std::streamsize>(std::min(size, sizeof head)));
  // What was really read, which may be less than asked for; the lambda below relies on this count.
  const size_t held = static_cast<size_t>(in.gcount());
  auto read = [&](size_t offset, size_t n, uint8_t* to) {
    // Testing the offset first keeps held - offset from wrapping below zero.
    if (offset <= held && n <= held - offset) {
      std::copy_n(head + offset, n, to);
      return true;
    }
    // An earlier short read leaves the stream failed, and seekg would then do nothing.
    in.clear();
    in.seekg(static_cast<std::streamoff>(offset));
    in.read(reinterpret_cast<char*>(to), static_cast<std::streamsize>(n));
    return static_cast<size_t>(in.gcount()) == n;
  };
  Layout layout;
  if (!WalkChunks(size, read, layout, why)) {
    error = path + ": " + why;
    return false;
  }
  // Reached only when all header checks passed, so a failure leaves the caller's `out` untouched.
  out = InfoOf(layout);
  return true;
}

bool ReadWavFile(const std::string& path, WavSound& out, std::string& error) {
  std::string bytes, why;
  if (!ReadWholeFile(path, kMaxWavBytes, bytes, why)) {
    error = path + ": cannot open the sound file: " + why;
    return false;
  }
  auto data = reinterpret_cast<const uint8_t*>(bytes.data());
  // The span only points into `bytes`, which must live until the decoding is done; the samples in
  // `out` are a copy.
  if (!DecodeWav({data, bytes.size()}, out, why)) {
    error = path + ": " + why;
    return false;
  }
  return true;
}

}  // namespace gh
