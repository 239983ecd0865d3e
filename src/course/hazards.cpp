/*
 * Scatters hazards along a course, one kind after another, from a spacing table, the plan's
 * densities and a shared random source. PlaceHazards sets up a Placer over the ground and the
 * plan, asks its Spots for positions that fit a kind, then draws each object's details and adds it
 * to the scene under one holder. The draws all come from the same generator, so the order of the
 * kinds and of the draws inside a loop decides the whole layout. FeatureClearZones turns ravines,
 * tunnels and kickers into spans of the type the plan's clear list takes.
 */
#include "course/hazards.h"

#include <algorithm>

#include "course/placement.h"
#include "course/python_number.h"
#include "course/tunnel.h"

namespace gh::course {
namespace {

// Where each kind begins on a map's course and how far apart it stands at
// the start and at the end, before the recipe's density.
struct KindSpacing {
  double first, atStart, atEnd;
};
// Spots indexes these rows by HazardKind, so their order must follow the enum. Density divides
// both gaps: crates at density 2 stand 85 apart at the start and 35 at the end.
constexpr KindSpacing kSpacing[kHazardKinds] = {
    {140.0, 110.0, 38.0},   // zombies: from within the first tank's reach
    {220.0, 170.0, 70.0},   // crates
    {330.0, 320.0, 150.0},  // sticks
    {260.0, 240.0, 110.0},  // obstacles
    {400.0, 420.0, 260.0},  // waters
    {30.0, 55.0, 30.0},     // backgrounds
};

constexpr double kZombieGroupStep = 2.6;

class Placer {
 public:
  // The scene, generator and plan are kept by reference, so they must outlive the Placer.
  Placer(SceneWriter& scene, const GroundProfile& ground, PythonRandom& rng, const HazardPlan& plan)
      : scene_(scene), rng_(rng), plan_(plan), where_(ground, plan.start, plan.end, plan.clear) {}

  // A kind of zero density returns early without touching the generator. Otherwise Placement gets
  // a first position, a gap function and the fit to search with.
  std::vector<double> Spots(int kind, const Fit& fit) {
    const double k = plan_.density[kind];
    if (k <= 0) return {};  // the recipe asks for none
    const double atStart = kSpacing[kind].atStart / k, atEnd = kSpacing[kind].atEnd / k;
    // Linear between the two gaps: halfway along the course, crates at density 1 get 170 + (70 -
    // 170) * 0.5 = 120. The max keeps a course of no length from dividing by zero.
    auto gapAt = [&](double x) {
      const double t = plan_.progress ? *plan_.progress
                                      : (x - where_.start()) / std::max(1.0, where_.end() - where_.start());
      return atStart + (atEnd - atStart) * t;
    };
    double first = kSpacing[kind].first;
    // With firstFrom at 500, a gap of 120 there and a draw of 0.25, crates begin at 530. Nothing
    // is drawn when firstFrom is unset, so setting it shifts the later draws.
    if (plan_.firstFrom) first = std::max(first, *plan_.firstFrom + gapAt(*plan_.firstFrom) * rng_.Random());
    std::vector<double> xs = where_.Spots(rng_, first, gapAt, fit);
    // Without everyKind an empty result is accepted; with it, the scan below steps one unit at a
    // time from the first position and stops at the first fit.
    if (!plan_.everyKind) return xs;
    // Every spot of the spacing missed: the first stretch of the course where one fits.
    for (double x = first; xs.empty() && x <= where_.end(); x += 1.0)
      if (where_.Fits(x, fit)) xs.push_back(x);
    // Kinds placed before this one are already in the scene when this throws.
    if (xs.empty())
      throw NoSpot(std::string("no stretch of ground flat enough for any of its ") + HazardKindName(kind));
    return xs;
  }

  const Placement& where() const { return where_; }
  SceneWriter& scene() { return scene_; }
  PythonRandom& rng() { return rng_; }

