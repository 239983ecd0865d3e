// CarController's roof gun: a shot copies the bullet template at the muzzle
// and throws it along the car's own axis.
#include "platform/core/world.h"
#include "platform/physics/rigid_body.h"
#include "race/game_manager.h"
#include "race/race_tally.h"
#include "vehicle/car_controller.h"

namespace gh {

namespace {
constexpr float kShotForce = 20000;
}  // namespace

void CarController::ThrowBullet() {
  GameManager* gm = gameManager.Get();
  if (!gm || !gm->IsGameStarted() || currentBullet < 1) return;
  // Without a template or a muzzle no shell can be made, and a shot that
  // makes nothing must not cost a bullet.
  SceneObject* shellTemplate = bulletPrefab.Get();
  SceneObject* muzzle = bulletSource.Get();
  if (!shellTemplate || !muzzle) return;
  currentBullet -= 1;
  RaceTally::Current().shotsFired += 1;
  // The template itself never runs (it sits inactive); each copy is made live.
  SceneObject& shell =
      world().Copy(*shellTemplate, muzzle->transform().position(), muzzle->transform().rotation());
  shell.SetActive(true);
  if (RigidBody* body = shell.Get<RigidBody>()) {
    Vec2 forward = transform().Right();
    body->AddForce({forward.x * kShotForce, forward.y * kShotForce});
  }
  SetLabelNumber(currentBulletText, currentBullet);
  _inactiveCountdown = INACTIVE_COUNTDOWN;
}

}  // namespace gh
