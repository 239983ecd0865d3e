// Resting bodies cost nothing while they rest: one placed at rest starts
// asleep without waking what it touches, and a sleeping group left far from
// the focus leaves the simulation and comes back as it was.
#include <gtest/gtest.h>

#include "physics_scene.h"

namespace gh::test {
namespace {

// A crate set down beside and on top of a sleeping row of crates: marked as
// placed at rest it sleeps from the start and the row sleeps on; unmarked,
// Box2D makes it awake and its first contacts wake the row.
TEST(Sleep, ACratePlacedAtRestWakesNoneOfItsNeighbours) {
  for (bool placedAtRest : {true, false}) {
    SCOPED_TRACE(placedAtRest ? "placed at rest" : "made awake");
    World w;
    MakeGround(w, 0);
    RigidBody* row[3];
    for (int i = 0; i < 3; ++i) row[i] = &MakeBox(w, "Row", {static_cast<float>(i), 0.5f});
    RunSeconds(w, 3);
    for (RigidBody* crate : row) ASSERT_FALSE(crate->awake());
    const Vec2 middleAt = BodyPosition(*row[1]);

    SceneObject& on = w.Create("On top");
    on.transform().SetPosition({1, 1.5f, 0});
    RigidBody& top = on.Add<RigidBody>();
    top.SetStartAsleep(placedAtRest);
    on.Add<BoxCollider>().size = {1, 1};
    SceneObject& beside = w.Create("Beside");
    beside.transform().SetPosition({3, 0.5f, 0});
    RigidBody& end = beside.Add<RigidBody>();
    end.SetStartAsleep(placedAtRest);
    beside.Add<BoxCollider>().size = {1, 1};
    RunSteps(w, 5);

    for (RigidBody* crate : {row[0], row[1], row[2], &top, &end})
      EXPECT_EQ(crate->awake(), !placedAtRest) << crate->object().name();
    if (!placedAtRest) continue;
    EXPECT_EQ(BodyPosition(*row[1]), middleAt);
    EXPECT_EQ(BodyPosition(top), (Vec2{1, 1.5f})) << "it stays exactly where it was set down";

    // Something moving wakes it like any other sleeping body.
    RigidBody& ball = MakeBall(w, "Ball", {8, 0.5f});
    ball.SetVelocity({-10, 0});
    RunSteps(w, 50);
    EXPECT_TRUE(end.awake()) << "the rolling ball hit the crate at the end of the row";
    EXPECT_LT(BodyPosition(end).x, 3) << "and pushed it";
  }
}

// A stack the focus leaves behind goes out of the simulation asleep, all of
// it, and is simulated again asleep, exactly where it stood, when the focus
// comes back; the next touch wakes it as if it had never left.
TEST(Sleep, ASleepingStackLeftFarBehindComesBackAsleepWhereItStood) {
  World w;
  MakeGround(w, 0, 1000);
  SceneObject& focus = w.Create("Focus");
  RigidBody& bottom = MakeBox(w, "Bottom", {0, 0.5f});
  RigidBody& top = MakeBox(w, "Top", {0, 1.5f});
  PhysicsWorld& physics = w.System<PhysicsWorld>();
  physics.SetFocus(focus.handle());
  RunSeconds(w, 3);
  ASSERT_FALSE(bottom.awake());
  ASSERT_FALSE(top.awake());
  const Vec2 bottomAt = BodyPosition(bottom), topAt = BodyPosition(top);
  const size_t simulatedNear = physics.simulatedBodyCount();

  focus.transform().SetPosition({400, 0, 0});
  RunSeconds(w, 1);
  EXPECT_FALSE(bottom.simulated());
  EXPECT_FALSE(top.simulated());
  EXPECT_EQ(physics.simulatedBodyCount(), simulatedNear - 2);

  focus.transform().SetPosition({20, 0, 0});
  RunSeconds(w, 1);
  ASSERT_TRUE(bottom.simulated());
  ASSERT_TRUE(top.simulated());
  EXPECT_FALSE(bottom.awake());
  EXPECT_FALSE(top.awake()) << "taking out the crate under it woke it";
  EXPECT_EQ(BodyPosition(bottom), bottomAt);
  EXPECT_EQ(BodyPosition(top), topAt);
  EXPECT_EQ(top.transform().position().xy(), topAt);

  RigidBody& ball = MakeBall(w, "Ball", {6, 0.5f});
  ball.SetVelocity({-10, 0});
  RunSteps(w, 50);
  EXPECT_TRUE(bottom.awake()) << "the ball hit the bottom crate";
  EXPECT_TRUE(top.awake()) << "which woke the one on it";
  EXPECT_LT(BodyPosition(bottom).x, bottomAt.x);
}

// A sleeping crate the focus left behind, put somewhere else by game code
// while it was out of the simulation, comes back where it was put, awake: it
// no longer rests on what it slept on, and must not hang in the air.
TEST(Sleep, ASleepingCrateMovedWhileOutOfTheSimulationComesBackAwake) {
  World w;
  MakeGround(w, 0, 1000);
  SceneObject& focus = w.Create("Focus");
  RigidBody& crate = MakeBox(w, "Crate", {0, 0.5f});
  PhysicsWorld& physics = w.System<PhysicsWorld>();
  physics.SetFocus(focus.handle());
  RunSeconds(w, 3);
  ASSERT_FALSE(crate.awake());

  focus.transform().SetPosition({400, 0, 0});
  RunSeconds(w, 1);
  ASSERT_FALSE(crate.simulated());
  crate.transform().SetPosition({405, 5, 0});
  RunSteps(w, 20);
  ASSERT_TRUE(crate.simulated());
  EXPECT_TRUE(crate.awake()) << "it came back asleep in the air";
  RunSeconds(w, 2);
  EXPECT_NEAR(BodyPosition(crate).x, 405, 0.01f);
  EXPECT_NEAR(BodyPosition(crate).y, 0.5f, 0.05f) << "and fell to the ground";
}

}  // namespace
}  // namespace gh::test
