// Box2D works out its rotations with the C library's float sine and cosine
// (and calls its arc tangent and exponential). The page links its own C
// library, whose float functions round differently from the desktop's in the
// last bit, and a race grows that into centimetres. Defining the functions
// here, in every program that links the physics, puts ours in their place:
// the linker takes a program's own definition before the C library's, and
// on the desktop the dynamic linker binds the shared Box2D library's calls to
// the program's definitions first. The game's own float sines land here too.
//
// The replacement is process-wide: every library the game loads that calls
// these names (SDL, SDL_image's rasteriser, OpenAL Soft's mixer, the GL
// driver) gets ours as well, not only Box2D. That is safe because ours are as
// exact as the C library's over the whole float range (within one unit in the
// last place, see steady_math.h) and keep its special values (NaN in, NaN
// out; expf overflows to infinity): what changes for them is at most a last
// bit, which only the physics depends on. Only sinf, cosf, sincosf, atan2f
// and expf are replaced; the double versions and every other function stay the
// C library's.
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
