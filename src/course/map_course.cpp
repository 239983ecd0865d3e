#include "course/map_course.h"

#include <cstdlib>

#include "course/tunnel.h"

namespace gh::course {
namespace {

constexpr double kRunUp = 60.0;           // ground before the start line
constexpr double kRunOut = 80.0;          // ground beyond the finish, where the car comes to rest
constexpr double kSegment = 400.0;        // terrain chain length: fewer, larger pieces load faster
constexpr double kTunnelApproach = 40.0;  // level road before and after each portal
constexpr double kFinishFlagLift = 3.5;

}  // namespace

Course MapCourse(const MapRecipe& recipe) {
  PythonRandom rng(static_cast<uint64_t>(std::llabs(recipe.seed)));
  CourseShape shape;
  shape.steepLength = recipe.length;
  shape.endFlat = recipe.length - 10;
  shape.ravines = recipe.ravines;
  for (const Span& t : recipe.tunnels)
    shape.flats.push_back({t.x0 - kTunnelApproach, t.x1 + kTunnelApproach});
  shape.kickers = recipe.kickers;
  std::vector<HillTerm> hills = DrawHills(rng, recipe.hills);
  return Course(std::move(hills), std::move(shape));
}

MapCourseFacts AddMapCourse(SceneWriter& scene, const MapRecipe& recipe, const CourseTheme& theme) {
  const Course course = MapCourse(recipe);
  const int terrain = scene.Add(NewObject("Terrain"));
  // The ravines are terrain too: a car that misses a bridge lands in one, hurt but not lost.
  AddGround(scene, course, terrain, -kRunUp, recipe.length + kRunOut, theme.ground, kSegment);
  for (size_t i = 0; i < recipe.ravines.size(); ++i) {
    const Ravine& r = recipe.ravines[i];
    AddBridge(scene, terrain, {r.x0, course.Height(r.x0)}, {r.x1, course.Height(r.x1)},
              i ? "Bridge_" + std::to_string(i) : std::string("Bridge"), theme.bridgeColour);
  }
  for (size_t i = 0; i < recipe.tunnels.size(); ++i) {
    const Span& t = recipe.tunnels[i];
    AddTunnel(scene, terrain, t.x0, t.x1, course.Height((t.x0 + t.x1) / 2), theme.ground,
              static_cast<int>(i));
  }
  scene.Add(NewObject("FinishLine")
                .At({static_cast<double>(recipe.length), course.Height(recipe.length) + kFinishFlagLift, 1})
                .Components({Component("SpriteRenderer")
                                 .Set("sprite", "sprites/flag.svg")
                                 .Set("size", JsonOut::Wholes({3, 3}))
                                 .Set("sortingOrder", 2)}));

  HazardPlan plan;
  plan.end = recipe.length - 40.0;
  plan.clear = FeatureClearZones(recipe.ravines, recipe.tunnels, recipe.kickers);
  plan.density = recipe.density;
  plan.groupsFrom = recipe.length * 0.3;
  PythonRandom rng(static_cast<uint64_t>(std::llabs(recipe.seed + 9)));
  MapCourseFacts facts;
  facts.hazards = PlaceHazards(scene, course, rng, plan, theme.props);
  facts.steepestClimb = course.SteepestClimb(60, recipe.length);
  return facts;
}

}  // namespace gh::course
