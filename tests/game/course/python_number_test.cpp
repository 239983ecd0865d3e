// Numbers in the course files keep the form they have always had: the
// shortest text that reads back, in the same fixed or exponent form, and
// rounding on the double's exact value with ties to even.
#include "course/python_number.h"

#include <gtest/gtest.h>

#include <cmath>

namespace gh::course {
namespace {

TEST(PythonNumber, RealsAreWrittenInTheirShortestForm) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0.0, "0.0"},
      {-0.0, "-0.0"},
      {1.0, "1.0"},
      {1455.0, "1455.0"},
      {0.1 + 0.2, "0.30000000000000004"},
      {123.456, "123.456"},
      {9999999999999998.0, "9999999999999998.0"},
      {1e16, "1e+16"},
      {-2.5e20, "-2.5e+20"},
      {1e-4, "0.0001"},
      {1e-5, "1e-05"},
      {1.5e-7, "1.5e-07"},
      {0.30000000000000004e-3, "0.00030000000000000003"},
      {5e-324, "5e-324"},
      {1.7976931348623157e308, "1.7976931348623157e+308"},
  };
  for (const auto& c : cases) EXPECT_EQ(RealText(c.value), c.text) << c.text;
}

TEST(PythonNumber, RoundingIsOnTheExactValueWithTiesToEven) {
  const struct {
    double value;
    int decimals;
    double rounded;
  } cases[] = {
      {2.675, 2, 2.67},  // just below 2.675 as a double
      {0.125, 2, 0.12},  // an exact tie
      {1.0005, 3, 1.0}, {1234.56785, 4, 1234.5678}, {-7.00005, 4, -7.0}, {0.5, 0, 0.0},
  };
  for (const auto& c : cases) EXPECT_EQ(Round(c.value, c.decimals), c.rounded) << c.value;
  EXPECT_TRUE(std::signbit(Round(-0.0001, 3)));  // written "-0.0"
  EXPECT_EQ(RoundWhole(2.5), 2);
  EXPECT_EQ(RoundWhole(-2.5), -2);
  EXPECT_EQ(RoundWhole(3.5), 4);
  EXPECT_EQ(RoundWhole(-30.4999), -30);
}

}  // namespace
}  // namespace gh::course
