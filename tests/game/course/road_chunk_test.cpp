// The endless road: each chunk a pure function of its seed and index, one
// continuous ground across chunk ends, level at the start, harder with
// distance, and every chunk a scene the game reads.
#include "course/road_chunk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "course/python_number.h"
#include "course/road_course.h"
#include "course/road_seed.h"
#include "names/shared_names.h"
#include "platform/core/scene_file.h"
#include "support/parsed_json.h"

namespace gh {
namespace {

RoadStyle Churchyard() {
  RoadStyle s;
  s.groundFill = "#2a1d2e";
  s.groundOutline = "#5f8f3a";
  s.groundTile = "sprites/ground_tile.svg";
  s.bridgeColour = "#7a5230";
  s.waterColour = "#ffffff";
  s.props = {{"sprites/dead_tree.svg", 4.0f, 6.0f}, {"sprites/tombstone.svg", 1.0f, 1.25f}};
  return s;
}

// What a chunk's document holds, counted.
struct ChunkCounts {
  std::map<std::string, int> tags;  // hazards by tag
  int bridges = 0, tunnels = 0;
  std::vector<std::vector<double>> ground;  // each ground chain's drawn points, x y x y...
};

ChunkCounts CountsOf(const std::string& text) {
  const JsonDocument doc = test::ParsedJson(text);
  ChunkCounts c;
  for (const JsonValue& o : doc["objects"].array()) {
    const std::string name = o["name"].get<std::string>();
    if (o.contains("tag")) ++c.tags[o["tag"].get<std::string>()];
    if (name.rfind("Bridge", 0) == 0) ++c.bridges;
    if (name.rfind("Tunnel_", 0) == 0) ++c.tunnels;
    if (name.rfind("Ground_", 0) != 0) continue;
    for (const JsonValue& comp : o["components"].array()) {
      if (comp["type"].get<std::string>() != "TerrainRenderer") continue;
      std::vector<double> points;
      for (const JsonValue& p : comp["points"].array()) {
        points.push_back(p[0].get<double>());
        points.push_back(p[1].get<double>());
      }
      c.ground.push_back(points);
    }
  }
  return c;
}

TEST(RoadChunk, IsAPureFunctionOfItsSeedAndIndex) {
  const RoadStyle style = Churchyard();
  for (int index : {0, 1, 7, 60}) {
    const std::string text = MakeRoadChunk(style, 42, index);
    EXPECT_EQ(text, MakeRoadChunk(style, 42, index));
    EXPECT_NE(text, MakeRoadChunk(style, 43, index));
    EXPECT_NE(text.find("\"name\":\"RoadChunk_" + std::to_string(index) + "\""), std::string::npos);
    EXPECT_EQ(text.rfind("{\"objects\":[{\"id\":1,", 0), 0u);  // ids from 1, the root first
  }
  EXPECT_THROW(MakeRoadChunk(style, 42, -1), std::invalid_argument);
}

TEST(RoadChunk, TheGroundRunsOnAcrossChunkEnds) {
  const RoadStyle style = Churchyard();
  for (uint32_t seed : {1u, 20270104u}) {
    ChunkCounts before = CountsOf(MakeRoadChunk(style, seed, 0));
    EXPECT_EQ(before.ground.front()[0], 0.0);  // from the start line
    for (int index = 1; index < 60; ++index) {
      SCOPED_TRACE(index);
      const ChunkCounts next = CountsOf(MakeRoadChunk(style, seed, index));
      const std::vector<double>& last = before.ground.back();
      const std::vector<double>& first = next.ground.front();
      const double border = index * kRoadChunkLength;
      EXPECT_EQ(last[last.size() - 2], border);
      EXPECT_EQ(first[0], border);
      EXPECT_EQ(last.back(), first[1]);  // the same height, to the last digit written
      // Either side of the border the ground is the same one function, with no step.
      EXPECT_NEAR(RoadHeight(seed, border - 1e-6), RoadHeight(seed, border), 1e-5);
      EXPECT_EQ(RoadHeight(seed, border),
                course::RoadChunkCourse(seed, course::PlanRoadChunk(seed, index - 1)).Height(border));
      before = next;
    }
  }
}

TEST(RoadChunk, FeaturesAndTheirEasesLieWhollyInsideTheirChunk) {
  int features = 0;
  for (int index = 0; index < 400; ++index) {
    const course::RoadChunkPlan plan = course::PlanRoadChunk(7, index);
    const course::CourseShape& s = plan.shape;
    for (const course::Ravine& r : s.ravines) EXPECT_TRUE(plan.x0 < r.x0 && r.x1 < plan.x1) << index;
    for (const course::Span& f : s.flats)
      EXPECT_TRUE(plan.x0 < f.x0 - s.flatEase && f.x1 + s.flatEase < plan.x1) << index;
    for (const course::Kicker& k : s.kickers) EXPECT_TRUE(plan.x0 < k.x0 && k.end() < plan.x1) << index;
    features += static_cast<int>(s.ravines.size() + s.flats.size() + s.kickers.size());
    EXPECT_LE(s.ravines.size() + s.flats.size() + s.kickers.size(), 1u) << index;
  }
  EXPECT_GT(features, 100);  // roughly one chunk in three or more has one
}

// The steepest the drivable ground gets over [a, b], degrees up or down,
// leaving out the ravines (under their bridges).
double Steepest(const course::Course& ground, double a, double b) {
  double worst = 0;
  for (double x = a; x < b; x += 0.5) {
    bool inRavine = false;
    for (const course::Ravine& r : ground.shape().ravines) inRavine |= x + 0.5 >= r.x0 && x <= r.x1;
    if (!inRavine)
      worst =
          std::max(worst, std::fabs(std::atan2(ground.Height(x + 0.5) - ground.Height(x), 0.5)) * 180 / M_PI);
  }
  return worst;
}

TEST(RoadChunk, NoFeatureMakesTheGroundAWall) {
  // A tunnel's level stretch eased into the tall hills of the tenth kilometre
  // once made a 53 degree wall on the sixth theme's road, chunk 96.
  for (int level = 1; level <= 10; ++level) {
    const uint32_t seed = EndlessSeed(level);
    for (int index = 1; index < 150; ++index) {
      const course::RoadChunkPlan plan = course::PlanRoadChunk(seed, index);
      course::RoadChunkPlan bare = plan;
      bare.shape.ravines.clear();
      bare.shape.flats.clear();
      bare.shape.kickers.clear();
      const double hills = Steepest(course::RoadChunkCourse(seed, bare), plan.x0, plan.x1);
      const double road = Steepest(course::RoadChunkCourse(seed, plan), plan.x0, plan.x1);
      EXPECT_LE(road, std::max(24.0, hills) + 1e-9) << "level " << level << " chunk " << index;
      for (const course::Ravine& r : plan.shape.ravines) {
        const course::Course ground = course::RoadChunkCourse(seed, plan);
        EXPECT_LE(std::fabs(ground.Height(r.x1) - ground.Height(r.x0)) / (r.x1 - r.x0),
                  std::tan(18.5 * M_PI / 180))
            << "the bridge of level " << level << " chunk " << index;
      }
    }
  }
}

TEST(RoadChunk, TheRoadIsLevelWhereTheCarStarts) {
  for (uint32_t seed : {1u, 99u, 4000000000u})
    for (double x = -60.0; x <= 20.0; x += 0.5) EXPECT_EQ(RoadHeight(seed, x), 0.0) << seed << " at " << x;
  EXPECT_EQ(CountsOf(MakeRoadChunk(Churchyard(), 1, 0)).bridges, 0);  // no feature on the first chunk
}

TEST(RoadChunk, TheRoadGrowsHarderWithDistance) {
  // The first two kilometres against two around the hardest stretch, over a few seeds.
  const RoadStyle style = Churchyard();
  struct Stretch {
    int hazards = 0, ravines = 0;
    double ravineWidth = 0, climb = 0;
  };
  auto measure = [&](uint32_t seed, int from) {
    Stretch s;
    for (int index = from; index < from + 10; ++index) {
      const ChunkCounts c = CountsOf(MakeRoadChunk(style, seed, index));
      for (const char* tag :
           {names::tag::kZombie, names::tag::kDestroyableObject, names::tag::kDestroyableStick,
            names::tag::kNondestroyableObject, names::tag::kGroundWater})
        s.hazards += c.tags.count(tag) ? c.tags.at(tag) : 0;
      const course::RoadChunkPlan plan = course::PlanRoadChunk(seed, index);
      for (const course::Ravine& r : plan.shape.ravines) {
        ++s.ravines;
        s.ravineWidth += r.x1 - r.x0;
      }
      const course::Course ground = course::RoadChunkCourse(seed, plan);
      for (double x = plan.x0; x < plan.x1; x += 1.0)
        s.climb = std::max(s.climb, std::fabs(ground.HillHeight(x + 1) - ground.HillHeight(x)));
    }
    return s;
  };
  Stretch early, late;
  for (uint32_t seed : {3u, 11u, 2027u, 77777u}) {
    const Stretch e = measure(seed, 0), l = measure(seed, 45);
    early.hazards += e.hazards;
    late.hazards += l.hazards;
    early.ravines += e.ravines;
    late.ravines += l.ravines;
    early.ravineWidth += e.ravineWidth;
    late.ravineWidth += l.ravineWidth;
    EXPECT_GT(l.climb, e.climb * 1.4) << seed;  // the hills grow
  }
  EXPECT_GT(late.hazards, early.hazards * 2);
  EXPECT_GT(late.ravines, early.ravines);
  ASSERT_GT(early.ravines, 0);
  EXPECT_GT(late.ravineWidth / late.ravines, early.ravineWidth / early.ravines + 10);
}

TEST(RoadChunk, EveryChunkIsASceneTheGameReads) {
  const RoadStyle style = Churchyard();
  std::map<std::string, int> tags;
  int bridges = 0, tunnels = 0;
  for (int index = 0; index < 300; ++index) {
    const std::string text = MakeRoadChunk(style, 5, index);
    const ChunkCounts c = CountsOf(text);
    for (const auto& [tag, n] : c.tags) tags[tag] += n;
    bridges += c.bridges;
    tunnels += c.tunnels;
    if (index % 10 == 0 || c.bridges || c.tunnels) {
      SCOPED_TRACE(index);
      EXPECT_NO_THROW(ReadSceneText(text, "RoadChunk_" + std::to_string(index)));
    }
  }
  // Over 60 km every kind of hazard and feature turns up.
  for (const char* tag :
       {names::tag::kZombie, names::tag::kDestroyableObject, names::tag::kDestroyableStick,
        names::tag::kNondestroyableObject, names::tag::kGroundWater, names::tag::kBackground})
    EXPECT_GT(tags[tag], 10) << tag;
  EXPECT_GT(bridges, 10);
  EXPECT_GT(tunnels, 10);
}

TEST(RoadChunk, ABridgeIsDrawnToTheMillimetreAsTheGroundIs) {
  // What the sine gives differs in the last bit between the desktop and the
  // page; rounded, the road's text is the same in both.
  const RoadStyle style = Churchyard();
  int bridges = 0;
  for (int index = 1; index < 80; ++index) {
    const JsonDocument doc = test::ParsedJson(MakeRoadChunk(style, 5, index));
    for (const JsonValue& o : doc["objects"].array()) {
      if (o["name"].get<std::string>() != "Bridge") continue;
      ++bridges;
      for (const JsonValue& c : o["components"].array())
        for (const JsonValue& p : c["points"].array())
          for (const JsonValue& v : p.array())
            EXPECT_EQ(v.get<double>(), course::Round(v.get<double>(), 3)) << index;
    }
  }
  EXPECT_GT(bridges, 3);
}

TEST(RoadChunk, ARoadWithoutPropsIsBare) {
  RoadStyle bare = Churchyard();
  bare.props.clear();
  for (int index = 0; index < 5; ++index)
    EXPECT_EQ(CountsOf(MakeRoadChunk(bare, 9, index)).tags.count(names::tag::kBackground), 0u);
}

}  // namespace
}  // namespace gh
