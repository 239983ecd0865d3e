/*
 * Writes one 200 m chunk of endless road as JSON scene text: a root, the ground as collider and
 * drawn surface, crates with their planks, and a prop of the theme. The text depends on the style,
 * seed and index alone, so the same arguments give the same chunk on any thread. Heights are a
 * function of x along the whole road and the root stands at the origin, so neighbouring chunks
 * meet without knowing of each other.
 */
#include "race/road_sketch.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace gh::sketch {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kLevelStart = 40.0;    // level ground from the start line
constexpr double kFullHills = 10000.0;  // where the hills stop growing

// Mixes the seed and the wave's number into an angle from 0 to just under a full turn, in 10000
// steps. The unsigned products are meant to wrap. Changing any constant here reshapes the road of
// every seed.
double Phase(uint32_t seed, int term) {
  uint32_t x = seed * 2654435761U + static_cast<uint32_t>(term) * 40503U;
  x ^= x >> 13;
  x *= 0x5bd1e995U;
  x ^= x >> 15;
  return 2 * kPi * static_cast<double>(x % 10000U) / 10000.0;
}

// Three decimals keep the text short. The decimal sign follows the C locale, which must be one
// that writes a dot, or the JSON breaks.
void Number(std::string& out, double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.3f", v);
  out += buf;
}

void Point(std::string& out, double x, double y) {
  out += '[';
  Number(out, x);
  out += ',';
  Number(out, y);
  out += ']';
}

}  // namespace

// Flat up to x = 20, then eased in until 40: at x = 30 ease is 0.5 and the smooth step 0.5 * 0.5 *
// (3 - 1) lets half the height through. The hills start at 0.4 of their size and reach all of it
// at 10000 m, where the three waves together stay within 8.2 up or down.
double RoadHeight(uint32_t seed, double x) {
  if (x <= kLevelStart - 20) return 0;
  const double ease = std::min(1.0, (x - (kLevelStart - 20)) / 20);
  const double grow = 0.4 + 0.6 * std::min(1.0, x / kFullHills);
  const double y = 3.0 * std::sin(2 * kPi * x / 150 + Phase(seed, 0)) +
                   1.2 * std::sin(2 * kPi * x / 70 + Phase(seed, 1)) +
                   4.0 * std::sin(2 * kPi * x / 280 + Phase(seed, 2));
  return y * grow * ease * ease * (3 - 2 * ease);
}

