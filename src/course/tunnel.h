#pragma once
// A tunnel through a hill on a level stretch of the course: a rock slab over
// the road whose underside is the roof (marked Roof) and whose portals and top
// are its walls (marked Tunnel), the bore behind the car (a stone wall in the
// level's rock colour, in shadow under the roof, lit by lamps hung from it),
// and the hill's flanks behind everything that stands on the course.
#include <string>

#include "course/ground.h"
#include "course/scene_writer.h"

namespace gh::course {

constexpr double kTunnelClearance = 7.5;  // road to roof: room for the car and a bounce
constexpr double kTunnelFlank = 22.0;     // how far the hill's flanks reach out beyond each portal
constexpr double kTunnelBay = 16.0;       // at most this far between two lamps

// A tunnel from x0 to x1 over level road at height roadY, named Tunnel_<index>.
int AddTunnel(SceneWriter& scene, int parent, double x0, double x1, double roadY, const GroundLook& rock,
              int index = 0);

// "#rrggbb" with every channel times k.
std::string Darker(const std::string& colour, double k);

}  // namespace gh::course
