// The explosion's camera shake: only where the run allows it and the scene's
// setting is on, small, short, and the camera ends where it started.
#include "world/camera_shake.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/world/world_rig.h"

namespace gh::test {
namespace {

struct AllowScope {
  explicit AllowScope(bool allowed) { CameraShake::AllowInThisRun(allowed); }
  ~AllowScope() { CameraShake::AllowInThisRun(false); }
};

TEST(CameraShake, NudgesTheCameraBrieflyOnlyWhereAllowedAndSwitchedOn) {
  struct Case {
    bool runAllows;
    bool setting;
    bool shakes;
  };
  for (Case c : {Case{true, true, true}, Case{false, true, false}, Case{true, false, false}}) {
    SCOPED_TRACE(testing::Message() << "run allows " << c.runAllows << ", setting " << c.setting);
    AllowScope allow(c.runAllows);
    World world;
    SceneObject& camera = AddMainCamera(world, {5, 2, -10}, 10);
    CameraShake& shake = camera.Add<CameraShake>();
    shake.shakeEnabled = c.setting;
    world.Frame(kFrame);
    shake.Shake();
    float largest = 0;
    for (int i = 0; i < 60; ++i) {
      world.Frame(kFrame);
      Vec3 p = camera.transform().position();
      largest = std::max(largest, std::hypot(p.x - 5, p.y - 2));
    }
    EXPECT_EQ(largest > 0, c.shakes);
    EXPECT_LE(largest, shake.amplitude * std::sqrt(2.0f));
    EXPECT_FALSE(shake.shaking());
    EXPECT_NEAR(camera.transform().position().x, 5, 1e-5f);
    EXPECT_NEAR(camera.transform().position().y, 2, 1e-5f);
  }
}

}  // namespace
}  // namespace gh::test
