/*
 * Tests for car components, frees child objects and measures distances on behalf of the hazards,
 * keeping no state.
 */
#include "world/hazard_hits.h"

#include <cmath>

#include "vehicle/car_controller.h"
#include "vehicle/car_markers.h"

namespace gh {

bool IsCarCollider(const SceneObject& other, bool wheelsCount) {
  if (other.Get<CarController>() || other.Get<CarHit>() || other.Get<CarPart>()) return true;
  // An object with both Wheel and CarPart has already counted above, even when wheels do not.
  return wheelsCount && other.Get<Wheel>();
}

SceneObject* ReleaseChild(SceneObject& owner, std::string_view childName) {
  SceneObject* part = owner.FindChild(childName);
  // Callers may ignore the null or test it, as Zombie::SetActive does.
  if (!part) return nullptr;
  part->SetActive(true);
  SceneObject* up = owner.parent();
  part->transform().SetParent(up ? &up->transform() : nullptr, true);
  return part;
}

float DistanceBetween(const SceneObject& a, const SceneObject& b) {
  Vec3 d = a.transform().position() - b.transform().position();
  return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

}  // namespace gh