std::string MakeRoadChunk(const RoadStyle& style, uint32_t seed, int index) {
  const double x0 = index * kRoadChunkLength, x1 = x0 + kRoadChunkLength;
  std::string out;
  out.reserve(4096);
  out += "{\"objects\":[{\"id\":1,\"name\":\"RoadChunk_" + std::to_string(index) +
         "\",\"transform\":{\"position\":[0,0,0]},\"components\":[]}";
  // The ground, every 2 m; the collider lists it right to left so it is solid from above.
  std::vector<double> ys;
  double lowest = 1e9;
  // The slack keeps the end point in, which makes 101 points. The next chunk begins with the same
  // x and height, so the ground has no gap at the seam.
  for (double x = x0; x <= x1 + 1e-9; x += 2) {
    ys.push_back(RoadHeight(seed, x));
    lowest = std::min(lowest, ys.back());
  }
  std::string chain, line;
  for (size_t i = 0; i < ys.size(); ++i) {
    // One pass fills both lists from opposite ends: in chunk 0 the first turn puts x = 200 into
    // the collider and x = 0 into the drawn line.
    const size_t j = ys.size() - 1 - i;
    if (i) chain += ',', line += ',';
    Point(chain, x0 + 2.0 * static_cast<double>(j), ys[j]);
    Point(line, x0 + 2.0 * static_cast<double>(i), ys[i]);
  }
  out += ",{\"id\":2,\"name\":\"Ground\",\"parent\":1,\"transform\":{\"position\":[0,0,0]},\"components\":[";
  out += "{\"type\":\"ChainCollider\",\"points\":[" + chain + "],\"friction\":1.0},";
  out += "{\"type\":\"TerrainRenderer\",\"points\":[" + line + "],\"bottom\":";
  // The fill reaches at least 30 below the chunk's lowest point, rounded down: a lowest point of
  // -2.5 gives -33.
  Number(out, std::floor(lowest - 30));
  out += ",\"fillColor\":\"" + style.groundFill + "\",\"fillSprite\":\"" + style.groundTile +
         "\",\"fillTileSize\":[8,8],\"outlineColor\":\"" + style.groundOutline +
         "\",\"outlineWidth\":0.35,\"sortingOrder\":0},{\"type\":\"Ground\"}]}";
  int id = 3;
  // Two crates on the ground, none on the level start.
  for (double at : {60.0, 150.0}) {
    const double x = x0 + at;
    // Only chunk 0 is touched by this: its crate at 60 is left out and the one at 150 stays, while
    // later chunks get both.
    if (x < 80) continue;
    const double y = RoadHeight(seed, x);
    // The slope is measured across the crate's own width of 1.2, so the crate lies along the
    // ground under it: a slope of 0.1 turns it by about 5.7 degrees. Its centre then goes half its
    // size, 0.6, above the road.
    const double slope = (RoadHeight(seed, x + 0.6) - RoadHeight(seed, x - 0.6)) / 1.2;
    const double rot = std::atan(slope) * 180 / kPi;
    // Kept apart from the running id because the two planks name it as their parent. With both
    // crates present they take ids 3 and 6, their planks 4, 5, 7 and 8, and the prop 9.
    const int crate = id++;
    out += ",{\"id\":" + std::to_string(crate) +
           ",\"name\":\"Crate\",\"tag\":\"DestroyableObject\",\"parent\":1,\"transform\":{\"position\":[";
    Number(out, x);
    out += ',';
    Number(out, y + 0.6);
    out += ",0],\"rotation\":";
    Number(out, rot);
    out +=
        "},\"components\":[{\"type\":\"RigidBody\",\"mass\":43.2,\"angularDamping\":0.3},"
        "{\"type\":\"BoxCollider\",\"size\":[1.2,1.2],\"friction\":0.8},"
        "{\"type\":\"SpriteRenderer\",\"sprite\":\"sprites/"
        "crate.svg\",\"size\":[1.2,1.2],\"sortingOrder\":2},"
        "{\"type\":\"DestroyableObject\",\"partCount\":2,\"wheelCollide\":false,\"splinterCount\":0}]}";
    for (int p = 1; p <= 2; ++p) {
      out += ",{\"id\":" + std::to_string(id++) + ",\"name\":\"part_" + std::to_string(p) +
             "\",\"active\":false,\"parent\":" + std::to_string(crate) + ",\"transform\":{\"position\":[0," +
             (p == 1 ? "-0.3" : "0.3") +
             ",0]},\"components\":[{\"type\":\"RigidBody\",\"mass\":3},"
             "{\"type\":\"BoxCollider\",\"size\":[1.14,0.36],\"friction\":0.8},"
             "{\"type\":\"SpriteRenderer\",\"sprite\":\"sprites/crate_plank.svg\",\"size\":[1.2,0.54],"
             "\"sortingOrder\":2},{\"type\":\"DestroyableObjectPart\"}]}";
    }
  }
  // A prop of the theme behind the road.
  if (!style.props.empty()) {
    // The props take turns by chunk: with three of them, chunk 4 shows the second. The index must
    // not be negative.
    const RoadProp& prop = style.props[static_cast<size_t>(index) % style.props.size()];
    const double x = x0 + 100;
    out += ",{\"id\":" + std::to_string(id++) +
           ",\"name\":\"Prop\",\"tag\":\"Background\",\"parent\":1,\"transform\":{\"position\":[";
    Number(out, x);
    out += ',';
    // Sinks the foot of a sprite centred on its position a little into the ground, so no gap shows
    // on a slope: a prop 10 high has its centre 4.2 above the road and its foot 0.8 below it.
    Number(out, RoadHeight(seed, x) + prop.height * 0.44 - 0.2);
    out += ",2]},\"components\":[{\"type\":\"SpriteRenderer\",\"sprite\":\"" + prop.sprite + "\",\"size\":[";
    Number(out, prop.width);
    out += ',';
    Number(out, prop.height);
    out += "],\"sortingOrder\":-2}]}";
  }
  out += "]}";
  return out;
}

}  // namespace gh::sketch
