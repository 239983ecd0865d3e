/*
 * Builds what the audio tests run on: WAV files synthesised in memory, a throwaway asset folder to
 * hold them, a log capture and two ways to wait. Tone makes samples, WavBytes wraps them in a
 * header and WriteFile stores them; TestAssets chains the three and then points the asset root at
 * its folder. The asset root and the log sink are global, so TestAssets and WarningCapture change
 * them on construction and reset them on destruction. RunFor advances game time by frames, whereas
 * WaitUntil sleeps on the wall clock.
 */
#include "audio_test_support.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>

#include "platform/core/assets.h"
#include "platform/text/log.h"

namespace gh::test {

namespace fs = std::filesystem;

TempFolder::TempFolder(const char* prefix) {
  std::string pattern = (fs::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
  // mkdtemp overwrites the six X's in place, so the real path is in pattern only after this call.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temp folder at " + pattern);
  path_ = pattern;
}

TempFolder::~TempFolder() {
  // The error_code overload keeps a failed removal from throwing out of a destructor.
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

namespace {
// WAV numbers are little-endian: 0x1234 goes out as 34 12.
void Put16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}
// Byte by byte: GCC 12 misreads an insert of the four as an overflow.
void PutId(std::vector<uint8_t>& out, const char* id) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(id[i]));
}
}  // namespace

std::vector<uint8_t> WavBytes(int sampleRate, int channels, int bits, const std::vector<int16_t>& samples) {
  const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * bits / 8);
  std::vector<uint8_t> out;
  PutId(out, "RIFF");
  Put32(out, 36 + dataBytes);
  PutId(out, "WAVE");
  PutId(out, "fmt ");
  Put32(out, 16);
  Put16(out, 1);
  Put16(out, channels);
  Put32(out, sampleRate);
  Put32(out, sampleRate * channels * bits / 8);
  Put16(out, channels * bits / 8);
  Put16(out, bits);
  PutId(out, "data");
  Put32(out, dataBytes);
  for (int16_t s : samples) {
    // 8-bit WAV samples are unsigned with silence at 128: -32768 becomes 0, 0 becomes 128 and
    // 32767 becomes 255.
    if (bits == 8)
      out.push_back(static_cast<uint8_t>((s >> 8) + 128));
    else
      Put16(out, static_cast<uint16_t>(s));
  }
  return out;
}

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

std::vector<int16_t> Tone(float seconds, int sampleRate, float peak, float hertz) {
  // At 440 Hz, 0.5 s holds exactly 220 cycles, so the tone loops without a jump.
  std::vector<int16_t> samples(static_cast<size_t>(seconds * sampleRate));
  for (size_t i = 0; i < samples.size(); ++i)
    samples[i] =
        static_cast<int16_t>(std::lround(peak * 32767 * std::sin(2 * M_PI * hertz * i / sampleRate)));
  return samples;
}

TestAssets::TestAssets() : folder_("gravehill-audio"), previousRoot_(AssetRoot()) {
  Write("sounds/tone.wav", WavBytes(22050, 1, 16, Tone(0.5f, 22050, 0.5f)));
  Write("sounds/blip.wav", WavBytes(22050, 1, 16, Tone(0.1f, 22050, 0.5f)));
  std::string empty = R"({"objects": []})";
  Write("scenes/Empty.json", std::vector<uint8_t>(empty.begin(), empty.end()));
  SetAssetRoot(root());
}

// Runs before folder_ is destroyed, so the asset root never points at a deleted folder.
TestAssets::~TestAssets() { SetAssetRoot(previousRoot_); }

void TestAssets::Write(const std::string& relative, const std::vector<uint8_t>& bytes) const {
  WriteFile(root() + "/" + relative, bytes);
}

// The sink holds this object's address, so the destructor must clear it. It clears to no sink, not
// to an earlier one, so captures don't nest.
WarningCapture::WarningCapture() {
  SetLogSink([this](std::string_view line) {
    if (line.starts_with("warning: ")) lines_.emplace_back(line);
  });
}

WarningCapture::~WarningCapture() { SetLogSink({}); }

void RunFor(World& world, double seconds) {
  // The small slack absorbs rounding in the summed frame times; 0.6 s should take 36 frames, not a
  // 37th.
  const double end = world.time().realTime + seconds - 1e-9;
  while (world.time().realTime < end) world.Frame(1.0f / 60.0f);
}

bool WaitUntil(const std::function<bool()>& done, double timeoutSeconds) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
  // The condition is tested before the deadline, so it gets at least one try even with a timeout
  // of 0.
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

}  // namespace gh::test
