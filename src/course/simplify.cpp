/*
 * Thins a line of points in one greedy pass: Simplified stretches a chord from the last kept point
 * and, once LineFits rejects it, keeps the point just before the chord's end and starts again
 * there.
 */
#include "course/simplify.h"

#include <cmath>

namespace gh::course {
namespace {

bool LineFits(const std::vector<Point>& points, size_t start, size_t end, double tolerance, double longest) {
  const Point a = points[start], b = points[end];
  const double span = b.x - a.x;
  if (!(span <= longest)) return false;
  for (size_t i = start + 1; i < end; ++i) {
    const Point p = points[i];
    // Negated so that a NaN, as from a zero span, also rejects the chord.
    if (!(std::fabs(a.y + (b.y - a.y) * (p.x - a.x) / span - p.y) <= tolerance)) return false;
  }
  return true;
}

}  // namespace

std::vector<Point> Simplified(const std::vector<Point>& points, double tolerance, double longest) {
  std::vector<Point> kept;
  if (points.empty()) return kept;
  kept.push_back(points[0]);
  size_t start = 0;
  for (size_t end = 2; end < points.size(); ++end) {
    if (!LineFits(points, start, end, tolerance, longest)) {
      start = end - 1;
      kept.push_back(points[start]);
    }
  }
  kept.push_back(points.back());
  return kept;
}

}  // namespace gh::course
