#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace gh::test {
namespace {

// The game's do-nothing timers stand in for Box2D's: its steps read no clock,
// and its profile (which nothing reads) stays at zero.
TEST(Box2DTimers, StepsReadNoClock) {
  b2Timer timer;
  std::this_thread::sleep_for(std::chrono::milliseconds(3));
  EXPECT_EQ(timer.GetMilliseconds(), 0.0f);

  b2World world(b2Vec2(0, -9.81f));
  b2BodyDef groundDef;
  b2Body* ground = world.CreateBody(&groundDef);
  b2PolygonShape floor;
  floor.SetAsBox(50, 0.5f);
  ground->CreateFixture(&floor, 0);
  b2PolygonShape box;
  box.SetAsBox(0.5f, 0.5f);
  for (int i = 0; i < 200; ++i) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(-40.0f + (i % 40) * 2.0f, 1.0f + (i / 40) * 1.1f);
    world.CreateBody(&def)->CreateFixture(&box, 1);
  }
  for (int i = 0; i < 20; ++i) world.Step(0.02f, 8, 3);
  const b2Profile& p = world.GetProfile();
  EXPECT_EQ(p.step, 0.0f);
  EXPECT_EQ(p.collide, 0.0f);
  EXPECT_EQ(p.solve, 0.0f);
  EXPECT_GT(world.GetContactCount(), 100);  // the steps did their work
}

}  // namespace
}  // namespace gh::test
