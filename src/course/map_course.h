#pragma once
// The course of one of the campaign's maps, made from its recipe: the ground
// from the run-up before the start to the run-out past the finish, a bridge
// over each ravine, the tunnels, the finish flag and the hazards.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "course/course_profile.h"
#include "course/ground.h"
#include "course/hazard_objects.h"
#include "course/hazards.h"
#include "course/scene_writer.h"

namespace gh::course {

struct MapRecipe {
  int64_t seed = 0;
  int length = 0;  // start line to finish flag
  HillStyle hills;
  std::vector<Ravine> ravines;
  std::vector<Span> tunnels;
  std::vector<Kicker> kickers;
  std::array<double, kHazardKinds> density = {1, 1, 1, 1, 1, 1};
};

// What a level's look gives its course.
struct CourseTheme {
  GroundLook ground;  // the tunnels' rock too
  std::string bridgeColour = "#7a5230";
  std::vector<Prop> props;  // at least one
};

struct MapCourseFacts {
  HazardCounts hazards{};
  double steepestClimb = 0;  // degrees, from the first hazards to the finish
};

// The map's ground, as the car and the hazards meet it.
Course MapCourse(const MapRecipe& recipe);

// Adds the course's objects to `scene`; throws NoSpot when a kind of hazard
// the recipe asks for finds no ground it can lie on.
MapCourseFacts AddMapCourse(SceneWriter& scene, const MapRecipe& recipe, const CourseTheme& theme);

}  // namespace gh::course
