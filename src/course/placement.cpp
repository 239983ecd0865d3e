/*
 * Judges whether a stretch of ground can hold an object, by sampling ground heights around its
 * middle. Fits joins the tests: free ground at both ends, then the slope of Line, Bend against
 * that line and, on request, Sag. The ground is held by reference, so it must outlive the
 * Placement.
 */
#include "course/placement.h"

#include <algorithm>
#include <cmath>

#include "course/python_number.h"

namespace gh::course {

namespace {
constexpr double kClearMargin = 12.0;
}

Placement::Placement(const GroundProfile& ground, double start, double end, const std::vector<Span>& clear)
    : ground_(ground), start_(start), end_(end) {
  for (const Span& s : clear) clear_.push_back({s.x0 - kClearMargin, s.x1 + kClearMargin});
}

bool Placement::Free(double x) const {
  // Written as a negation so that a NaN x is refused too.
  if (!(start_ <= x && x <= end_)) return false;
  for (const Span& s : clear_)
    if (s.x0 <= x && x <= s.x1) return false;
  return true;
}

GroundLine Placement::Line(double x, double half) const {
  const double a = ground_.Height(x - half), b = ground_.Height(x + half);
  return {(a + b) / 2, Degrees(std::atan2(b - a, 2 * half))};
}

double Placement::Bend(double x, double half) const {
  constexpr int kSamples = 8;
  const double a = ground_.Height(x - half), b = ground_.Height(x + half);
  double worst = 0;
  for (int i = 0; i <= kSamples; ++i) {
    const double off =
        std::fabs(ground_.Height(x - half + 2 * half * i / kSamples) - (a + (b - a) * i / kSamples));
    worst = i == 0 ? off : std::max(worst, off);
  }
  return worst;
}

double Placement::Top(double x, double half) const {
  double top = 0;
  for (int i = 0; i < 5; ++i) {
    const double y = ground_.Height(x - half + half * i / 2);
    top = i == 0 ? y : std::max(top, y);
  }
  return top;
}

double Placement::Sag(double x, double half) const {
  return (ground_.Height(x - half) + ground_.Height(x + half)) / 2 - ground_.Height(x);
}

bool Placement::Fits(double x, const Fit& fit) const {
  // Only the two ends are tested for free ground: a stretch with x0 <= x1 spans at least 24 once
  // widened, so a shorter object cannot straddle it.
  return Free(x - fit.half) && Free(x + fit.half) && std::fabs(Line(x, fit.half).degrees) <= fit.maxSlope &&
         Bend(x, fit.half) <= fit.maxBend && (!fit.limitSag || Sag(x) <= fit.maxSag);
}

}  // namespace gh::course
