#include "platform/core/steady_math.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace gh {
namespace {

// pi/2 in three parts whose first two have 33 significant bits, so that
// k x part is exact for every quadrant count k below 2^20.
constexpr double kHalfPi1 = 0x1.921fb544p+0;
constexpr double kHalfPi2 = 0x1.0b4611a6p-34;
constexpr double kHalfPi3 = 0x1.3198a2e037073p-69;
constexpr double kTwoOverPi = 0x1.45f306dc9c883p-1;
constexpr double kHalfPi = 0x1.921fb54442d18p+0;
constexpr double kQuarterPi = 0x1.921fb54442d18p-1;
constexpr double kPi = 0x1.921fb54442d18p+1;
// ln 2 in two parts, the first with 32 significant bits.
constexpr double kLn2Hi = 0x1.62e42feep-1;
constexpr double kLn2Lo = 0x1.a39ef35793c76p-33;
constexpr double kInvLn2 = 0x1.71547652b82fep+0;

// Taylor series on |r| <= pi/4; the first term left out is below 1e-17 of the sum.
double SinKernel(double r) {
  const double z = r * r;
  double p = -1.0 / 1307674368000.0;
  p = p * z + 1.0 / 6227020800.0;
  p = p * z - 1.0 / 39916800.0;
  p = p * z + 1.0 / 362880.0;
  p = p * z - 1.0 / 5040.0;
  p = p * z + 1.0 / 120.0;
  p = p * z - 1.0 / 6.0;
  return r + r * z * p;
}

double CosKernel(double r) {
  const double z = r * r;
  double p = 1.0 / 20922789888000.0;
  p = p * z - 1.0 / 87178291200.0;
  p = p * z + 1.0 / 479001600.0;
  p = p * z - 1.0 / 3628800.0;
  p = p * z + 1.0 / 40320.0;
  p = p * z - 1.0 / 720.0;
  p = p * z + 1.0 / 24.0;
  p = p * z - 0.5;
  return 1.0 + z * p;
}

// The binary fraction of 2/pi, its first 256 bits (worked out in whole
// numbers from Machin's formula for pi).
constexpr uint32_t kTwoOverPiBits[] = {0xa2f9836e, 0x4e441529, 0xfc2757d1, 0xf534ddc0,
                                       0xdb629599, 0x3c439041, 0xfe5163ab, 0xdebbc561};

// 32 bits of 2/pi from bit `first` of its fraction on (1: the first after
// the point); bits before the point are 0.
uint64_t TwoOverPiWord(int first) {
  uint64_t word = 0;
  for (int i = first; i < first + 32; ++i) {
    const uint32_t bit = i >= 1 && i <= 256 ? (kTwoOverPiBits[(i - 1) / 32] >> (31 - (i - 1) % 32)) & 1 : 0;
    word = word << 1 | bit;
  }
  return word;
}

// Reduce for angles of a million quarter turns and more, where k pi/2 no
// longer fits a double and most of the angle would be left over: |x| = m 2^e
// (m a float's 24-bit mantissa) times 2/pi, modulo four quarter turns, in
// whole numbers. Only the 96 bits of 2/pi from 2^-(e-1) on matter: the
// higher ones make whole turns of m 2^e, the lower ones fall below 2^-70 of
// a quarter turn.
int ReduceFar(float x, double& r) {
  int exponent = 0;
  const double mantissa = std::frexp(std::fabs(static_cast<double>(x)), &exponent);
  const uint64_t m = static_cast<uint64_t>(std::ldexp(mantissa, 24));
  const int e = exponent - 24;
  // m times the 96 bits, in 32-bit limbs: quarter turns above bit 94, their fraction below.
  const uint64_t p2 = m * TwoOverPiWord(e + 63);
  const uint64_t p1 = m * TwoOverPiWord(e + 31) + (p2 >> 32);
  const uint64_t p0 = m * TwoOverPiWord(e - 1) + (p1 >> 32);
  int quadrant = static_cast<int>(p0 >> 30 & 3);
  uint64_t high = (p0 & 0x3fffffff) << 32 | (p1 & 0xffffffff), low = p2 & 0xffffffff;  // 62 + 32 bits
  double sign = 1;
  if (high >> 61) {  // half a quarter turn or more: measured back from the next one
    const uint64_t borrow = low != 0;
    low = (0x100000000 - low) & 0xffffffff;
    high = (uint64_t{1} << 62) - high - borrow;
    quadrant += 1;
    sign = -1;
  }
  r = sign * (std::ldexp(static_cast<double>(high), -62) + std::ldexp(static_cast<double>(low), -94)) *
      kHalfPi;
  if (x < 0) {
    r = -r;
    quadrant = -quadrant;
  }
  return quadrant & 3;
}

// x = k pi/2 + r with |r| <= about pi/4; returns k mod 4.
int Reduce(float radians, double& r) {
  const double x = radians;
  const double k = std::floor(x * kTwoOverPi + 0.5);
  if (std::fabs(k) >= 0x1p20) return ReduceFar(radians, r);
  r = ((x - k * kHalfPi1) - k * kHalfPi2) - k * kHalfPi3;
  // k is whole: its two low bits are k mod 4 (negative k included, in two's
  // complement), without the C library's fmod on every physics sine.
  return static_cast<int>(static_cast<int64_t>(k) & 3);
}

// The sine of k pi/2 + r from the quadrant k mod 4: each quarter turn moves
// the sine on to the cosine, the negated sine, the negated cosine.
double SineOfReduced(int quadrant, double r) {
  const double v = (quadrant & 1) ? CosKernel(r) : SinKernel(r);
  return (quadrant & 2) ? -v : v;
}

// sin(radians + turns pi/2) as a float: turns 0 gives the sine, 1 the cosine.
float SineTurnedOn(float radians, int turns) {
  if (!std::isfinite(radians)) return std::numeric_limits<float>::quiet_NaN();
  if (radians == 0) return turns == 0 ? radians : 1.0f;  // keeps the sign of a zero, as the series would not
  double r = 0;
  const int quadrant = Reduce(radians, r);
  return static_cast<float>(SineOfReduced(quadrant + turns, r));
}

// atan t for 0 <= t <= 1: two halvings (atan t = 2 atan(t / (1 + sqrt(1 + t^2))))
// bring t below tan(pi/16), where twelve terms of the series are enough.
double AtanUnit(double t) {
  for (int i = 0; i < 2; ++i) t = t / (1.0 + std::sqrt(1.0 + t * t));
  const double z = t * t;
  double p = 0;
  for (int n = 23; n >= 3; n -= 2) p = (n % 4 == 1 ? 1.0 : -1.0) / n + z * p;
  return 4.0 * (t + t * z * p);
}

}  // namespace

