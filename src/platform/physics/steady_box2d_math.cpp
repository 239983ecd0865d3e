// Box2D works out its rotations with the C library's float sine and cosine
// (and calls its arc tangent and exponential). The page links its own C
// library, whose float functions round differently from the desktop's in the
// last bit, and a race grows that into centimetres. Defining the functions
// here, in every program that links the physics, puts ours in their place:
// the linker takes a program's own definition before the C library's, and
// on the desktop the dynamic linker binds the shared Box2D library's calls to
// the program's definitions first. The game's own float sines land here too.
#include "platform/core/steady_math.h"

extern "C" {

__attribute__((visibility("default"), used)) float sinf(float x) { return gh::SteadySin(x); }
__attribute__((visibility("default"), used)) float cosf(float x) { return gh::SteadyCos(x); }
__attribute__((visibility("default"), used)) void sincosf(float x, float* s, float* c) {
  gh::SteadySinCos(x, s, c);
}
__attribute__((visibility("default"), used)) float atan2f(float y, float x) { return gh::SteadyAtan2(y, x); }
__attribute__((visibility("default"), used)) float expf(float x) { return gh::SteadyExp(x); }

}  // extern "C"
