#pragma once
// A plain road for the endless race until the course generator makes its
// chunks: gentle hills that grow with distance, a crate or two, a prop.
// Same shape of call as the generator's, so swapping is one include.
#include <cstdint>
#include <string>
#include <vector>

namespace gh::sketch {

struct RoadProp {
  std::string sprite;
  float width = 0, height = 0;
};
struct RoadStyle {
  std::string groundFill, groundOutline, groundTile, bridgeColour, waterColour;
  std::vector<RoadProp> props;
};

constexpr double kRoadChunkLength = 200.0;

// The scene document of chunk `index`, under one root "RoadChunk_<index>".
std::string MakeRoadChunk(const RoadStyle& style, uint32_t seed, int index);
double RoadHeight(uint32_t seed, double x);

}  // namespace gh::sketch
