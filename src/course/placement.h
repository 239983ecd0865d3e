#pragma once
// Where hazards may stand on a course: on free ground (past the start, short
// of the end, off the ravines, jumps and tunnel mouths), where the ground
// under them is close to the straight line over their length.
#include <vector>

#include "course/course_profile.h"
#include "course/ground_profile.h"
#include "course/python_random.h"

namespace gh::course {

struct Fit {
  double half = 0.5;       // half the length of what lies there
  double maxSlope = 18.0;  // degrees
  double maxBend = 0.06;   // how far the ground may stray from the line over it
  bool limitSag = false;   // and, when set, no hollow deeper than maxSag under its middle
  double maxSag = 0.0;
};

struct GroundLine {
  double y = 0;        // its height at x
  double degrees = 0;  // its angle
};

class Placement {
 public:
  // `clear` stretches are widened by a margin on each side.
  Placement(const GroundProfile& ground, double start, double end, const std::vector<Span>& clear);

  bool Free(double x) const;
  GroundLine Line(double x, double half) const;  // the straight line between the ground at x -/+ half
  double Bend(double x, double half) const;
  double Top(double x, double half) const;        // the highest ground between x -/+ half
  double Sag(double x, double half = 3.0) const;  // above 0 in a hollow
  bool Fits(double x, const Fit& fit) const;

  // x positions from `first` on where `fit` fits, `gap` apart on the way,
  // each gap drawn within +/-35 % of it; `gapAt(x)` gives the gap at x.
  template <class GapAt>
  std::vector<double> Spots(PythonRandom& rng, double first, GapAt gapAt, const Fit& fit) const {
    std::vector<double> xs;
    for (double x = first; x <= end_;) {
      if (Fits(x, fit)) xs.push_back(x);
      x += gapAt(x) * rng.Uniform(1 - kJitter, 1 + kJitter);
    }
    return xs;
  }

  double start() const { return start_; }
  double end() const { return end_; }
  double Height(double x) const { return ground_.Height(x); }

 private:
  static constexpr double kJitter = 0.35;
  const GroundProfile& ground_;
  double start_, end_;
  std::vector<Span> clear_;
};

}  // namespace gh::course
