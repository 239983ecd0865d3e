/*
 * Gives an obstacle two ways to leave the scene. Contacts and triggers merely set a flag; the
 * frame update then runs down the split delay and breaks the obstacle up. Separately, the physics
 * step checks at intervals whether the car has left it far behind. That check needs the car
 * handle, which the frame update looks up.
 */
#include "world/destroyable_object.h"

#include <string>

#include "world/hazard_hits.h"

namespace gh {

void DestroyableObject::Describe(FieldBuilder<DestroyableObject>& f) {
  f.Field("minDistanceToCar", &DestroyableObject::minDistanceToCar)
      .Field("secondsToCheckDistanceToCarAndDestroyObject",
             &DestroyableObject::secondsToCheckDistanceToCarAndDestroyObject)
      .Field("offset", &DestroyableObject::offset)
      .Field("collisionSplitTime", &DestroyableObject::collisionSplitTime)
      .Field("partCount", &DestroyableObject::partCount)
      .Field("wheelCollide", &DestroyableObject::wheelCollide)
      .Field("splinters", &DestroyableObject::splinters)
      .Field("splinterCount", &DestroyableObject::splinterCount)
      .State("carObject", &DestroyableObject::carObject)
      .State("collided", &DestroyableObject::collided)
      .State("_secondsToCheckDistanceToCarAndDestroyObject",
             &DestroyableObject::_secondsToCheckDistanceToCarAndDestroyObject);
}

void DestroyableObject::OnStart() {
  _secondsToCheckDistanceToCarAndDestroyObject = secondsToCheckDistanceToCarAndDestroyObject;
}

void DestroyableObject::OnPhysicsStep() {
  _secondsToCheckDistanceToCarAndDestroyObject -= world().time().fixedDeltaTime;
  SceneObject* car = carObject.Get();
  // The timer keeps falling while no car is known, so the first check comes as soon as one is
  // found.
  if (_secondsToCheckDistanceToCarAndDestroyObject >= 0 || !car) return;
  // Both tests are needed: with the defaults the car must be more than 100 units away (70 + 30)
  // and further right, so an obstacle still ahead stays.
  bool farBehind = DistanceBetween(*car, object()) > minDistanceToCar + offset &&
                   car->transform().position().x > transform().position().x;
  if (farBehind) world().Remove(object());
  _secondsToCheckDistanceToCarAndDestroyObject = secondsToCheckDistanceToCarAndDestroyObject;
}

void DestroyableObject::OnFrame() {
  if (!carObject)
    if (SceneObject* car = world().FindWithTag("Car")) carObject = car->handle();
  // Removed far behind in this frame's physics: it leaves without splitting.
  if (!collided || object().removed()) return;
  // The field itself is the running countdown, so it no longer holds the configured delay after a
  // hit.
  collisionSplitTime -= world().time().deltaTime;
  if (collisionSplitTime < 0) Split();
}

void DestroyableObject::Split() {
  // Numbering starts at part_1, and a number without a child is skipped. Parts and splinters are
  // moved out from under the obstacle before it is removed.
  for (int32_t i = 1; i <= partCount; ++i) ReleaseChild(object(), "part_" + std::to_string(i));
  ScatterSplinters();
  world().Remove(object());
}

// The splinters outlive the box by their own lifetime.
void DestroyableObject::ScatterSplinters() {
  ParticleSystem* burst = splinters.Get();
  if (!burst) return;
  SceneObject& o = burst->object();
  o.SetActive(true);
  SceneObject* up = object().parent();
  o.transform().SetParent(up ? &up->transform() : nullptr, true);
  burst->Emit(splinterCount);
  // The extra 0.1 seconds keeps the emitter slightly longer than its particles' start lifetime.
  world().Remove(o, burst->startLifetime + 0.1f);
}

void DestroyableObject::OnContactBegin(const Contact& contact) {
  if (collided) return;
  SceneObject* other = contact.otherObject.Get();
  if (other && IsCarCollider(*other, wheelCollide)) collided = true;
}

void DestroyableObject::OnTriggerBegin(const TriggerContact& contact) {
  SceneObject* other = contact.otherObject.Get();
  // A repeated hit only sets the flag again; it does not restart the countdown.
  if (other && IsExplosion(*other)) collided = true;
}

GH_COMPONENT(DestroyableObject);
GH_COMPONENT(DestroyableObjectPart);

}  // namespace gh
