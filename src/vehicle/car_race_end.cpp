// CarController's end-of-race checks and timers: the finish, resting on the
// roof, running out of service, standing idle, the average speed and the
// progress panel.
#include <cmath>

#include "platform/core/world.h"
#include "platform/input/haptics.h"
#include "race/game_manager.h"
#include "race/position_panel.h"
#include "vehicle/car_controller.h"

namespace gh {

float CarController::AverageSpeed() const {
  // No sample yet (a car placed at the end of its course): report standing still, not 0/0.
  if (speedCheckCount == 0) return 0;
  // Both operands become floats first, so a total of 37 over 3 samples gives about 12.3, not 12.
  return static_cast<float>(speedTotal) / static_cast<float>(speedCheckCount);
}

int32_t CarController::DistancePercent() const {
  GameManager* gm = gameManager.Get();
  // An endless road has no length to be a share of.
  if (!gm || gm->IsEndless() || gm->GetMaxDistance() <= 0) return 0;
  float x = transform().position().x;
  if (x < 0) return 0;
  float percent = std::floor(x * 100.0f / static_cast<float>(gm->GetMaxDistance()));
  return percent > 100 ? 100 : static_cast<int32_t>(percent);
}

void CarController::CheckIfFinished() {
  GameManager* gm = gameManager.Get();
  if (!gm || gm->IsEndless() || transform().position().x < static_cast<float>(gm->GetMaxDistance())) return;
  if (!finished) {
    finished = true;
    gm->FinishGame();
    world().System<Haptics>().Pulse(HapticKind::Finish);
  }
  StopCar();
  StopBoost();
  if (currentSpeedIndicator < 1 && gm->IsGameFinished()) gm->CompleteGame(100, AverageSpeed());
}

float CarController::ChassisPitch() const {
  float angle = std::fmod(transform().rotation(), 360.0f);
  if (angle > 180) angle -= 360;
  if (angle < -180) angle += 360;
  return angle;
}

void CarController::CheckIfUpsideDown() {
  if (isUpsideDown || finished || !RaceInPlay()) return;
  if (!ChassisUpsideDown() || currentSpeedIndicator >= 4) {
    upsideDownSeconds = 0;
    return;
  }
  upsideDownSeconds += world().time().deltaTime;
  if (upsideDownSeconds >= UPSIDE_DOWN_SECONDS) UpsideDown();
}

void CarController::CheckCarForNotPressingGas() {
  // Once the car is out of service a held pedal no longer holds the race:
  // the countdown to the results runs with the gas held or not.
  if ((GasHeld() && !outOfService()) || finished || !RaceInPlay()) return;
  if (gasNotPressedSeconds > 0) {
    gasNotPressedSeconds -= world().time().deltaTime;
    return;
  }
  CheckCarIfOutOfService();
}

void CarController::CheckCarIfOutOfService() {
  if (outOfService() && currentSpeedIndicator < 4) {
    StopCar();
    if (GameManager* gm = gameManager.Get()) gm->CompleteGame(DistancePercent(), AverageSpeed());
  }
}

void CarController::SpeedCheck() {
  if (!RaceInPlay()) return;
  _speedCheckSeconds -= static_cast<double>(world().time().deltaTime);
  if (_speedCheckSeconds < 0) {
    _speedCheckSeconds = speedCheckSeconds;
    // The cast drops any fraction, so a speed of 12.9 adds 12.
    speedTotal += static_cast<int64_t>(currentSpeedIndicator);
    ++speedCheckCount;
  }
}

void CarController::UpdatePositionPanel() {
  _updatePositionPanelSeconds -= static_cast<double>(world().time().deltaTime);
  if (_updatePositionPanelSeconds < 0) {
    _updatePositionPanelSeconds = updatePositionPanelSeconds;
    GameManager* gm = gameManager.Get();
    if (PositionPanel* panel = gm ? gm->GetPositionPanel() : nullptr)
      panel->SetCurrentPosition(DistancePercent());
  }
}

// Idling needs all three conditions at once; if one fails, the full countdown starts again.
// ThrowBullet refills it too, so shooting counts as activity.
void CarController::InactiveCount() {
  if (!GasHeld() && currentSpeedIndicator < 4 && RaceInPlay()) {
    _inactiveCountdown -= world().time().deltaTime;
    if (_inactiveCountdown < 0)
      if (GameManager* gm = gameManager.Get()) gm->PauseGame();
  } else {
    _inactiveCountdown = INACTIVE_COUNTDOWN;
  }
}

}  // namespace gh
