// The engine frame bench's floor: the valley scene in bare Box2D, in a
// program of its own, so that Box2D runs as shipped (the C library's sine and
// cosine, its own step timers), not with the functions the game puts in
// their place. Steps the scene `steps` fixed steps `rounds` times and prints
// the fastest round's seconds and the pile's top.
//
//   bare_box2d STEPS ROUNDS
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "valley_scene.h"

namespace {

using namespace gh::valley;

double StepOnce(int steps, float& pileTop) {
  b2World world(b2Vec2(0, -9.81f));
  b2BodyDef groundDef;
  b2Body* ground = world.CreateBody(&groundDef);
  std::vector<b2Vec2> valley;
  for (const Point& p : kValley) valley.emplace_back(p.x, p.y);
  b2ChainShape chain;
  b2Vec2 first = valley[0], second = valley[1], last = valley.back(), beforeLast = valley[valley.size() - 2];
  chain.CreateChain(valley.data(), kValleyPoints, first + (first - second), last + (last - beforeLast));
  b2FixtureDef chainDef;
  chainDef.shape = &chain;
  chainDef.friction = kFriction;
  ground->CreateFixture(&chainDef);
  std::vector<b2Body*> bodies;
  for (int i = 0; i < kBodies; ++i) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    const Point p = StartOf(i);
    def.position.Set(p.x, p.y);
    def.angularDamping = kAngularDamping;
    b2Body* b = world.CreateBody(&def);
    b2CircleShape ball;
    ball.m_radius = kBallRadius;
    b2PolygonShape box;
    box.SetAsBox(kBoxSize / 2, kBoxSize / 2);
    b2FixtureDef fd;
    fd.shape = IsBall(i) ? static_cast<b2Shape*>(&ball) : &box;
    fd.friction = kFriction;
    // 1 kg, like the engine's default mass.
    fd.density = IsBall(i) ? 1 / (b2_pi * kBallRadius * kBallRadius) : 1 / (kBoxSize * kBoxSize);
    b->CreateFixture(&fd);
    bodies.push_back(b);
  }
  const auto start = std::chrono::steady_clock::now();
  for (int s = 0; s < steps; ++s) world.Step(kStep, kVelocityIterations, kPositionIterations);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  pileTop = -1e9f;
  for (b2Body* b : bodies) pileTop = std::max(pileTop, b->GetPosition().y);
  return seconds;
}

}  // namespace

int main(int argc, char** argv) {
  const int steps = argc > 1 ? std::atoi(argv[1]) : 0;
  const int rounds = argc > 2 ? std::atoi(argv[2]) : 1;
  if (steps <= 0 || rounds <= 0) {
    std::fprintf(stderr, "usage: bare_box2d STEPS ROUNDS\n");
    return 2;
  }
  double best = 1e9;
  float top = 0;
  for (int r = 0; r < rounds; ++r) best = std::min(best, StepOnce(steps, top));
  std::printf("%.9f %.4f\n", best, top);
  return 0;
}
