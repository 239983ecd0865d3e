#pragma once
// A best run to hand to another player: the road it was driven on and the
// car's poses, small enough for a link. Little-endian throughout:
//   "GHRN", u16 version (1), u8 road kind:
//     1 a map:          u8 name length (1..64), the scene's name ([A-Za-z0-9_])
//     2 an endless road: u8 theme level (1..10), u32 seed
//   u8 poses per second (1..120), u8 wheel set, i32 best distance,
//   u32 pose count (1..kMaxGhostPoses), the first pose as i32 x and y in
//   centimetres and i16 rotation in tenths of a degree, then for each later
//   pose the change from the one before in the same units, each a zigzag
//   varint (a short step takes a byte or two), and last a CRC-32 of all
//   before. About five bytes a pose: a minute at twenty a second is 6 KB.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "course/road_seed.h"
#include "race/ghost_file.h"

namespace gh {

struct SharedRoad {
  enum class Kind : uint8_t { Map = 1, Endless = 2 };
  Kind kind = Kind::Map;
  std::string map;    // Map: the scene's name, such as Level_03_02
  int32_t level = 0;  // Endless: the theme, 1..10
  uint32_t seed = 0;  // Endless: the road's seed

  // The scene the road is raced in: the map, or "Endless_LL".
  std::string SceneName() const;
  // The scene, with the endless road's seed chosen for its next race.
  std::string ChooseForRace() const;
  bool operator==(const SharedRoad& other) const;
};

struct SharedRun {
  SharedRoad road;
  GhostRun run;
};

// Anything larger is not a run this game wrote (an hour of poses takes
// about 400 KB).
constexpr size_t kMaxSharedRunBytes = 1u << 20;
constexpr size_t kMaxRoadNameLength = 64;

// The road of a scene: a map by its name, or an endless road with `seed`.
// Nothing for a name that is neither.
std::optional<SharedRoad> RoadOfScene(const std::string& sceneName, uint32_t seed);

std::string EncodeSharedRun(const SharedRun& shared);
// Nothing, with what is wrong in `error` (a sentence's end: "it is cut
// short"), when the bytes are not a whole, undamaged shared run of this version.
std::optional<SharedRun> DecodeSharedRun(const std::string& bytes, std::string& error);

// The end of a link that races the run: "#run=" and the bytes in base64url.
std::string RunLinkFragment(const SharedRun& shared);
// The run of a link's fragment (with or without its '#'), with the checks of
// the bytes and of the text itself.
std::optional<SharedRun> DecodeRunLinkFragment(std::string_view fragment, std::string& error);

// A file at `path`: read with the same checks, and the size refused before
// the bytes are read. `error` also names a file that cannot be read.
std::optional<SharedRun> ReadSharedRunFile(const std::string& path, std::string& error);

}  // namespace gh
