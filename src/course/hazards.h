#pragma once
// Hazards along a course, every kind placed the same way: zombies, crates,
// iron sticks, obstacles to climb (a fence, then two grave mounds), ground
// waters and background props, fewer near the start and more further on,
// never on a ravine, a jump or a tunnel's mouth.
#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "course/course_profile.h"
#include "course/ground_profile.h"
#include "course/hazard_objects.h"
#include "course/python_random.h"
#include "course/scene_writer.h"

namespace gh::course {

enum HazardKind { kZombies, kCrates, kSticks, kObstacles, kWaters, kBackgrounds, kHazardKinds };
// "zombies", "crates", ... as recipes name the kinds.
const char* HazardKindName(int kind);

using HazardCounts = std::array<int, kHazardKinds>;

// A kind the plan asks for finds no ground it can lie on.
class NoSpot : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct HazardPlan {
  int parent = 0;           // the "Hazards" holder goes under this (0: the scene's root)
  double start = 60.0;      // no hazard before here
  double end = 0;           // nor after here
  std::vector<Span> clear;  // stretches kept clear
  // How many times as close together each kind stands; 0 asks for none.
  std::array<double, kHazardKinds> density = {1, 1, 1, 1, 1, 1};
  double groupsFrom = 0;  // zombies stand alone before here, in small groups after
  // A map spaces each kind from its first spacing at the start to its last
  // at the end; a stretch of road spaces it all as at this share of the way.
  std::optional<double> progress;
  // A stretch of road begins each kind at a random part of its spacing past
  // here (and never before the kind's place on a map's course).
  std::optional<double> firstFrom;
  bool everyKind = true;  // a kind asked for that finds no spot at all throws NoSpot
};

// Stretches where no hazard stands: ravines, tunnels with their mouths and
// kickers with their landings.
std::vector<Span> FeatureClearZones(const std::vector<Ravine>& ravines, const std::vector<Span>& tunnels,
                                    const std::vector<Kicker>& kickers);

// Places the hazards under one "Hazards" holder, drawing from `rng`; the counts per kind.
HazardCounts PlaceHazards(SceneWriter& scene, const GroundProfile& ground, PythonRandom& rng,
                          const HazardPlan& plan, const std::vector<Prop>& props);

}  // namespace gh::course
