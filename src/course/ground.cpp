/*
 * Writes a course's ground and bridges into a scene as solid chains with a drawn fill. AddGround
 * cuts the run into segments, samples and simplifies each, and builds collider and picture from
 * the same points, so what is seen is what the car drives on. AddBridge lays one straight chain
 * between two points and hangs posts below it.
 */
#include "course/ground.h"

#include <algorithm>
#include <cstdio>

#include "course/python_number.h"
#include "course/simplify.h"

namespace gh::course {

JsonOut GroundRenderer(const std::vector<Point>& points, JsonOut bottom, const GroundLook& look, int order) {
  return Component("TerrainRenderer")
      .Set("points", JsonOut::Points(points))
      .Set("bottom", std::move(bottom))
      .Set("fillColor", look.fill)
      .Set("fillSprite", look.tile)
      .Set("fillTileSize", JsonOut::Wholes({8, 8}))
      .Set("outlineColor", look.outline)
      .Set("outlineWidth", 0.35)
      .Set("sortingOrder", order);
}

std::vector<int> AddGround(SceneWriter& scene, const GroundProfile& ground, int parent, double xStart,
                           double xEnd, const GroundLook& look, double segment, double spacing) {
  std::vector<int> ids;
  int index = 0;
  // The last segment takes what is left: 0 to 450 with a segment of 200 gives lengths 200, 200 and
  // 50. `segment` and `spacing` must be above 0, or the loops would not end.
  for (double x = xStart; x < xEnd; ++index) {
    const double segEnd = std::min(xEnd, x + segment);
    std::vector<Point> samples;
    for (double px = x; px < segEnd; px += spacing)
      samples.push_back({Round(px, 3), Round(ground.Height(px), 3)});
    // The sampling loop stops short of the end, so the end is added by itself. The next segment's
    // first sample is taken at the same x and equals this one, which leaves no gap between
    // neighbours.
    samples.push_back({Round(segEnd, 3), Round(ground.Height(segEnd), 3)});
    const std::vector<Point> pts = Simplified(samples);
    // Right to left: a chain is solid on the right of its direction.
    const std::vector<Point> chain(pts.rbegin(), pts.rend());
    double lowest = pts[0].y;
    for (const Point& p : pts) lowest = std::min(lowest, p.y);
    char name[32];
    std::snprintf(name, sizeof name, "Ground_%02d", index);
    ids.push_back(scene.Add(NewObject(name).Parent(parent).Components({
        Component("ChainCollider").Set("points", JsonOut::Points(chain)).Set("friction", 1.0),
        GroundRenderer(pts, JsonOut::Whole(RoundWhole(lowest - 30)), look, 0),
        Component("Ground"),
    })));
    x = segEnd;
  }
  return ids;
}

int AddBridge(SceneWriter& scene, int parent, Point from, Point to, const std::string& name,
              const std::string& colour) {
  // Written from `to` back to `from`, so with `from` on the left the deck is solid from above,
  // like the ground chains.
  const std::vector<Point> pts = {{Round(to.x, 3), Round(to.y, 3)}, {Round(from.x, 3), Round(from.y, 3)}};
  const int id = scene.Add(NewObject(name).Parent(parent).Components({
      Component("ChainCollider").Set("points", JsonOut::Points(pts)).Set("friction", 1.0),
      Component("TerrainRenderer")
          .Set("points", JsonOut::Points({from, to}))
          .Set("bottom", std::min(from.y, to.y) - 0.7)
          .Set("fillColor", colour)
          .Set("outlineColor", "#3b2616")
          .Set("outlineWidth", 0.18)
          .Set("sortingOrder", 1),
      Component("Bridge"),
  }));
  // A 20 long bridge gets 2 steps and so 3 posts, 10 apart; one shorter than 16 gets a post at
  // each end only.
  const int steps = std::max(1, static_cast<int>((to.x - from.x) / 8));
  for (int i = 0; i <= steps; ++i) {
    const double x = from.x + (to.x - from.x) * i / steps;
    const double y = from.y + (to.y - from.y) * i / steps;
    // The picture is 12 long and turned upright, so a centre 6 below the deck puts its top on the
    // deck line.
    scene.Add(NewObject("Post_" + std::to_string(i))
                  .Parent(id)
                  .At({x, y - 6, 0.5})
                  .Turned(90)
                  .Components({Component("SpriteRenderer")
                                   .Set("sprite", "sprites/iron_stick.svg")
                                   .Set("size", JsonOut::List({JsonOut::Whole(12), JsonOut::Real(0.45)}))
                                   .Set("sortingOrder", -1)
                                   .Set("color", colour)}));
  }
  return id;
}

}  // namespace gh::course