 private:
  SceneWriter& scene_;
  PythonRandom& rng_;
  const HazardPlan& plan_;
  Placement where_;
};

}  // namespace

// Zones come out feature by feature, neither sorted nor merged, so they may overlap. A kicker from
// 300 whose end() is 340 clears 300 to 360.
std::vector<Span> FeatureClearZones(const std::vector<Ravine>& ravines, const std::vector<Span>& tunnels,
                                    const std::vector<Kicker>& kickers) {
  constexpr double kKickerClear = 20.0;  // no hazard this far past a kicker's landing either
  std::vector<Span> zones;
  for (const Ravine& r : ravines) zones.push_back({r.x0, r.x1});
  for (const Span& t : tunnels) zones.push_back({t.x0 - kTunnelFlank, t.x1 + kTunnelFlank});
  for (const Kicker& k : kickers) zones.push_back({k.x0, k.end() + kKickerClear});
  return zones;
}

const char* HazardKindName(int kind) {
  static constexpr const char* kNames[kHazardKinds] = {"zombies",   "crates", "sticks",
                                                       "obstacles", "waters", "backgrounds"};
  // The names stand in enum order, and an index outside it gives "?".
  return kind >= 0 && kind < kHazardKinds ? kNames[kind] : "?";
}

HazardCounts PlaceHazards(SceneWriter& scene, const GroundProfile& ground, PythonRandom& rng,
                          const HazardPlan& plan, const std::vector<Prop>& props) {
  Placer placer(scene, ground, rng, plan);
  const Placement& where = placer.where();
  const int holder = scene.Add(NewObject("Hazards").Parent(plan.parent));
  HazardCounts counts{};

  // Laid along the ground line under its length.
  auto laid = [&](double x, double half) {
    GroundLine line = where.Line(x, half);
    line.degrees = Round(line.degrees, 3);
    return line;
  };

  // Zombies in small groups further on.
  std::vector<double> zombies;
  for (double x : placer.Spots(kZombies, {})) {
    // No draw is made before groupsFrom; after it, a pair is as likely as the other two sizes
    // together.
    const int group = x < plan.groupsFrom ? 1 : rng.Choice({1, 2, 2, 3});
    // A group of 3 at 200 stands at 200, 202.6 and 205.2. Members are checked one by one, so a
    // group can lose some, and the count is of zombies, not groups.
    for (int k = 0; k < group; ++k)
      if (where.Free(x + kZombieGroupStep * k)) zombies.push_back(x + kZombieGroupStep * k);
  }
  // Runs after the positions are settled, so the group draws all come before the look draws.
  for (double x : zombies) {
    ZombieLook look;
    look.look = rng.Below(kZombieLooks);
    look.walksLeft = rng.Random() > 0.15;
    look.speed = Round(rng.Uniform(3.5, 6.0), 2);
    AddZombie(scene, holder, x, where.Top(x, kZombieHalfWidth), look);
  }
  counts[kZombies] = static_cast<int>(zombies.size());

  // The half width of 0.7 suits the largest crate, 1.4, so whichever size is drawn later stays
  // within the stretch tested.
  const std::vector<double> crates = placer.Spots(kCrates, {.half = 0.7, .maxSlope = 12.0});
  for (double x : crates) {
    const double size = rng.Choice({1.0, 1.2, 1.4});
    const int planks = rng.Choice({3, 4});
    const bool wheelCollide = rng.Random() < 0.3;
    const GroundLine line = laid(x, size / 2);
    AddCrate(scene, holder, x, line.y, line.degrees, size, planks, wheelCollide);
  }
  counts[kCrates] = static_cast<int>(crates.size());

  const std::vector<double> sticks = placer.Spots(kSticks, {.half = kStickLength / 2, .maxSlope = 10.0});
  for (double x : sticks) {
    const GroundLine line = laid(x, kStickLength / 2);
    AddStick(scene, holder, x, line.y, line.degrees);
  }
  counts[kSticks] = static_cast<int>(sticks.size());

  // Tested at the mound's width, the larger of the two, because mound or fence is chosen
  // afterwards by index.
  const std::vector<double> obstacles =
      placer.Spots(kObstacles, {.half = kMoundWidth / 2, .maxSlope = 10.0, .limitSag = true, .maxSag = 0.0});
  for (size_t i = 0; i < obstacles.size(); ++i) {
    // Indexes 0, 3 and 6 become fences, the ones between them mounds.
    if (i % 3) {
      const GroundLine line = laid(obstacles[i], kMoundWidth / 2);
      AddGraveMound(scene, holder, obstacles[i], line.y, line.degrees);
    } else {
      const GroundLine line = laid(obstacles[i], kFenceWidth / 2);
      AddFence(scene, holder, obstacles[i], line.y, line.degrees);
    }
  }
  counts[kObstacles] = static_cast<int>(obstacles.size());

  const Fit waterFit = {.half = kWaterNarrowest / 2, .maxSlope = 8.0, .maxBend = 0.08};
  const std::vector<double> waters = placer.Spots(kWaters, waterFit);
  for (double x : waters) {
    // As wide as the ground lets it lie flat, up to the width drawn for it.
    double width = rng.Uniform(kWaterNarrowest, kWaterWidest);
    // A draw of 6.2 tries 6.2, 5.7 and 5.2, then settles at 5.0, which needs no further test
    // because the spot was found at that width.
    while (width > kWaterNarrowest) {
      Fit fit = waterFit;
      fit.half = width / 2;
      if (where.Fits(x, fit)) break;
      width = std::max(kWaterNarrowest, width - 0.5);
    }
    const GroundLine line = laid(x, width / 2);
    AddGroundWater(scene, holder, x, line.y, line.degrees, width);
  }
  counts[kWaters] = static_cast<int>(waters.size());

  // So large a maxBend in effect lifts the limit on bend, leaving the slope to decide.
  const std::vector<double> backgrounds = placer.Spots(kBackgrounds, {.maxSlope = 30.0, .maxBend = 1e9});
  for (double x : backgrounds) {
    // props must hold at least one entry once a background spot exists, since this draws an index
    // into it.
    const int kind = rng.Below(static_cast<int>(props.size()));
    AddBackgroundProp(scene, holder, x, where.Height(x), props[static_cast<size_t>(kind)]);
  }
  counts[kBackgrounds] = static_cast<int>(backgrounds.size());
  return counts;
}

}  // namespace gh::course
