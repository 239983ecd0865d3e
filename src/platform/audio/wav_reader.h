#pragma once
// A small reader for the game's sound files: RIFF WAVE with 8- or 16-bit PCM
// samples, mono or stereo, or mono IMA ADPCM (the browser build's music), at
// any sample rate. Anything else (float samples, other compressed formats,
// stereo ADPCM, 24-bit, surround) is refused with a reason, so a sound
// exported with the wrong settings is caught when it loads, not by ear.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace gh {

struct WavSound {
  int sampleRate = 0;
  int channels = 0;              // 1 or 2
  std::vector<int16_t> samples;  // interleaved, 8-bit input widened to 16 bits

  size_t frames() const { return channels ? samples.size() / channels : 0; }
};

// What a sound file's headers tell without reading its samples.
struct WavInfo {
  int sampleRate = 0;
  int channels = 0;
  size_t frames = 0;
};

// Decodes a whole file's bytes. On failure returns false and says why in `error`
// (for example "truncated file: the data chunk needs 8000 bytes, 1200 are left").
bool DecodeWav(std::span<const uint8_t> bytes, WavSound& out, std::string& error);

// Reads and decodes a file; never throws. `error` names the file and what went
// wrong with it ("x.wav: cannot open the sound file: it is a directory").
bool ReadWavFile(const std::string& path, WavSound& out, std::string& error);

// Reads and checks only a file's headers: its format and length. The same
// faults of the headers are refused as by ReadWavFile, with the same messages.
bool ReadWavInfo(const std::string& path, WavInfo& out, std::string& error);

}  // namespace gh
