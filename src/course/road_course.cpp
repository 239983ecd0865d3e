#include "course/road_course.h"

#include <algorithm>
#include <cmath>

#include "course/hazards.h"
#include "course/python_number.h"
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
constexpr double kFairSlope = 24.0;       // degrees: a feature may always make the ground this steep
constexpr double kSteepestBridge = 18.0;  // degrees
constexpr int kFeatureAttempts = 6;

// How likely a chunk is to hold each feature, on the easiest road and the hardest.
struct Odds {
  double easy, hard;
  double At(double h) const { return easy + (hard - easy) * h; }
};
constexpr Odds kRavineOdds = {0.12, 0.30}, kTunnelOdds = {0.10, 0.14}, kKickerOdds = {0.12, 0.22};

}  // namespace

double RoadHardness(double x) { return std::clamp(x / kRoadHardest, 0.0, 1.0); }

namespace {

std::vector<HillTerm> RoadHills(uint32_t seed) {
  const uint32_t key[] = {seed, kHillsStream};
  PythonRandom rng(key);
  return DrawHills(rng, kRoadHills);
}

// The steepest the ground gets between a and b, degrees up or down.
double SteepestSlope(const Course& ground, double a, double b) {
  constexpr double kStep = 0.5;
  double worst = 0;
  for (double x = a; x < b; x += kStep)
    worst =
        std::max(worst, std::fabs(Degrees(std::atan2(ground.Height(x + kStep) - ground.Height(x), kStep))));
  return worst;
}

// A feature is fair when the ground it shapes is no steeper than the bare
// hills there (or kFairSlope, where they are gentle): a level stretch eased
// into tall hills would otherwise be a wall. A bridge is a straight ramp no
// steeper than kSteepestBridge.
bool Fair(const std::vector<HillTerm>& hills, const CourseShape& bare, const CourseShape& shape) {
  const Course before(hills, bare), after(hills, shape);
  auto keeps = [&](double a, double b) {
    return SteepestSlope(after, a, b) <= std::max(kFairSlope, SteepestSlope(before, a, b));
  };
  for (const Span& f : shape.flats)
    if (!keeps(f.x0 - shape.flatEase, f.x1 + shape.flatEase)) return false;
  for (const Kicker& k : shape.kickers)
    if (!keeps(k.x0, k.end())) return false;
  for (const Ravine& r : shape.ravines) {
    const double rise = std::fabs(after.Height(r.x1) - after.Height(r.x0));
    if (Degrees(std::atan2(rise, r.x1 - r.x0)) > kSteepestBridge) return false;
  }
  return true;
}

}  // namespace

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
  const std::vector<HillTerm> hills = RoadHills(seed);
  // A few places and sizes are tried; where none is fair the chunk has hills only.
  for (int attempt = 0; attempt < kFeatureAttempts; ++attempt) {
    RoadChunkPlan tried = plan;
    if (pick < kRavineOdds.At(h)) {
      const double width = 30 + 24 * h + rng.Uniform(-4, 4);
      const double depth = 9 + 5 * h + rng.Uniform(-1, 1);
      const double x0 = rng.Uniform(a, b - width);
      tried.shape.ravines.push_back({x0, x0 + width, depth});
    } else if (pick < kRavineOdds.At(h) + kTunnelOdds.At(h)) {
      // The level stretch and its eases reach kTunnelApproach + kRoadFlatEase past each portal.
      const double reach = kTunnelApproach + kRoadFlatEase;
      const double length = rng.Uniform(40, 70);
      const double x0 = rng.Uniform(a + reach, b - reach - length);
      tried.tunnels.push_back({x0, x0 + length});
      tried.shape.flats.push_back({x0 - kTunnelApproach, x0 + length + kTunnelApproach});
    } else if (pick < kRavineOdds.At(h) + kTunnelOdds.At(h) + kKickerOdds.At(h)) {
      Kicker k;
      k.run = rng.Uniform(20, 28);
      k.rise = rng.Uniform(1.2, 1.5 + 0.4 * h);
      k.x0 = rng.Uniform(a, b - (k.run + k.rise * kKickerLanding));
      tried.shape.kickers.push_back(k);
    } else {
      return plan;  // a chunk of hills
    }
    if (Fair(hills, plan.shape, tried.shape)) return tried;
  }
  return plan;
}

Course RoadChunkCourse(uint32_t seed, const RoadChunkPlan& plan) {
  return Course(RoadHills(seed), plan.shape);
}

std::vector<Span> RoadClearZones(const RoadChunkPlan& plan) {
  return FeatureClearZones(plan.shape.ravines, plan.tunnels, plan.shape.kickers);
}

}  // namespace gh::course
