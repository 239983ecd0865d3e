/*
 * Turns a recorded run into bytes and back, and keeps those bytes in one file per scene. Writing
 * encodes the whole run in memory, then hands it to the atomic file writer. Reading loads the
 * whole file and decodes it, and a run comes back only if every check passes. Encoder and decoder
 * must agree on field order and widths, which the two size constants also count.
 */
#include "race/ghost_file.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/store/atomic_file.h"
#include "platform/store/byte_pack.h"

namespace gh {

namespace {
constexpr char kMagic[4] = {'G', 'H', 'S', 'T'};
constexpr uint16_t kVersion = 1;
constexpr size_t kHeaderBytes = 4 + 2 + 2 + 4 + 4 + 4;
constexpr size_t kPoseBytes = 4 + 4 + 2;

// Wrapping first keeps the result within 16 bits: 270 degrees becomes -90 and is stored as -9000.
// A rotation that is NaN or infinite comes out of fmin as 18000, so it is stored as 180 degrees.
int16_t Hundredths(float degrees) {
  float wrapped = std::remainder(degrees, 360.0f);  // -180..180
  return static_cast<int16_t>(std::lround(std::fmax(-18000.0f, std::fmin(18000.0f, wrapped * 100))));
}
}  // namespace

std::string EncodeGhost(const GhostRun& run) {
  std::string out;
  out.reserve(kHeaderBytes + run.poses.size() * kPoseBytes + 4);
  out.append(kMagic, 4);
  PutLittle(out, kVersion, 2);
  PutLittle(out, static_cast<uint32_t>(run.posesPerSecond), 2);
  PutLittle(out, static_cast<uint32_t>(run.wheelSet), 1);
  PutLittle(out, 0, 3);
  PutLittle(out, static_cast<uint32_t>(run.distance), 4);
  PutLittle(out, static_cast<uint32_t>(run.poses.size()), 4);
  for (const GhostPose& p : run.poses) {
    PutFloat(out, p.x);
    PutFloat(out, p.y);
    PutLittle(out, static_cast<uint16_t>(Hundredths(p.rotation)), 2);
  }
  // The sum is computed before its own four bytes are appended, so it covers everything ahead of
  // them.
  PutLittle(out, Crc32(out), 4);
  return out;
}

std::optional<GhostRun> DecodeGhost(const std::string& bytes, std::string& error) {
  // At least 24 bytes are required, so the header reads below stay inside the data.
  if (bytes.size() < kHeaderBytes + 4 || std::memcmp(bytes.data(), kMagic, 4) != 0) {
    error = "not a ghost file";
    return std::nullopt;
  }
  ByteReader r{bytes, 4};
  if (r.Little(2) != kVersion) {
    error = "written by another version of the game";
    return std::nullopt;
  }
  GhostRun run;
  run.posesPerSecond = static_cast<int32_t>(r.Little(2));
  run.wheelSet = static_cast<int32_t>(r.Little(1));
  r.Little(3);
  run.distance = static_cast<int32_t>(r.Little(4));
  const uint32_t count = r.Little(4);
  if (count > kMaxGhostPoses || run.posesPerSecond < 1 || run.posesPerSecond > 120) {
    error = "its header is damaged";
    return std::nullopt;
  }
  // Checked before the poses are allocated, so a damaged count cannot ask for more than the file
  // holds. For 1200 poses the size must be 20 + 12000 + 4 = 12024.
  if (bytes.size() != kHeaderBytes + count * kPoseBytes + 4) {
    error = "it holds " + std::to_string(bytes.size()) + " bytes where " + std::to_string(count) +
            " poses take " + std::to_string(kHeaderBytes + count * kPoseBytes + 4) + " (cut short?)";
    return std::nullopt;
  }
  // A second reader takes the sum from the end, leaving the first at the first pose.
  ByteReader crc{bytes, bytes.size() - 4};
  if (crc.Little(4) != Crc32(std::string_view(bytes).substr(0, bytes.size() - 4))) {
    error = "its check sum does not match";
    return std::nullopt;
  }
  run.poses.resize(count);
  for (GhostPose& p : run.poses) {
    p.x = r.Float();
    p.y = r.Float();
    // The cast to 16 bits restores the sign: 56536 becomes -9000, which is -90 degrees.
    p.rotation = static_cast<int16_t>(r.Little(2)) / 100.0f;
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
      error = "it holds a pose that is not a number";
      return std::nullopt;
    }
  }
  return run;
}

std::string GhostFolderIn(const std::string& dataDir) {
  return (std::filesystem::path(dataDir) / "ghosts").string();
}

std::string GhostPathIn(const std::string& dataDir, const std::string& sceneName) {
  return (std::filesystem::path(GhostFolderIn(dataDir)) / (sceneName + ".ghost")).string();
}

bool WriteGhostFile(const std::string& path, const GhostRun& run, std::string& error) {
  return WriteFileAtomically(path, EncodeGhost(run), error);
}

std::optional<GhostRun> ReadGhostFile(const std::string& path, std::string& error) {
  error.clear();
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened counts as absent, so the error stays empty.
  if (!in) return std::nullopt;
  std::stringstream bytes;
  bytes << in.rdbuf();
  return DecodeGhost(bytes.str(), error);
}

}  // namespace gh
