#include "course/road_chunk.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "course/ground.h"
#include "course/hazards.h"
#include "course/python_number.h"
#include "course/road_course.h"
#include "course/scene_writer.h"
#include "course/tunnel.h"
#include "platform/text/shortest_decimal.h"

namespace gh {
namespace {

using course::Course;
using course::RoadChunkPlan;

constexpr uint32_t kHazardStream = 2;   // a chunk's hazards: its key is the seed, the index, then this
constexpr double kHazardEdge = 3.0;     // hazards lie wholly this far inside their chunk
constexpr double kFirstHazard = 60.0;   // nothing on the road before here, as on a map
constexpr double kGroupsFrom = 1500.0;  // zombies stand alone before here, in small groups after

// How many times as close together each kind stands on the easiest road and on the hardest.
constexpr double kEasyDensity[course::kHazardKinds] = {0.3, 0.7, 0.7, 0.7, 0.8, 0.55};
constexpr double kHardDensity[course::kHazardKinds] = {0.65, 1.25, 1.35, 1.6, 1.15, 0.55};

// A prop's size as written in its theme (1.35, not the float nearest it).
double AsWritten(float v) {
  if (!(v > 0) || !std::isfinite(v)) return 0;
  const ShortestDecimal d = ShortestDigits(v);
  char text[48];
  int n = std::snprintf(text, sizeof text, "0.");
  for (int i = 0; i < d.count; ++i) text[n++] = d.digits[i];
  std::snprintf(text + n, sizeof text - static_cast<size_t>(n), "e%d", d.exponent + 1);
  return std::strtod(text, nullptr);
}

}  // namespace

int RoadChunkAt(double x) {
  if (!(x >= kRoadChunkLength)) return 0;
  return static_cast<int>(std::min(std::floor(x / kRoadChunkLength), 2.0e9));
}

double RoadHeight(uint32_t seed, double x) {
  const RoadChunkPlan plan = course::PlanRoadChunk(seed, RoadChunkAt(x));
  return course::RoadChunkCourse(seed, plan).Height(x);
}

std::string MakeRoadChunk(const RoadStyle& style, uint32_t seed, int index) {
  if (index < 0)
    throw std::invalid_argument("a road chunk's index counts from 0, not " + std::to_string(index));
  const RoadChunkPlan plan = course::PlanRoadChunk(seed, index);
  const Course ground = course::RoadChunkCourse(seed, plan);
  const course::GroundLook look = {style.groundFill, style.groundOutline, style.groundTile};

  course::SceneWriter scene;
  const int root = scene.Add(course::NewObject("RoadChunk_" + std::to_string(index)));
  const int terrain = scene.Add(course::NewObject("Terrain").Parent(root));
  course::AddGround(scene, ground, terrain, plan.x0, plan.x1, look);
  // The bridge's ends to the millimetre, as the ground's points are: the page's
  // sine may differ from the desktop's in the last bit, and the road must read
  // the same in both.
  for (size_t i = 0; i < plan.shape.ravines.size(); ++i) {
    const course::Ravine& r = plan.shape.ravines[i];
    course::AddBridge(scene, terrain, {course::Round(r.x0, 3), course::Round(ground.Height(r.x0), 3)},
                      {course::Round(r.x1, 3), course::Round(ground.Height(r.x1), 3)},
                      i ? "Bridge_" + std::to_string(i) : std::string("Bridge"), style.bridgeColour);
  }
  for (size_t i = 0; i < plan.tunnels.size(); ++i) {
    const course::Span& t = plan.tunnels[i];
    course::AddTunnel(scene, terrain, t.x0, t.x1, ground.Height((t.x0 + t.x1) / 2), look,
                      static_cast<int>(i));
  }

  std::vector<course::Prop> props;
  for (const RoadProp& p : style.props)
    if (AsWritten(p.width) > 0 && AsWritten(p.height) > 0)
      props.push_back({p.sprite, AsWritten(p.width), AsWritten(p.height)});
  course::HazardPlan hazards;
  hazards.parent = root;
  hazards.start = std::max(kFirstHazard, plan.x0 + kHazardEdge);
  hazards.end = plan.x1 - kHazardEdge;
  hazards.clear = course::RoadClearZones(plan);
  for (int kind = 0; kind < course::kHazardKinds; ++kind)
    hazards.density[static_cast<size_t>(kind)] =
        kEasyDensity[kind] + (kHardDensity[kind] - kEasyDensity[kind]) * plan.hardness;
  if (props.empty()) hazards.density[course::kBackgrounds] = 0;
  hazards.groupsFrom = kGroupsFrom;
  hazards.progress = plan.hardness;
  hazards.firstFrom = plan.x0;
  hazards.everyKind = false;  // a chunk of ravine may have no room for a kind
  const uint32_t key[] = {seed, static_cast<uint32_t>(index), kHazardStream};
  course::PythonRandom rng(key);
  course::PlaceHazards(scene, ground, rng, hazards, props);
  return scene.DocumentText();
}

}  // namespace gh
