#include "race/ghost_file.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/store/atomic_file.h"

namespace gh {

namespace {
constexpr char kMagic[4] = {'G', 'H', 'S', 'T'};
constexpr uint16_t kVersion = 1;
constexpr size_t kHeaderBytes = 4 + 2 + 2 + 4 + 4 + 4;
constexpr size_t kPoseBytes = 4 + 4 + 2;

uint32_t Crc32(const char* data, size_t n) {
  uint32_t crc = 0xFFFFFFFFu;
  for (size_t i = 0; i < n; ++i) {
    crc ^= static_cast<uint8_t>(data[i]);
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

void PutU(std::string& out, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void PutF(std::string& out, float f) {
  uint32_t bits;
  std::memcpy(&bits, &f, 4);
  PutU(out, bits, 4);
}

struct Reader {
  const std::string& bytes;
  size_t at = 0;
  uint32_t U(int n) {
    uint32_t v = 0;
    for (int i = 0; i < n; ++i) v |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + i])) << (8 * i);
    at += n;
    return v;
  }
  float F() {
    uint32_t bits = U(4);
    float f;
    std::memcpy(&f, &bits, 4);
    return f;
  }
};

int16_t Hundredths(float degrees) {
  float wrapped = std::remainder(degrees, 360.0f);  // -180..180
  return static_cast<int16_t>(std::lround(std::fmax(-18000.0f, std::fmin(18000.0f, wrapped * 100))));
}
}  // namespace

std::string EncodeGhost(const GhostRun& run) {
  std::string out;
  out.reserve(kHeaderBytes + run.poses.size() * kPoseBytes + 4);
  out.append(kMagic, 4);
  PutU(out, kVersion, 2);
  PutU(out, static_cast<uint32_t>(run.posesPerSecond), 2);
  PutU(out, static_cast<uint32_t>(run.wheelSet), 1);
  PutU(out, 0, 3);
  PutU(out, static_cast<uint32_t>(run.distance), 4);
  PutU(out, static_cast<uint32_t>(run.poses.size()), 4);
  for (const GhostPose& p : run.poses) {
    PutF(out, p.x);
    PutF(out, p.y);
    PutU(out, static_cast<uint16_t>(Hundredths(p.rotation)), 2);
  }
  PutU(out, Crc32(out.data(), out.size()), 4);
  return out;
}

std::optional<GhostRun> DecodeGhost(const std::string& bytes, std::string& error) {
  if (bytes.size() < kHeaderBytes + 4 || std::memcmp(bytes.data(), kMagic, 4) != 0) {
    error = "not a ghost file";
    return std::nullopt;
  }
  Reader r{bytes, 4};
  if (r.U(2) != kVersion) {
    error = "written by another version of the game";
    return std::nullopt;
  }
  GhostRun run;
  run.posesPerSecond = static_cast<int32_t>(r.U(2));
  run.wheelSet = static_cast<int32_t>(r.U(1));
  r.U(3);
  run.distance = static_cast<int32_t>(r.U(4));
  const uint32_t count = r.U(4);
  if (count > kMaxGhostPoses || run.posesPerSecond < 1 || run.posesPerSecond > 120) {
    error = "its header is damaged";
    return std::nullopt;
  }
  if (bytes.size() != kHeaderBytes + count * kPoseBytes + 4) {
    error = "it holds " + std::to_string(bytes.size()) + " bytes where " + std::to_string(count) +
            " poses take " + std::to_string(kHeaderBytes + count * kPoseBytes + 4) + " (cut short?)";
    return std::nullopt;
  }
  Reader crc{bytes, bytes.size() - 4};
  if (crc.U(4) != Crc32(bytes.data(), bytes.size() - 4)) {
    error = "its check sum does not match";
    return std::nullopt;
  }
  run.poses.resize(count);
  for (GhostPose& p : run.poses) {
    p.x = r.F();
    p.y = r.F();
    p.rotation = static_cast<int16_t>(r.U(2)) / 100.0f;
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
  if (!in) return std::nullopt;
  std::stringstream bytes;
  bytes << in.rdbuf();
  return DecodeGhost(bytes.str(), error);
}

}  // namespace gh
