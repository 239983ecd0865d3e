#pragma once
// The race controller: the race state and countdown, the loadout bought in
// the garage, pause, resume, finish and completion, and the race's captions.
// A race scene holds one, on the object tagged "GM" (for game manager), which
// is how the car, the best-run marker and the autopilot find it.
#include <cstdint>
#include <string>

#include "platform/ui/image_control.h"
#include "platform/ui/text_label.h"
#include "race/completed_menu.h"
#include "race/level_activation.h"
#include "race/position_panel.h"

namespace gh {

class CarController;
class PauseMenu;
class RoadStreamer;

class GameManager : public Behaviour {
 public:
  enum class GameState : int32_t { COUNT = 0, PLAY = 1, PAUSED = 2, FINISHED = 3, COMPLETED = 4 };

  static int32_t zombiesHitCount;

  std::string mapLevel;
  int32_t currentStage = 1;
  int32_t maxDistance = 4820;
  Ref<PauseMenu> pauseMenu;
  Ref<CompletedMenu> completedMenu;
  Ref<ControllerPanel> controllerPanel;
  Ref<PositionPanel> positionPanel;
  // Captions set in the device's language at creation. The race has two
  // garage buttons: garageText is the pause panel's, garage2Text the results
  // panel's (its "Garage2" button).
  Ref<TextLabel> outOfFuelText, engineBrokenText, resumeText, restartText, garageText, distanceLabel,
      zombiesHitLabel, averSpeedLabel, successLabel, totalLabel, garage2Text;
  // The notice of a car on its roof, and the results panel's restart (the restart caption).
  Ref<TextLabel> upsideDownText, restart2Text;
  // The endless road, in a race without a map: there is no finish, and the
  // race ends only as the car's other endings end it.
  Ref<RoadStreamer> roadStreamer;

  static void Describe(FieldBuilder<GameManager>& f);

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
  void OnPhysicsStep() override;
  void OnApplicationPause(bool paused) override;

  // Acts only while the race counts down or runs: a finished or completed
  // race cannot be paused back into play.
  void PauseGame();
  void ResumeGame();
  // Ends the race once: a second call in the same race changes nothing.
  void CompleteGame(int32_t distancePercent, float averageSpeed);
  void FinishGame() { state = GameState::FINISHED; }
  void ThrowBullet();
  // Sets the captions in the current language (at creation, and when the player picks another).
  void Locale();
  bool IsGameCount() const { return state == GameState::COUNT; }
  bool IsGameStarted() const { return state == GameState::PLAY; }
  bool IsGameFinished() const { return state == GameState::FINISHED; }
  PositionPanel* GetPositionPanel() const { return positionPanel.Get(); }
  int32_t GetMaxDistance() const { return maxDistance; }
  bool IsEndless() const { return roadStreamer.Get() != nullptr; }
  // Metres from the start line to the furthest the car has been.
  float DistanceDriven() const;
  // Objects built during the race join the proximity lists.
  void AdoptLevelObjects(const std::vector<SceneObject*>& made);
  GameState gameState() const { return state; }
  CarController* car() const;

 private:
  void CountDown();
  // Why the race ends when it is completed with this distance.
  RaceEnding EndingOf(int32_t distancePercent) const;
  // What the race pays: the map's rule, or the endless road's.
  RaceIncome IncomeOfRace(int32_t distancePercent, float averageSpeed) const;
  const SceneObject* carObject() const;
  void SetInitialOptions();
  void PauseSound();
  void RecordStatistics(int32_t distancePercent, float averageSpeed, bool mapFinishedBefore);

  Ref<ImageControl> loadingPanel;
  Ref<TextLabel> countdownText;
  float countDown = 4.0f;
  GameState state = GameState::COUNT;
  Ref<CarController> carController;
  // Switching level objects on and off by their distance to the car.
  LevelActivation levelActivation;
  bool completed_ = false;
};

}  // namespace gh
