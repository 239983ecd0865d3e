#pragma once
// Small sound files and worlds for the audio tests, made in a temporary assets
// folder so the tests never depend on the game's own sounds.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/world.h"

namespace gh::test {

// A fresh folder under the system's temp folder, removed with its contents.
class TempFolder {
 public:
  explicit TempFolder(const char* prefix);
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// The bytes of a PCM WAV file; 8-bit samples are given as int16 and narrowed.
std::vector<uint8_t> WavBytes(int sampleRate, int channels, int bits, const std::vector<int16_t>& samples);
void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);
// A mono sine wave of the given peak (0..1 of full scale).
std::vector<int16_t> Tone(float seconds, int sampleRate, float peak, float hertz = 440);

// A temporary assets folder with sounds/tone.wav (a looping 0.5 s sine at half
// scale), sounds/blip.wav (0.1 s) and scenes/Empty.json; set as the asset root
// while it lives.
class TestAssets {
 public:
  TestAssets();
  ~TestAssets();
  const std::string& root() const { return folder_.path(); }
  void Write(const std::string& relative, const std::vector<uint8_t>& bytes) const;

 private:
  TempFolder folder_;
  std::string previousRoot_;
};

// Collects warnings while it lives.
class WarningCapture {
 public:
  WarningCapture();
  ~WarningCapture();
  const std::vector<std::string>& lines() const { return lines_; }

 private:
  std::vector<std::string> lines_;
};

// Runs headless frames (1/60 s) until `seconds` of real time have passed.
void RunFor(World& world, double seconds);

// Waits on the wall clock (OpenAL mixes in real time) until `done` holds or
// `timeoutSeconds` passed; returns whether it held.
bool WaitUntil(const std::function<bool()>& done, double timeoutSeconds = 3);

}  // namespace gh::test
