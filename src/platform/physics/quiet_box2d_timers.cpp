// Box2D times every step and every island for its profile (a dozen clock
// reads a step, a tenth of a headless race), and nothing in the game reads
// the profile. These do-nothing timers take the place of Box2D's own in the
// same way the steady maths functions do (steady_box2d_math.cpp): the
// program's definitions come first for the linker and the dynamic linker
// alike. The profile then reads 0 ms; the simulation is untouched.
#include <box2d/b2_timer.h>

b2Timer::b2Timer() = default;

void b2Timer::Reset() {}

float b2Timer::GetMilliseconds() const { return 0.0f; }
