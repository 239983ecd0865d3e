/*
 * Turns float samples into a 16-bit mono WAV file on disk. write_wav_file runs the whole path:
 * to_pcm16 quantises, encode_wav builds header and data in memory, and the bytes go to a temporary
 * file that is renamed over the target. The put helpers only append, so the order of calls in
 * encode_wav is the file's layout.
 */
#include "synth/wav_file.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>

namespace gh::synth {

namespace {

// Appends exactly four characters and no terminator, which is why "fmt " carries a trailing space.
void put_text(std::vector<unsigned char>& out, const char* text) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(text[i]));
}

// RIFF is little-endian whatever the machine is.
void put_u32(std::vector<unsigned char>& out, std::uint32_t value) {
  // Low byte first: 0x01020304 goes out as 04 03 02 01.
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<unsigned char>(value >> shift));
}

void put_u16(std::vector<unsigned char>& out, std::uint16_t value) {
  out.push_back(static_cast<unsigned char>(value));
  out.push_back(static_cast<unsigned char>(value >> 8));
}

}  // namespace

std::vector<std::int16_t> to_pcm16(const Samples& samples) {
  std::vector<std::int16_t> pcm(samples.size());
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const float clamped = std::clamp(samples[i], -1.0f, 1.0f);
    // Full scale maps to 32767 both ways, so +1.0 still fits; 0.5 scales to 16383.5 and rounds to
    // 16384.
    pcm[i] = static_cast<std::int16_t>(std::lround(clamped * 32767.0f));
  }
  return pcm;
}

std::vector<unsigned char> encode_wav(std::span<const std::int16_t> pcm, int sample_rate) {
  constexpr std::uint16_t kChannels = 1;
  constexpr std::uint16_t kBitsPerSample = 16;
  constexpr std::uint16_t kBlockAlign = kChannels * kBitsPerSample / 8;
  const auto data_bytes = static_cast<std::uint32_t>(pcm.size() * kBlockAlign);

  std::vector<unsigned char> out;
  out.reserve(44 + data_bytes);
  put_text(out, "RIFF");
  // The RIFF size omits its own tag and size field, 8 of the 44 header bytes: 100 samples make 200
  // data bytes, 236 here and a 244-byte file.
  put_u32(out, 36 + data_bytes);
  put_text(out, "WAVE");
  put_text(out, "fmt ");
  put_u32(out, 16);
  put_u16(out, 1);  // integer PCM
  put_u16(out, kChannels);
  put_u32(out, static_cast<std::uint32_t>(sample_rate));
  put_u32(out, static_cast<std::uint32_t>(sample_rate) * kBlockAlign);
  put_u16(out, kBlockAlign);
  put_u16(out, kBitsPerSample);
  put_text(out, "data");
  put_u32(out, data_bytes);
  // The cast keeps the two's-complement bits, so -2 becomes 0xFFFE.
  for (const std::int16_t value : pcm) put_u16(out, static_cast<std::uint16_t>(value));
  return out;
}

void write_wav_file(const std::filesystem::path& path, const Samples& samples, int sample_rate) {
  const std::vector<unsigned char> bytes = encode_wav(to_pcm16(samples), sample_rate);
  std::error_code error;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), error);
  if (error) {
    throw std::runtime_error("cannot create folder " + path.parent_path().string() + ": " + error.message());
  }
  std::filesystem::path temporary = path;
  // The test and release builds may render at the same time: each writes its
  // own partial file and the last rename wins (both hold the same bytes).
  temporary += ".partial-" + std::to_string(::getpid());
  {
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    if (!file) throw std::runtime_error("cannot open " + temporary.string() + " for writing");
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes buffered bytes, so a full disk may only show up here; the stream is tested
    // afterwards for that reason.
    file.close();
    if (!file) {
      std::filesystem::remove(temporary, error);
      throw std::runtime_error("failed while writing " + temporary.string());
    }
  }
  std::filesystem::rename(temporary, path, error);
  if (error) {
    std::filesystem::remove(temporary, error);
    throw std::runtime_error("cannot replace " + path.string() + ": " + error.message());
  }
}

}  // namespace gh::synth
