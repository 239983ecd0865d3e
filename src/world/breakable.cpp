/*
 * Times the two ways a breakable leaves the scene: OnFrame counts down to the split after a hit,
 * and CheckLeftBehind removes what the car has passed, using the car handle OnFrame found.
 */
#include "world/breakable.h"

#include "names/shared_names.h"
#include "world/hazard_hits.h"

namespace gh {

void Breakable::OnFrame() {
  if (!carObject)
    if (SceneObject* car = world().FindWithTag(names::tag::kCar)) carObject = car->handle();
  // Removed far behind in this frame's physics: it leaves without breaking.
  if (!collided || object().removed()) return;
  collisionSplitTime -= world().time().deltaTime;
  if (collisionSplitTime < 0) BreakApart();
}

void Breakable::CheckLeftBehind(float& countdown, float period) {
  countdown -= world().time().fixedDeltaTime;
  SceneObject* car = carObject.Get();
  if (countdown >= 0 || !car) return;
  // With the defaults the limit is 70 + 30 = 100: a car at x 250 removes an object at 140 on level
  // ground, but never one still ahead of it.
  const bool farBehind = DistanceBetween(*car, object()) > minDistanceToCar + offset &&
                         car->transform().position().x > transform().position().x;
  if (farBehind) world().Remove(object());
  countdown = period;
}

}  // namespace gh
