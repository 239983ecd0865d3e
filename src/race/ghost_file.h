#pragma once
// A map's best run as a small binary file: the car's pose at a fixed rate
// from the start of the race. Little-endian throughout:
//   "GHST", u16 version (1), u16 poses per second, u8 wheel set, 3 zero
//   bytes, i32 best distance, u32 pose count, then per pose f32 x, f32 y,
//   i16 rotation in hundredths of a degree, and last a CRC-32 of all before.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace gh {

struct GhostPose {
  float x = 0, y = 0;
  float rotation = 0;  // degrees, -180..180
};

struct GhostRun {
  int32_t distance = 0;  // the furthest x reached, whole units
  int32_t posesPerSecond = 20;
  int32_t wheelSet = 1;
  std::vector<GhostPose> poses;
};

// At most an hour of poses: anything longer is not a file we wrote.
constexpr uint32_t kMaxGhostPoses = 20 * 3600;

std::string EncodeGhost(const GhostRun& run);
// Nothing, with what is wrong in `error`, when the bytes are not a whole,
// undamaged ghost of this version.
std::optional<GhostRun> DecodeGhost(const std::string& bytes, std::string& error);

// "<data folder>/ghosts/<scene>.ghost".
std::string GhostFolderIn(const std::string& dataDir);
std::string GhostPathIn(const std::string& dataDir, const std::string& sceneName);
bool WriteGhostFile(const std::string& path, const GhostRun& run, std::string& error);
// Nothing when absent (error stays empty) or damaged (error says why).
std::optional<GhostRun> ReadGhostFile(const std::string& path, std::string& error);

}  // namespace gh
