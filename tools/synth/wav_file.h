#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "synth/samples.h"

namespace gh::synth {

// Rounds to 16-bit PCM. Values outside [-1, 1] are clamped, never wrapped.
std::vector<std::int16_t> to_pcm16(const Samples& samples);

// A complete RIFF/WAVE file: 16-bit PCM, mono.
std::vector<unsigned char> encode_wav(std::span<const std::int16_t> pcm, int sample_rate);

// Writes through a temporary file beside the target and renames it into place,
// so a failed write never leaves a half-written asset behind. Throws
// std::runtime_error naming the path on failure.
void write_wav_file(const std::filesystem::path& path, const Samples& samples, int sample_rate);

}  // namespace gh::synth
