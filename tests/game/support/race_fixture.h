#pragma once
// A race scene loaded into a world with a fresh in-memory store and no sound,
// stepped at the game's headless frame rate. Game tests drive it through the
// same tagged controls the player presses.
#include <functional>
#include <string>

#include "platform/core/world.h"

namespace gh {
class CarController;
class GameManager;
struct SceneData;
}  // namespace gh

namespace gh::test {

constexpr float kFrameStep = 1.0f / 60.0f;

// Resets the store (in memory) and silences the audio device; returns the store
// so a test can seed saved progress before loading a scene.
void FreshStoreAndSilence();

class RaceFixture {
 public:
  // Loads the scene by name; the store is left as the caller seeded it.
  explicit RaceFixture(const std::string& scene = "Level_01_01");
  // Builds a scene document read (and perhaps rearranged) by the test.
  explicit RaceFixture(const SceneData& scene);

  World world;

  SceneObject& carObject();
  CarController& car();
  GameManager& gm();

  void Frame() { world.Frame(kFrameStep); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  // Frames until done() is true or the game seconds are up; true when done.
  bool RunUntil(const std::function<bool()>& done, double seconds);
  // Runs through the countdown into PLAY.
  void StartRace();

  // Pointer down / up on the object with the tag or path, as a finger would.
  void Press(const std::string& target);
  void Release(const std::string& target);
  void Click(const std::string& target);
};

}  // namespace gh::test
