#pragma once
// The scene of the engine frame bench, shared by the engine's run and the
// bare Box2D floor (bare_box2d.cpp): 60 bodies, balls and crates, tumbling
// into a chain valley and piling up.
namespace gh::valley {

constexpr int kBodies = 60;
constexpr float kBoxSize = 0.8f;
constexpr float kBallRadius = 0.4f;
constexpr float kFriction = 0.4f;
constexpr float kAngularDamping = 0.05f;
constexpr float kStep = 0.02f;
constexpr int kVelocityIterations = 8, kPositionIterations = 3;

// Right to left, so the valley is solid from inside.
struct Point {
  float x, y;
};
constexpr Point kValley[] = {{12, 8}, {6, 0}, {-6, 0}, {-12, 8}};
constexpr int kValleyPoints = 4;

inline Point StartOf(int i) {
  return {-4.5f + 1.0f * static_cast<float>(i % 10), 2 + 1.1f * static_cast<float>(i / 10)};
}
inline bool IsBall(int i) { return i % 3 == 0; }

}  // namespace gh::valley
