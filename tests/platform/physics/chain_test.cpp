#include <gtest/gtest.h>

#include "physics_scene.h"

namespace gh::test {
namespace {

// Box2D 2.4 chains collide on one side only: the right-hand side of each
// edge's direction. A surface listed right to left (x decreasing) has its
// solid side up, so a ball dropped on it rests there; listed left to right,
// the solid side faces down and the ball falls straight through from above.
// Mirroring the chain's object keeps the solid side where it was drawn.
struct ChainCase {
  const char* name;
  std::vector<Vec2> points;
  float scaleX;
  bool holdsTheBall;
};

void PrintTo(const ChainCase& c, std::ostream* os) { *os << c.name; }

class OneSidedChain : public ::testing::TestWithParam<ChainCase> {};

TEST_P(OneSidedChain, BallDroppedFromAbove) {
  const ChainCase& c = GetParam();
  World w;
  SceneObject& ground = w.Create("Ground");
  ground.transform().SetLocalScale({c.scaleX, 1, 1});
  ground.Add<ChainCollider>().points = c.points;
  RigidBody& ball = MakeBall(w, "Ball", {0.3f, 2});
  RunSeconds(w, 2);

  if (c.holdsTheBall)
    EXPECT_NEAR(BodyPosition(ball).y, 0.5f, 0.02f);
  else
    EXPECT_LT(BodyPosition(ball).y, -5);
}

INSTANTIATE_TEST_SUITE_P(
    Chains, OneSidedChain,
    ::testing::Values(ChainCase{"RightToLeft", {{5, 0}, {0, 0}, {-5, 0}}, 1, true},
                      ChainCase{"LeftToRight", {{-5, 0}, {0, 0}, {5, 0}}, 1, false},
                      ChainCase{"RightToLeftMirrored", {{5, 0}, {0, 0}, {-5, 0}}, -1, true},
                      ChainCase{"LeftToRightMirrored", {{-5, 0}, {0, 0}, {5, 0}}, -1, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gh::test
