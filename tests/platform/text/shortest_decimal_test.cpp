#include "platform/text/shortest_decimal.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>

namespace gh {
namespace {

// The standard library's shortest forms, where it has them, are the reference.
template <class T>
std::string Reference(T value, std::chars_format format) {
  char text[64];
  // to_chars writes no terminating null, so result.ptr marks the end of the text.
  auto result = std::to_chars(text, text + sizeof text, value, format);
  return std::string(text, result.ptr);
}

template <class T>
std::string Scientific(T magnitude) {
  ShortestDecimal d = ShortestDigits(magnitude);
  std::string text(1, d.digits[0]);
  if (d.count > 1) text.append(".").append(d.digits + 1, static_cast<size_t>(d.count - 1));
  char exponent[16];
  std::snprintf(exponent, sizeof exponent, "e%c%02d", d.exponent < 0 ? '-' : '+', std::abs(d.exponent));
  return text + exponent;
}

// Copies the bits, since reading them through a cast pointer would break the aliasing rules. T and
// Bits must have the same size.
template <class T, class Bits>
T FromBits(Bits bits) {
  T value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

TEST(ShortestDigits, AgreesWithTheStandardLibrary) {
  std::mt19937_64 random(7);
  int checked = 0;
  for (int i = 0; i < 20000; ++i) {
    // Every bit pattern is as likely, so all exponents and powers of two come up.
    double d = FromBits<double>(random());
    float f = FromBits<float>(static_cast<uint32_t>(random()));
    if (std::isfinite(d) && d != 0) {
      // ShortestDigits is given magnitudes only; the sign is covered by passing -d to
      // ShortestText.
      d = std::fabs(d);
      ASSERT_EQ(Scientific(d), Reference(d, std::chars_format::scientific)) << d;
      ASSERT_EQ(ShortestText(-d), Reference(-d, std::chars_format{})) << d;
      ++checked;
    }
    if (std::isfinite(f) && f != 0) {
      f = std::fabs(f);
      ASSERT_EQ(Scientific(f), Reference(f, std::chars_format::scientific)) << f;
    }
  }
  // Infinities and NaNs take 1 of 2048 bit patterns, about 10 of the 20000, so nearly all draws
  // must have been checked.
  EXPECT_GT(checked, 19000);
}

TEST(ShortestDigits, AgreesOnTheHardCases) {
  const double doubles[] = {5e-324,
                            2.2250738585072014e-308,
                            1.7976931348623157e308,
                            0.1,
                            0.3,
                            1,
                            10,
                            1e22,
                            1e23,
                            9007199254740992.0,
                            0.000001,
                            0.0000001,
                            123456789012345678.0,
                            1e15,
                            1e16,
                            1e17,
                            5e-5,
                            0.5,
                            42.65,
                            1.005};
  for (double d : doubles) {
    EXPECT_EQ(Scientific(d), Reference(d, std::chars_format::scientific)) << d;
    EXPECT_EQ(ShortestText(d), Reference(d, std::chars_format{})) << d;
  }
  // Powers of two, where the gap below is half the gap above.
  for (int e = -149; e <= 127; ++e) {
    // 2^-149 is the smallest float above zero and 2^127 the largest power of two a float holds;
    // -1074 and 1023 below are the same limits for double.
    float f = std::ldexp(1.0f, e);
    EXPECT_EQ(Scientific(f), Reference(f, std::chars_format::scientific)) << f;
  }
  for (int e = -1074; e <= 1023; e += 3) {
    double d = std::ldexp(1.0, e);
    EXPECT_EQ(Scientific(d), Reference(d, std::chars_format::scientific)) << d;
  }
  const float floats[] = {0.35f, 42.65f, 29.95f, 1e-7f, 3.4028235e38f, 1.17549435e-38f, 16777216.0f, 0.1f};
  for (float f : floats) EXPECT_EQ(Scientific(f), Reference(f, std::chars_format::scientific)) << f;
  EXPECT_EQ(ShortestText(0.0), "0");
  EXPECT_EQ(ShortestText(-0.0), "-0");
  EXPECT_EQ(ShortestText(1.0 / 0.0), "inf");
  EXPECT_EQ(ShortestText(0.0 / 0.0), "nan");
}

}  // namespace
}  // namespace gh
