#pragma once
// What zombies and breakable obstacles share: which colliders count as the
// car hitting them, the explosion's tag, and showing a hidden part as a free
// piece of the scene.
#include <string_view>

#include "names/shared_names.h"
#include "platform/core/scene_object.h"

namespace gh {

// The other collider's object is part of the car: its body (`CarController`,
// `CarHit`, `CarPart`) always, its wheels (`Wheel`) only when they count.
bool IsCarCollider(const SceneObject& other, bool wheelsCount);

// Exact, case-sensitive: an explosion of the roof gun.
inline bool IsExplosion(const SceneObject& other) { return other.tag() == names::tag::kExplosion; }

// Shows the owner's direct child of that name and moves it one level up, to
// the owner's own parent (the scene root when it has none), keeping its world
// pose and scale. Null when there is no such child.
SceneObject* ReleaseChild(SceneObject& owner, std::string_view childName);

// Distance over all three axes, in single precision.
float DistanceBetween(const SceneObject& a, const SceneObject& b);

}  // namespace gh
