#pragma once
// The endless road, made a chunk at a time as the car drives on: the same
// ground, bridges, tunnels, kickers and hazards as the campaign's courses,
// placed by the same rules, from a seed.
//
// The road's ground is one function of x for a seed: RoadHeight. Chunk
// `index` covers x from index * kRoadChunkLength to (index + 1) *
// kRoadChunkLength, chunk 0 from the start line (x = 0); the road's scene
// draws its own level run-up behind the start line, where RoadHeight is 0.
// Each chunk holds at most one feature (a ravine with its bridge, a tunnel,
// a kicker), with its level stretches and eases, wholly inside it and clear
// of its ends, so its ground chain ends exactly where the next one's starts.
//
// The road is level from behind the start line to 20 m past it and grows
// harder with distance, all of it saturating at kRoadHardest: the hills
// grow, features come more often, ravines widen and deepen, hazards stand
// closer together.
#include <cstdint>
#include <string>
#include <vector>

namespace gh {

struct RoadProp {
  std::string sprite;
  float width, height;
};

// The look of a road, from its theme (the scene's RoadStreamer fields).
struct RoadStyle {
  std::string groundFill, groundOutline, groundTile, bridgeColour, waterColour;
  std::vector<RoadProp> props;  // scenery behind the road; none leaves it bare
};

constexpr double kRoadChunkLength = 200.0;  // world units (metres)
constexpr double kRoadHardest = 10000.0;    // the road is at its hardest from here on

// The scene document {"objects":[...]} of chunk `index` (0, 1, 2...): ground
// chains with fills, bridges, tunnels, hazards and props, all under one root
// object named "RoadChunk_<index>", ids from 1. A pure function of its
// arguments; a negative index throws std::invalid_argument.
std::string MakeRoadChunk(const RoadStyle& style, uint32_t seed, int index);

// The ground's height at x (ravines and kickers included), as the chunks make it.
double RoadHeight(uint32_t seed, double x);

// The chunk whose ground holds x (0 for the run-up behind the start line).
int RoadChunkAt(double x);

}  // namespace gh
