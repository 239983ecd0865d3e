#pragma once
// The ground a car drives on: terrain chains with their fill, one object per
// segment, and plank bridges over the ravines.
#include <string>
#include <vector>

#include "course/ground_profile.h"
#include "course/scene_writer.h"

namespace gh::course {

struct GroundLook {
  std::string fill = "#2a1d2e";
  std::string outline = "#5f8f3a";
  std::string tile = "sprites/ground_tile.svg";
};

// The ground's look over `points`: the fill down to `bottom`, its tile, the
// outline along the top, drawn at `order`.
JsonOut GroundRenderer(const std::vector<Point>& points, JsonOut bottom, const GroundLook& look, int order);

// Chains from x_start to x_end, each `segment` long, sampled every `spacing`,
// named Ground_00, Ground_01... under `parent`; their ids. Each chain's fill
// reaches well below its segment's lowest point, out of any view.
std::vector<int> AddGround(SceneWriter& scene, const GroundProfile& ground, int parent, double xStart,
                           double xEnd, const GroundLook& look, double segment = 200.0, double spacing = 1.0);

// A plank bridge from (x0, y0) to (x1, y1), marked Bridge, on posts.
int AddBridge(SceneWriter& scene, int parent, Point from, Point to, const std::string& name,
              const std::string& colour);

}  // namespace gh::course
