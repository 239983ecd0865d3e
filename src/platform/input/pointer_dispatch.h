#pragma once
// Delivers pointer presses to the behaviours of one object. Used by pointer
// routing, key bindings and input scripts alike, so game code sees one kind
// of input.
#include "platform/core/world.h"

namespace gh {

void SendPointerDown(SceneObject& target, const PointerEvent& e);
void SendPointerUp(SceneObject& target, const PointerEvent& e);

// A tag ("GasButton") or an object path ("Canvas/PausePanel/Resume").
SceneObject* FindTarget(World& world, std::string_view target);

}  // namespace gh
