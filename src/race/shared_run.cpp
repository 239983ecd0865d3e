/*
 * Turns a best run and the road it was driven on into compact bytes, and reads such bytes back
 * from a file or a link. The encoder writes a mark, a version, the road, the run's numbers, the
 * poses as differences and a check sum last. The decoder reads the same order back and refuses the
 * whole run at the first thing that does not fit, with the reason in `error`. Files and links
 * share this one decoder, and a change of layout has to be made on both sides.
 */
#include "race/shared_run.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "garage/catalogue.h"
#include "platform/core/file_read.h"
#include "platform/store/byte_pack.h"
#include "platform/text/base64url.h"
#include "race/endless_road.h"

namespace gh {

namespace {
constexpr char kMagic[4] = {'G', 'H', 'R', 'N'};
// The decoder takes this number and no other, so a changed layout needs a new one.
constexpr uint16_t kVersion = 1;
constexpr const char* kEndlessPrefix = "Endless_";
// Poses farther out than this from the start are not a drive on any road.
constexpr int64_t kMaxCentimetres = 100'000'000;  // a thousand kilometres
// Five bytes of seven bits hold 35, enough for any 32-bit value.
constexpr int kMaxVarintBytes = 5;
constexpr const char* kLinkMark = "#run=";

// The cast matters: a byte above 127 may be a negative char, which isalnum does not accept.
bool IsRoadName(const std::string& name) {
  if (name.empty() || name.size() > kMaxRoadNameLength) return false;
  for (char c : name)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
  return true;
}

// Limits the value while it is still a double, because converting one too large for int32_t is
// undefined. A NaN comes out as the upper limit, since fmin passes over it.
int32_t Centimetres(float metres) {
  const double cm = std::round(static_cast<double>(metres) * 100.0);
  return static_cast<int32_t>(std::fmax(-kMaxCentimetres, std::fmin(kMaxCentimetres, cm)));
}

// Brings the angle to -180..180 first, so the result lies within 1800 either way and fits the two
// bytes the first pose gives it: 270 degrees becomes -900.
int32_t Tenths(float degrees) {
  return static_cast<int32_t>(std::lround(std::remainder(degrees, 360.0f) * 10.0f));
}

// The short way round from one rotation to the next, in tenths of a degree.
int32_t TurnTenths(int32_t from, int32_t to) {
  // The remainder keeps the sign of the difference, hence a correction for each side: from 1750 to
  // -1750 is -3500, which becomes 100, ten degrees across the half turn.
  int32_t turn = (to - from) % 3600;
  if (turn > 1800) turn -= 3600;
  if (turn < -1800) turn += 3600;
  return turn;
}

// Folds the sign into the lowest bit so that small steps either way stay short: 0, -1, 1 become 0,
// 1, 2, and -64 to 63 fit one byte. Seven bits go out at a time, lowest first, with the top bit
// set while more follow: 300 becomes 600 and is written as 0xD8 0x04.
void PutVarint(std::string& out, int32_t v) {
  uint32_t zigzag = (static_cast<uint32_t>(v) << 1) ^ static_cast<uint32_t>(v >> 31);
  while (zigzag >= 0x80) {
    out.push_back(static_cast<char>((zigzag & 0x7F) | 0x80));
    zigzag >>= 7;
  }
  out.push_back(static_cast<char>(zigzag));
}

// Undoes PutVarint. It returns false and leaves `v` alone when the bytes run out, when a fifth
// byte still asks for more, or when the value needs over 32 bits.
bool ReadVarint(ByteReader& r, int64_t& v) {
  uint64_t zigzag = 0;
  for (int i = 0; i < kMaxVarintBytes; ++i) {
    if (!r.Has(1)) return false;
    const uint32_t b = r.Little(1);
    zigzag |= static_cast<uint64_t>(b & 0x7F) << (7 * i);
    if (!(b & 0x80)) {
      if (zigzag > std::numeric_limits<uint32_t>::max()) return false;
      // The lowest bit picks between all zeros and all ones to flip the rest with: 3 gives 1
      // flipped, which is -2.
      v = static_cast<int64_t>(zigzag >> 1) ^ -static_cast<int64_t>(zigzag & 1);
      return true;
    }
  }
  return false;
}

// Moves the value's own sign bit to the top and back down so that it fills the upper bits: 0xFFFF
// in two bytes becomes -1. `bytes` must be 1 to 4.
int32_t Signed(uint32_t v, int bytes) {
  const int shift = 32 - 8 * bytes;
  return static_cast<int32_t>(v << shift) >> shift;
}
}  // namespace

std::string SharedRoad::SceneName() const { return kind == Kind::Map ? map : EndlessSceneName(level); }

// Call it before the race's scene loads, as the endless road's streamer reads the choice when it
// is created. A seed of 0 stands for the theme's own road. For a map the choice is left as it was.
std::string SharedRoad::ChooseForRace() const {
  if (kind == Kind::Endless) {
    // The theme's own road, today's road (whose record is today's), or a
    // road of its own, such as another day's, which keeps no record.
    const int32_t today = TodayUtc();
    const int32_t date = level == DailyLevel(today) && seed == DailySeed(today) ? today : 0;
    EndlessRoadChoice::Current() = {level, seed == EndlessSeed(level) ? 0u : seed, date};
  }
  return SceneName();
}

// Compares only what the kind uses, so a seed left in a map's road makes no difference.
bool SharedRoad::operator==(const SharedRoad& other) const {
  if (kind != other.kind) return false;
  return kind == Kind::Map ? map == other.map : level == other.level && seed == other.seed;
}

std::optional<SharedRoad> RoadOfScene(const std::string& sceneName, uint32_t seed) {
  if (!IsRoadName(sceneName)) return std::nullopt;
  SharedRoad road;
  const size_t prefix = std::strlen(kEndlessPrefix);
  if (sceneName.compare(0, prefix, kEndlessPrefix) != 0) {
    if (MapIndexOfScene(sceneName) < 0) return std::nullopt;
    road.map = sceneName;
    return road;
  }
  const std::string digits = sceneName.substr(prefix);
  // Exactly two digits pass: "Endless_04" is level 4, while "Endless_4" and "Endless_Daily" name
  // no road here. It also means stoi below cannot throw.
  if (digits.size() != 2 || !std::isdigit(static_cast<unsigned char>(digits[0])) ||
      !std::isdigit(static_cast<unsigned char>(digits[1])))
    return std::nullopt;
  road.kind = SharedRoad::Kind::Endless;
  road.level = std::stoi(digits);
  road.seed = seed;
  if (road.level < 1 || road.level > kEndlessLevels) return std::nullopt;
  return road;
}

// Expects at least one pose: a run without any can be written, but the decoder refuses it.
std::string EncodeSharedRun(const SharedRun& shared) {
  const SharedRoad& road = shared.road;
  const GhostRun& run = shared.run;
  std::string out;
  out.reserve(32 + run.poses.size() * 5);
  out.append(kMagic, 4);
  PutLittle(out, kVersion, 2);
  PutLittle(out, static_cast<uint32_t>(road.kind), 1);
  if (road.kind == SharedRoad::Kind::Map) {
    PutLittle(out, static_cast<uint32_t>(road.map.size()), 1);
    out.append(road.map);
  } else {
    PutLittle(out, static_cast<uint32_t>(road.level), 1);
    PutLittle(out, road.seed, 4);
  }
  PutLittle(out, static_cast<uint32_t>(run.posesPerSecond), 1);
  PutLittle(out, static_cast<uint32_t>(run.wheelSet), 1);
  PutLittle(out, static_cast<uint32_t>(run.distance), 4);
  PutLittle(out, static_cast<uint32_t>(run.poses.size()), 4);
  int32_t x = 0, y = 0, turn = 0;
  for (size_t i = 0; i < run.poses.size(); ++i) {
    const GhostPose& p = run.poses[i];
    // Differences are taken between rounded values, so rounding errors do not add up along the
    // run: x of 0.004, 0.008 and 0.012 becomes 0, 0 and 1, and the steps still sum to 1. The limit
    // in Centimetres also keeps each difference within int32_t.
    const int32_t nx = Centimetres(p.x), ny = Centimetres(p.y), nturn = Tenths(p.rotation);
    if (i == 0) {
      PutLittle(out, static_cast<uint32_t>(nx), 4);
      PutLittle(out, static_cast<uint32_t>(ny), 4);
      PutLittle(out, static_cast<uint32_t>(nturn), 2);
    } else {
      PutVarint(out, nx - x);
      PutVarint(out, ny - y);
      PutVarint(out, TurnTenths(turn, nturn));
    }
    x = nx, y = ny, turn = nturn;
  }
  // Must stay the last thing written, as the sum covers all the bytes before it.
  PutLittle(out, Crc32(out), 4);
  return out;
}

// `error` is set only when the run is refused. The version is looked at before the check sum, so a
// run of another version is named as such and not as damaged.
std::optional<SharedRun> DecodeSharedRun(const std::string& bytes, std::string& error) {
  auto refuse = [&error](std::string why) {
    error = std::move(why);
    return std::nullopt;
  };
  if (bytes.size() > kMaxSharedRunBytes)
    return refuse("it is " + std::to_string(bytes.size()) + " bytes, more than a shared run can be (" +
                  std::to_string(kMaxSharedRunBytes) + ")");
  if (bytes.size() >= 4 && bytes.compare(0, 4, "GHST") == 0)
    return refuse(
        "it is a ghost from the game's data folder, which names no road (the results panel's "
        "share button saves a run to pass on)");
  if (bytes.size() < 4 || std::memcmp(bytes.data(), kMagic, 4) != 0) return refuse("it is not a shared run");
  ByteReader r{bytes, 4};
  const char* cut = "it is cut short";
  if (!r.Has(2 + 4)) return refuse(cut);
  if (const uint32_t version = r.Little(2); version != kVersion)
    return refuse("it is of version " + std::to_string(version) + ", and this game reads version " +
                  std::to_string(kVersion));
  // The check sum first: a damaged file is named damaged, whichever byte it hit.
  if (bytes.size() < 4 + 2 + 4) return refuse(cut);
  ByteReader sum{bytes, bytes.size() - 4};
  const std::string_view body = std::string_view(bytes).substr(0, bytes.size() - 4);
  if (sum.Little(4) != Crc32(body))
    return refuse("it is damaged or cut short (its check sum does not match)");
  // From here the reader ends before the check sum, so those four bytes can neither pass for pose
  // data nor count as left over. Its position stays just after the version.
  r.bytes = body;

  SharedRun shared;
  SharedRoad& road = shared.road;
  const uint32_t kind = r.Little(1);
  if (kind == static_cast<uint32_t>(SharedRoad::Kind::Map)) {
    const uint32_t length = r.Little(1);
    // The length comes from the data, so it is held against what is left before the name is taken.
    if (!r.Has(length)) return refuse(cut);
    road.map.assign(body.substr(r.at, length));
    r.at += length;
    // One of the thirty maps: any other scene (the garage, an endless road
    // given as a map) is no road a run of this game was driven on.
    if (!IsRoadName(road.map) || MapIndexOfScene(road.map) < 0) return refuse("it names no map of this game");
  } else if (kind == static_cast<uint32_t>(SharedRoad::Kind::Endless)) {
    if (!r.Has(1 + 4)) return refuse(cut);
    road.kind = SharedRoad::Kind::Endless;
    road.level = static_cast<int32_t>(r.Little(1));
    road.seed = r.Little(4);
    if (road.level < 1 || road.level > kEndlessLevels)
      return refuse("it names endless road " + std::to_string(road.level) + ", not one of 1 to " +
                    std::to_string(kEndlessLevels));
  } else {
    return refuse("it names a kind of road this game does not know (" + std::to_string(kind) + ")");
  }

  GhostRun& run = shared.run;
  if (!r.Has(1 + 1 + 4 + 4)) return refuse(cut);
  run.posesPerSecond = static_cast<int32_t>(r.Little(1));
  run.wheelSet = static_cast<int32_t>(r.Little(1));
  run.distance = static_cast<int32_t>(r.Little(4));
  const uint32_t count = r.Little(4);
  if (run.posesPerSecond < 1 || run.posesPerSecond > 120)
    return refuse("it holds " + std::to_string(run.posesPerSecond) + " poses a second, not 1 to 120");
  if (count < 1 || count > kMaxGhostPoses)
    return refuse("it holds " + std::to_string(count) + " poses, not 1 to " + std::to_string(kMaxGhostPoses));
  // Every pose after the first takes three bytes at least.
  if (!r.Has(4 + 4 + 2 + 3 * (static_cast<size_t>(count) - 1))) return refuse(cut);
  int64_t x = Signed(r.Little(4), 4), y = Signed(r.Little(4), 4), turn = Signed(r.Little(2), 2);
  run.poses.reserve(count);
  for (uint32_t i = 0; i < count; ++i) {
    if (i > 0) {
      int64_t dx = 0, dy = 0, dturn = 0;
      if (!ReadVarint(r, dx) || !ReadVarint(r, dy) || !ReadVarint(r, dturn))
        return refuse("it is cut short or damaged at pose " + std::to_string(i + 1));
      // The sums are 64 bits wide: a single step can be as large as 32 bits allow, and adding it
      // must not overflow before the limit below refuses the pose.
      x += dx, y += dy;
      turn = (turn + dturn) % 3600;
    }
    if (std::llabs(x) > kMaxCentimetres || std::llabs(y) > kMaxCentimetres)
      return refuse("pose " + std::to_string(i + 1) + " lies outside any road");
    // The running turn may lie anywhere within a full turn either way, and the remainder brings it
    // back to -180..180: 3500 tenths becomes -10 degrees.
    run.poses.push_back({static_cast<float>(x) / 100.0f, static_cast<float>(y) / 100.0f,
                         std::remainder(static_cast<float>(turn) / 10.0f, 360.0f)});
  }
  if (r.left() != 0) return refuse("it holds " + std::to_string(r.left()) + " bytes after its last pose");
  return shared;
}

std::string RunLinkFragment(const SharedRun& shared) {
  return std::string(kLinkMark) + EncodeBase64Url(EncodeSharedRun(shared));
}

std::optional<SharedRun> DecodeRunLinkFragment(std::string_view fragment, std::string& error) {
  // Takes the fragment with or without its leading '#', so the mark is compared without one as
  // well.
  if (!fragment.empty() && fragment.front() == '#') fragment.remove_prefix(1);
  const std::string_view mark = std::string_view(kLinkMark).substr(1);
  if (fragment.substr(0, mark.size()) != mark) {
    error = "the link carries no run (its end does not start with " + std::string(kLinkMark) + ")";
    return std::nullopt;
  }
  fragment.remove_prefix(mark.size());
  // Turns an overlong link away before decoding it. Base64 makes four characters of three bytes,
  // and the added group covers a size that does not divide by three: a limit of 300 bytes would
  // allow 404 characters.
  if (fragment.size() > (kMaxSharedRunBytes / 3 + 1) * 4) {
    error = "the link is longer than any run can make it";
    return std::nullopt;
  }
  std::string why;
  std::optional<std::string> bytes = DecodeBase64Url(fragment, why);
  if (!bytes) {
    error = "the link is damaged: " + why;
    return std::nullopt;
  }
  std::optional<SharedRun> shared = DecodeSharedRun(*bytes, why);
  // Puts the decoder's reason after words that tell a refused run from a damaged link.
  if (!shared) error = "the link's run is refused: " + why;
  return shared;
}

// Hands the size limit to the reader, then decodes the bytes as a link's run is, without the
// base64 step.
std::optional<SharedRun> ReadSharedRunFile(const std::string& path, std::string& error) {
  std::string bytes;
  if (!ReadWholeFile(path, kMaxSharedRunBytes, bytes, error)) return std::nullopt;
  return DecodeSharedRun(bytes, error);
}

}  // namespace gh
