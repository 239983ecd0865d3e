/*
 * Builds the world a game test runs in, then moves it on by fixed frames and by finger events sent
 * to scene objects. Both constructors mute the audio and load a scene but leave the store alone;
 * replacing that is the job of FreshStoreAndSilence. Objects are looked up again on each call, so
 * nothing here keeps a reference across frames.
 */
#include "game/support/race_fixture.h"

#include <gtest/gtest.h>

#include "names/shared_names.h"
#include "platform/audio/audio_device.h"
#include "platform/core/scene_file.h"
#include "platform/input/pointer_dispatch.h"
#include "platform/store/key_value_store.h"
#include "race/game_manager.h"
#include "vehicle/car_controller.h"

namespace gh::test {

namespace {
constexpr PointerEvent kFinger{7, 0, 0};

// Throws on a missing target, so a mistyped tag or path fails the test with its name instead of
// dereferencing null.
SceneObject& Target(World& world, const std::string& target) {
  SceneObject* o = FindTarget(world, target);
  if (!o) throw std::runtime_error("no object '" + target + "' in the scene");
  return *o;
}
}  // namespace

void FreshStoreAndSilence() {
  AudioDevice::Get().SetMuted(true);
  InstallGameStore(KeyValueStore::OpenInMemory());
}

RaceFixture::RaceFixture(const std::string& scene) {
  AudioDevice::Get().SetMuted(true);
  world.LoadSceneNow(scene);
}

RaceFixture::RaceFixture(const SceneData& scene) {
  AudioDevice::Get().SetMuted(true);
  BuildScene(world, scene);
}

SceneObject& RaceFixture::carObject() { return Target(world, names::tag::kCar); }
CarController& RaceFixture::car() { return *carObject().Get<CarController>(); }
GameManager& RaceFixture::gm() { return *Target(world, names::tag::kRaceController).Get<GameManager>(); }

// The condition is checked before each frame and once after the last, so one already true costs no
// frame.
bool RaceFixture::RunUntil(const std::function<bool()>& done, double seconds) {
  for (double t = 0; t < seconds; t += kFrameStep) {
    if (done()) return true;
    Frame();
  }
  return done();
}

void RaceFixture::StartRace() {
  ASSERT_TRUE(RunUntil([&] { return gm().IsGameStarted(); }, 10)) << "the countdown never ended";
}

void RaceFixture::Press(const std::string& target) { SendPointerDown(Target(world, target), kFinger); }
void RaceFixture::Release(const std::string& target) { SendPointerUp(Target(world, target), kFinger); }
void RaceFixture::Click(const std::string& target) {
  Press(target);
  Release(target);
}

}  // namespace gh::test
