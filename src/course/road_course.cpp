#include "course/road_course.h"

#include <algorithm>
#include <cmath>

#include "course/hazards.h"
#include "course/road_chunk.h"

namespace gh::course {
namespace {

// What each random stream of a road draws: its key is the seed, then these.
constexpr uint32_t kHillsStream = 0x68696c6c;  // one for the whole road
constexpr uint32_t kFeatureStream = 1;         // one per chunk, after its index

constexpr HillStyle kRoadHills = {0.85, 1.0, 0.9};
constexpr double kStartFlat = 40.0;
constexpr double kRoadFlatEase = 30.0;    // shorter than a map's: a tunnel and its eases fit in a chunk
constexpr double kTunnelApproach = 20.0;  // level road before and after each portal
constexpr double kEdge = 15.0;            // a feature keeps this far from its chunk's ends

// How likely a chunk is to hold each feature, on the easiest road and the hardest.
struct Odds {
  double easy, hard;
  double At(double h) const { return easy + (hard - easy) * h; }
};
constexpr Odds kRavineOdds = {0.12, 0.30}, kTunnelOdds = {0.10, 0.14}, kKickerOdds = {0.12, 0.22};

}  // namespace

double RoadHardness(double x) { return std::clamp(x / kRoadHardest, 0.0, 1.0); }

RoadChunkPlan PlanRoadChunk(uint32_t seed, int index) {
  RoadChunkPlan plan;
  plan.index = index;
  plan.x0 = index * kRoadChunkLength;
  plan.x1 = (index + 1) * kRoadChunkLength;
  plan.hardness = RoadHardness(plan.x0);
  plan.shape.steepLength = kRoadHardest;
  plan.shape.startFlat = kStartFlat;
  plan.shape.flatEase = kRoadFlatEase;
  if (index == 0) return plan;  // the first chunk is the start: hills only

  const uint32_t key[] = {seed, static_cast<uint32_t>(index), kFeatureStream};
  PythonRandom rng(key);
  const double h = plan.hardness;
  const double a = plan.x0 + kEdge, b = plan.x1 - kEdge;  // where a feature may lie
  const double pick = rng.Random();
  if (pick < kRavineOdds.At(h)) {
    const double width = 30 + 24 * h + rng.Uniform(-4, 4);
    const double depth = 9 + 5 * h + rng.Uniform(-1, 1);
    const double x0 = rng.Uniform(a, b - width);
    plan.shape.ravines.push_back({x0, x0 + width, depth});
  } else if (pick < kRavineOdds.At(h) + kTunnelOdds.At(h)) {
    // The level stretch and its eases reach kTunnelApproach + kRoadFlatEase past each portal.
    const double reach = kTunnelApproach + kRoadFlatEase;
    const double length = rng.Uniform(40, 70);
    const double x0 = rng.Uniform(a + reach, b - reach - length);
    plan.tunnels.push_back({x0, x0 + length});
    plan.shape.flats.push_back({x0 - kTunnelApproach, x0 + length + kTunnelApproach});
  } else if (pick < kRavineOdds.At(h) + kTunnelOdds.At(h) + kKickerOdds.At(h)) {
    Kicker k;
    k.run = rng.Uniform(20, 28);
    k.rise = rng.Uniform(1.2, 1.5 + 0.4 * h);
    k.x0 = rng.Uniform(a, b - (k.run + k.rise * kKickerLanding));
    plan.shape.kickers.push_back(k);
  }
  return plan;
}

Course RoadChunkCourse(uint32_t seed, const RoadChunkPlan& plan) {
  const uint32_t key[] = {seed, kHillsStream};
  PythonRandom rng(key);
  return Course(DrawHills(rng, kRoadHills), plan.shape);
}

std::vector<Span> RoadClearZones(const RoadChunkPlan& plan) {
  return FeatureClearZones(plan.shape.ravines, plan.tunnels, plan.shape.kickers);
}

}  // namespace gh::course
