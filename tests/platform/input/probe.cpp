/*
 * Applies GH_COMPONENT to PressProbe in a source file, outside the shared header.
 */
#include "input_fixture.h"

using gh::test::PressProbe;
GH_COMPONENT(PressProbe);
