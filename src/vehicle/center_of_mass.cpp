/*
 * Registers both components and schedules a broken-off part's removal at start.
 */
#include "vehicle/center_of_mass.h"

#include "platform/core/world.h"

namespace gh {

void CarPartDestroyable::OnStart() { world().Remove(object(), 10.0f); }

GH_COMPONENT(CenterOfMass);
GH_COMPONENT(CarPartDestroyable);

}  // namespace gh
