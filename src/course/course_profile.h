#pragma once
// A course's ground: rolling hills that grow steeper along the way, level at
// the start, with ravines cut into it, level stretches (where a tunnel runs)
// eased into the hills, and kickers that throw the car into the air.
#include <optional>
#include <vector>

#include "course/ground_profile.h"
#include "course/python_random.h"

namespace gh::course {

constexpr double kFlatEase = 45.0;      // run over which a level stretch blends into the hills
constexpr double kKickerLanding = 5.0;  // the slope down after a kicker's lip, run per unit of rise

struct Ravine {
  double x0 = 0, x1 = 0, depth = 0;
};
struct Span {
  double x0 = 0, x1 = 0;
};
struct Kicker {
  double x0 = 0, run = 0, rise = 0;
  double end() const { return x0 + run + rise * kKickerLanding; }
};

// One sine of the hills: its amplitude grows from `amplitude` at the start
// to `amplitude * growth` where the course is steepest.
struct HillTerm {
  double wavelength = 0, amplitude = 0, growth = 1, phase = 0;
};

// How the hills look: `amplitude` scales every hill, `wavelength` their
// spacing (shorter is steeper), `growth` how much more they grow along the way.
struct HillStyle {
  double amplitude = 1, wavelength = 1, growth = 1;
};

// The four sines of a course's hills, drawn from `rng` (its first draws).
std::vector<HillTerm> DrawHills(PythonRandom& rng, const HillStyle& style);

struct CourseShape {
  double steepLength = 0;         // the hills reach their full growth here
  double startFlat = 40.0;        // level up to here, eased in over the last 20
  std::optional<double> endFlat;  // level from here on (a map's run-out)
  double flatEase = kFlatEase;
  std::vector<Ravine> ravines;
  std::vector<Span> flats;  // level ground, eased in on each side
  std::vector<Kicker> kickers;
};

class Course : public GroundProfile {
 public:
  Course(std::vector<HillTerm> hills, CourseShape shape)
      : hills_(std::move(hills)), shape_(std::move(shape)) {}

  double Height(double x) const override;
  double HillHeight(double x) const;  // the hills alone
  double BaseHeight(double x) const;  // the hills with the level stretches eased in
  double Steepness(double x) const;   // 0 at the start, 1 from steepLength on

  // The steepest climb between x0 and x1, degrees, sampled every `step`.
  double SteepestClimb(double x0, double x1, double step = 0.5) const;

  const CourseShape& shape() const { return shape_; }

 private:
  std::vector<HillTerm> hills_;
  CourseShape shape_;
};

// The height a kicker adds dx past its start: a ramp that steepens to its lip,
// then a long easy slope down to the hills, where a car that flew lands.
double KickerHeight(double dx, double run, double rise);

}  // namespace gh::course
