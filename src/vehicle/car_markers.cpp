/*
 * Registers three marker components that hold no data of their own.
 */
#include "vehicle/car_markers.h"

namespace gh {
GH_COMPONENT(CarHit);
GH_COMPONENT(CarPart);
GH_COMPONENT(Wheel);
}  // namespace gh
