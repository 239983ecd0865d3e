/*
 * Turns a hit on an obstacle into its breakup. The contact and trigger handlers only set the
 * collided flag; the splitting itself is in BreakApart(), which overrides the base class's method,
 * counts the obstacle for the race, frees the parts and splinters and removes what is left.
 */
#include "world/destroyable_object.h"

#include <string>

#include "race/race_tally.h"
#include "world/hazard_hits.h"

namespace gh {

void DestroyableObject::Describe(FieldBuilder<DestroyableObject>& f) {
  DescribeBreakable(f);
  f.Field("secondsToCheckDistanceToCarAndDestroyObject",
          &DestroyableObject::secondsToCheckDistanceToCarAndDestroyObject)
      .Field("partCount", &DestroyableObject::partCount)
      .Field("wheelCollide", &DestroyableObject::wheelCollide)
      .Field("splinters", &DestroyableObject::splinters)
      .Field("splinterCount", &DestroyableObject::splinterCount)
      .State("_secondsToCheckDistanceToCarAndDestroyObject",
             &DestroyableObject::_secondsToCheckDistanceToCarAndDestroyObject);
}

void DestroyableObject::OnStart() {
  _secondsToCheckDistanceToCarAndDestroyObject = secondsToCheckDistanceToCarAndDestroyObject;
}

void DestroyableObject::OnPhysicsStep() {
  CheckLeftBehind(_secondsToCheckDistanceToCarAndDestroyObject, secondsToCheckDistanceToCarAndDestroyObject);
}

void DestroyableObject::BreakApart() {
  RaceTally::Current().obstaclesBroken += 1;
  // Numbers start at 1, so a partCount of 3 releases part_1, part_2 and part_3. A number without a
  // child is passed over.
  for (int32_t i = 1; i <= partCount; ++i) ReleaseChild(object(), "part_" + std::to_string(i));
  ScatterSplinters();
  // Comes last: the parts and splinters have moved up to the parent by now and are no longer
  // children of the removed object.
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
  // The extra 0.1 seconds let the particles run out first: a startLifetime of 0.5 removes the
  // burst after 0.6.
  world().Remove(o, burst->startLifetime + 0.1f);
}

void DestroyableObject::OnContactBegin(const Contact& contact) {
  if (collided) return;
  SceneObject* other = contact.otherObject.Get();
  if (other && IsCarCollider(*other, wheelCollide)) collided = true;
}

void DestroyableObject::OnTriggerBegin(const TriggerContact& contact) {
  SceneObject* other = contact.otherObject.Get();
  if (other && IsExplosion(*other)) collided = true;
}

GH_COMPONENT(DestroyableObject);
GH_COMPONENT(DestroyableObjectPart);

}  // namespace gh
