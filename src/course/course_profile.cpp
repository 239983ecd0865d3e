/*
 * Computes the ground height at x in layers: a sum of growing sines, level stretches blended into
 * them, ravines cut through the result, and kickers added on top. Height is the finished ground,
 * while BaseHeight and HillHeight stop at the earlier layers. The level start and the run-out
 * return before ravines and kickers are looked at, so neither shows there.
 */
#include "course/course_profile.h"

#include <algorithm>
#include <cmath>

#include "course/python_number.h"

namespace gh::course {
namespace {

double Smooth(double t) { return t * t * (3 - 2 * t); }

}  // namespace

std::vector<HillTerm> DrawHills(PythonRandom& rng, const HillStyle& style) {
  struct Base {
    double wavelength, amplitude, growth;
  };
  static constexpr Base kTerms[] = {{140.0, 3.0, 3.0}, {75.0, 1.5, 2.2}, {38.0, 0.4, 1.6}, {260.0, 5.0, 2.0}};
  std::vector<HillTerm> hills;
  for (const Base& b : kTerms) {
    HillTerm term;
    // Phase is drawn before wavelength, term by term; changing the order of the draws or of kTerms
    // changes the course a seed gives.
    term.phase = rng.Uniform(0, 2 * M_PI);
    term.wavelength = b.wavelength * style.wavelength * rng.Uniform(0.9, 1.1);
    term.amplitude = b.amplitude * style.amplitude;
    // Only the part above 1 is scaled: a growth of 3.0 with a style of 0.5 gives 2.0, and a style
    // of 0 gives 1, no growth.
    term.growth = 1 + (b.growth - 1) * style.growth;
    hills.push_back(term);
  }
  return hills;
}

double KickerHeight(double dx, double run, double rise) {
  if (dx <= 0) return 0.0;
  if (dx <= run) {
    const double t = dx / run;
    return rise * t * t;
  }
  const double landing = rise * kKickerLanding;
  if (dx <= run + landing) {
    const double t = (dx - run) / landing;
    return rise * (1 - t * t * (3 - 2 * t));
  }
  return 0.0;
}

double Course::Steepness(double x) const { return std::max(0.0, std::min(1.0, x / shape_.steepLength)); }

double Course::HillHeight(double x) const {
  const double s = Steepness(x);
  double y = 0.0;
  for (const HillTerm& h : hills_)
    y += h.amplitude * (1 + (h.growth - 1) * s) * std::sin(2 * M_PI * x / h.wavelength + h.phase);
  return y;
}

double Course::BaseHeight(double x) const {
  double y = HillHeight(x);
  const double ease = shape_.flatEase;
  for (const Span& f : shape_.flats) {
    if (f.x0 - ease < x && x < f.x1 + ease) {
      // The stretch takes the hill height at its middle. With an ease of 45, a point 22.5 outside
      // the edge has `inside` 0.5 and t 0.5, halfway between hill and level.
      const double level = HillHeight((f.x0 + f.x1) / 2);
      const double inside = std::min(x - (f.x0 - ease), (f.x1 + ease) - x) / ease;
      const double t = Smooth(std::min(1.0, inside));
      y = y * (1 - t) + level * t;
    }
  }
  return y;
}

double Course::Height(double x) const {
  if (x <= shape_.startFlat) {
    const double t = std::max(0.0, (x - (shape_.startFlat - 20)) / 20);
    return BaseHeight(x) * t * t * (3 - 2 * t);
  }
  if (shape_.endFlat && x >= *shape_.endFlat) return BaseHeight(*shape_.endFlat);
  double y = BaseHeight(x);
  for (const Ravine& r : shape_.ravines) {
    if (r.x0 < x && x < r.x1) {
      const double t = (x - r.x0) / (r.x1 - r.x0);
      // The cut is measured from the straight line between the two banks, so it meets both at
      // their own heights. The square root of the sine makes the walls steep, with the full depth
      // at t 0.5.
      const double edge = BaseHeight(r.x0) * (1 - t) + BaseHeight(r.x1) * t;
      y = edge - r.depth * std::pow(std::sin(M_PI * t), 0.5);
    }
  }
  for (const Kicker& k : shape_.kickers) y += KickerHeight(x - k.x0, k.run, k.rise);
  return y;
}

double Course::SteepestClimb(double x0, double x1, double step) const {
  double worst = 0.0;
  for (double x = x0; x < x1; x += step) {
    const double dy = Height(x + step) - Height(x);
    worst = std::max(worst, Degrees(std::atan2(dy, step)));
  }
  return worst;
}

}  // namespace gh::course
