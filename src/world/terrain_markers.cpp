/*
 * Registers four marker components without fields or behaviour.
 */
#include "world/terrain_markers.h"

namespace gh {
GH_COMPONENT(Ground);
GH_COMPONENT(Bridge);
GH_COMPONENT(Roof);
GH_COMPONENT(Tunnel);
}  // namespace gh
