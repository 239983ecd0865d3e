/*
 * Applies GH_COMPONENT to both test behaviours, once for the program.
 */
#include "physics_scene.h"

using gh::test::ContactLog;
using gh::test::VelocityProbe;
GH_COMPONENT(ContactLog);
GH_COMPONENT(VelocityProbe);
