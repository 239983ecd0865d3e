// A map's course from its recipe: the ground the recipes were tuned on, and
// a recipe whose hills leave no ground for a kind of hazard it asks for is
// refused with the kind named.
#include "course/map_course.h"

#include <gtest/gtest.h>

#include <string>

namespace gh::course {
namespace {

TEST(MapCourse, TheGroundIsWhatTheRecipesWereTunedOn) {
  struct Case {
    MapRecipe recipe;
    double x, height;
  };
  MapRecipe first;  // the first map: a ravine over gentle hills
  first.seed = 1101;
  first.length = 2300;
  first.hills = {0.8, 1.0, 0.8};
  first.ravines = {{1455, 1506, 12.4}};
  MapRecipe later;  // a map with a tunnel and a kicker
  later.seed = 3103;
  later.length = 3560;
  later.hills = {0.86, 1.0, 0.82};
  later.ravines = {{546, 606, 12.1}, {1997, 2063, 11.0}};
  later.tunnels = {{2228, 2316}};
  later.kickers = {{1306, 22.2, 1.5}, {3200, 20.2, 1.45}};
  const Case cases[] = {
      {first, -60.0, -0.0},
      {first, 0.0, 0.0},
      {first, 35.0, 1.3234263750885134},
      {first, 500.25, -4.6899126272271},
      {first, 1465.0, -6.423839427351623},
      {first, 2295.0, 13.09829158856272},
      {later, 35.0, -4.063668012073162},
      {later, 500.25, -0.5891398999938642},
      {later, 556.0, -10.103577989527276},
      {later, 3555.0, -4.0208506641430715},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MapCourse(c.recipe).Height(c.x), c.height) << c.recipe.seed << " at " << c.x;
}

TEST(MapCourse, HillsWithNoGroundForAKindOfHazardAreRefusedNamingIt) {
  MapRecipe steep;  // so steep that no stretch is level enough for a grave mound
  steep.seed = 1;
  steep.length = 3000;
  steep.hills = {12, 0.5, 1};
  steep.density = {0, 0, 0, 1, 0, 0};
  CourseTheme theme;
  theme.props = {{"sprites/tombstone.svg", 1.0, 1.25}};
  SceneWriter scene;
  try {
    AddMapCourse(scene, steep, theme);
    FAIL() << "no spot was found, yet the course was made";
  } catch (const NoSpot& e) {
    EXPECT_NE(std::string(e.what()).find("obstacles"), std::string::npos) << e.what();
  }
  steep.density[kObstacles] = 0;  // a map that asks for none is built
  SceneWriter again;
  EXPECT_EQ(AddMapCourse(again, steep, theme).hazards[kObstacles], 0);
}

}  // namespace
}  // namespace gh::course
