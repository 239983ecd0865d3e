#pragma once
// One chunk of the endless road as a course: the road's hills, the same for
// every chunk of a seed, and the chunk's own feature, drawn from the seed and
// the chunk's index alone.
#include <cstdint>
#include <vector>

#include "course/course_profile.h"

namespace gh::course {

struct RoadChunkPlan {
  int index = 0;
  double x0 = 0, x1 = 0;      // the chunk's ground
  double hardness = 0;        // 0 at the start line, 1 from the hardest stretch on
  CourseShape shape;          // the road's shape with this chunk's feature
  std::vector<Span> tunnels;  // portal to portal, over the shape's level stretch
};

RoadChunkPlan PlanRoadChunk(uint32_t seed, int index);

// The chunk's ground: the road's hills with the chunk's feature.
Course RoadChunkCourse(uint32_t seed, const RoadChunkPlan& plan);

// Where hazards keep off: the feature with its approaches and landing.
std::vector<Span> RoadClearZones(const RoadChunkPlan& plan);

// The share of the road's full difficulty at x: 0 at the start line, 1 from
// the hardest stretch on.
double RoadHardness(double x);

}  // namespace gh::course
