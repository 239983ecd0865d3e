// The progress bar: each race uses the segment of its stage, and the marker
// moves along it by the car's percentage.
#include "race/position_panel.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "game/support/race_fixture.h"
#include "race/game_manager.h"

namespace gh::test {
namespace {

// A bar 600 wide centred on the panel with stage markers at -100 and 100,
// and the moving marker off the bar's line.
struct Panel {
  World world;
  PositionPanel* panel = nullptr;
  SceneObject* marker = nullptr;

  Panel() {
    SceneObject& root = world.Create("PositionPanel");
    panel = &root.Add<PositionPanel>();
    SceneObject& bar = world.Create("Bar", &root);
    bar.Add<ImageControl>().size = {600, 22};
    panel->length = bar.GetRef<ImageControl>();
    for (float x : {-100.0f, 100.0f}) {
      SceneObject& point = world.Create("StageEnd", &root);
      point.transform().SetLocalPosition({x, 0, 0});
      point.Add<ImageControl>();
      panel->points.push_back(point.GetRef<ImageControl>());
    }
    marker = &world.Create("CarMarker", &root);
    marker->transform().SetLocalPosition({55, 16, 3});
    marker->Add<ImageControl>();
    panel->currentPosition = marker->GetRef<ImageControl>();
    world.AttachPending();
  }
  Vec3 at() const { return marker->transform().localPosition(); }
};

TEST(PositionPanel, TheMarkerMovesAcrossItsStagesSegmentByPercent) {
  struct Case {
    int stage;
    int percent;
    float x;
  };
  const Case cases[] = {
      {1, 0, -300},   {1, 50, -200}, {1, 100, -100}, {2, 0, -100},  {2, 50, 0},
      {2, 100, 100},  {3, 0, 100},   {3, 25, 150},   {3, 100, 300}, {2, 150, 200},  // not clamped
      {2, -50, -200},
  };
  for (Case c : cases) {
    SCOPED_TRACE(testing::Message() << "stage " << c.stage << " at " << c.percent << "%");
    Panel p;
    p.panel->SetCurrentStage(c.stage);
    p.panel->SetCurrentPosition(c.percent);
    EXPECT_FLOAT_EQ(p.at().x, c.x);
    EXPECT_FLOAT_EQ(p.at().y, 16);
    EXPECT_FLOAT_EQ(p.at().z, 3);
  }
}

TEST(PositionPanel, ChoosingAStagePutsTheMarkerAtItsLeftEnd) {
  for (auto [stage, x] : {std::pair{1, -300.0f}, {2, -100.0f}, {3, 100.0f}}) {
    SCOPED_TRACE(stage);
    Panel p;
    p.panel->SetCurrentStage(stage);
    EXPECT_FLOAT_EQ(p.at().x, x);
    EXPECT_FLOAT_EQ(p.at().y, 16);
    EXPECT_FLOAT_EQ(p.at().z, 3);
  }
}

TEST(PositionPanel, AStageOutsideTheBarSitsAtItsNearerEnd) {
  // Stages past the last marker's segment, or before the first, read no marker
  // beyond the list: they pin the marker to the bar's end.
  for (auto [stage, x] : {std::pair{4, 300.0f},
                          {9, 300.0f},
                          {INT32_MAX, 300.0f},
                          {0, -300.0f},
                          {-3, -300.0f},
                          {INT32_MIN, -300.0f}}) {
    SCOPED_TRACE(stage);
    Panel p;
    p.panel->SetCurrentStage(stage);
    EXPECT_FLOAT_EQ(p.at().x, x);
    p.panel->SetCurrentPosition(50);
    EXPECT_FLOAT_EQ(p.at().x, x);
  }
}

TEST(PositionPanel, TheRaceSetsItsStageBeforeItsFirstFrame) {
  FreshStoreAndSilence();
  RaceFixture race;
  SceneObject* marker = race.world.FindByPath("Canvas/PositionPanel/CarMarker");
  ASSERT_NE(marker, nullptr);
  marker->transform().SetLocalPosition({123, 16, 0});
  race.Frame();
  // Stage 1 of a 480 wide bar starts at its left end.
  EXPECT_EQ(race.gm().currentStage, 1);
  EXPECT_FLOAT_EQ(marker->transform().localPosition().x, -240);
  EXPECT_FLOAT_EQ(marker->transform().localPosition().y, 16);
  // Stage 1 ends at the first marker, -80.
  race.gm().GetPositionPanel()->SetCurrentPosition(50);
  EXPECT_FLOAT_EQ(marker->transform().localPosition().x, -160);
}

}  // namespace
}  // namespace gh::test
