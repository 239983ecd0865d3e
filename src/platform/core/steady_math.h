#pragma once
// Sine, cosine, arc tangent and exponential that give the same float on every
// machine and C library. C libraries agree on their float versions only to
// about the last bit, and a race magnifies a last bit into centimetres within
// half a minute, so the page and the desktop would drive apart. These work in
// double precision with plain arithmetic (no fused multiply-add, no table),
// then round once to float: within one unit in the last place of the exact
// value, almost always the nearest float, and always the same float.
namespace gh {

float SteadySin(float radians);
float SteadyCos(float radians);
void SteadySinCos(float radians, float* sine, float* cosine);
float SteadyAtan2(float y, float x);  // radians in -pi..pi, as atan2
float SteadyExp(float x);

}  // namespace gh