void SteadySinCos(float radians, float* sine, float* cosine) {
  if (!std::isfinite(radians) || radians == 0) {
    *sine = SineTurnedOn(radians, 0);
    *cosine = SineTurnedOn(radians, 1);
    return;
  }
  // The physics asks for the same angles again and again (a body's rotation
  // for each of its contacts and joints, and at the start of the next step):
  // answers are kept in a small table, placed by the angle's bits.
  struct Entry {
    float radians = 0, sine = 0, cosine = 1;
  };
  constexpr int kTableBits = 8;
  thread_local Entry table[1 << kTableBits];
  uint32_t bits = 0;  // the angle's bits (the browser build's library has no std::bit_cast)
  std::memcpy(&bits, &radians, sizeof bits);
  Entry& e = table[(bits * 0x9e3779b1u) >> (32 - kTableBits)];
  if (e.radians != radians) {
    double r = 0;  // one reduction for both
    const int quadrant = Reduce(radians, r);
    e = {radians, static_cast<float>(SineOfReduced(quadrant, r)),
         static_cast<float>(SineOfReduced(quadrant + 1, r))};
  }
  *sine = e.sine;
  *cosine = e.cosine;
}

float SteadySin(float radians) { return SineTurnedOn(radians, 0); }

float SteadyCos(float radians) { return SineTurnedOn(radians, 1); }

float SteadyAtan2(float y, float x) {
  if (std::isnan(x) || std::isnan(y)) return std::numeric_limits<float>::quiet_NaN();
  const double ay = std::fabs(static_cast<double>(y)), ax = std::fabs(static_cast<double>(x));
  double a = 0;
  if (std::isinf(ay) || std::isinf(ax)) {
    a = std::isinf(ay) ? (std::isinf(ax) ? kQuarterPi : kHalfPi) : 0.0;
  } else if (ay == 0 && ax == 0) {
    a = 0;
  } else {
    a = ay <= ax ? AtanUnit(ay / ax) : kHalfPi - AtanUnit(ax / ay);
  }
  if (std::signbit(x)) a = kPi - a;
  return static_cast<float>(std::signbit(y) ? -a : a);
}

float SteadyExp(float x) {
  if (std::isnan(x)) return x;
  // Beyond these the float result is infinite or zero.
  if (x > 88.8f) return std::numeric_limits<float>::infinity();
  if (x < -104.0f) return 0.0f;
  const double k = std::floor(static_cast<double>(x) * kInvLn2 + 0.5);
  const double r = (x - k * kLn2Hi) - k * kLn2Lo;  // |r| <= about ln 2 / 2
  // e^r = 1 + r (1 + r/2 (1 + r/3 (...))), fourteen terms.
  double p = 1.0;
  for (int n = 13; n >= 1; --n) p = 1.0 + p * r / n;
  return static_cast<float>(std::ldexp(p, static_cast<int>(k)));
}

}  // namespace gh
