#pragma once
// Fewer points for a ground line: smooth hills keep few, sharp rims all.
#include <vector>

#include "course/json_out.h"

namespace gh::course {

// Drops the points a straight line between their neighbours already passes
// within `tolerance` of, never leaving two kept points more than `longest` apart.
std::vector<Point> Simplified(const std::vector<Point>& points, double tolerance = 0.03,
                              double longest = 8.0);

}  // namespace gh::course
