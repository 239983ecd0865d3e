/*
 * Checks the seeded random functions: equal seeds repeat a sequence, float ranges include both
 * ends and integer ranges leave out the upper one. Each test seeds first, so its draws do not
 * depend on the tests before it.
 */
#include "platform/text/random.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <vector>

namespace gh {
namespace {

TEST(Random, SeededSequencesRepeat) {
  auto draw = [] {
    std::vector<float> values;
    for (int i = 0; i < 50; ++i) {
      values.push_back(RandomRange(-3, 7));
      values.push_back(static_cast<float>(RandomRangeInt(0, 1000)));
    }
    return values;
  };
  SeedRandom(1234);
  std::vector<float> first = draw();
  SeedRandom(1234);
  EXPECT_EQ(draw(), first);
  SeedRandom(4321);
  EXPECT_NE(draw(), first);
}

TEST(Random, FloatRangeIsClosed) {
  SeedRandom(7);
  // Only two floats lie in this range; a half-open range would never give the upper.
  const float lo = 1.0f, hi = std::nextafter(1.0f, 2.0f);
  int los = 0, his = 0;
  for (int i = 0; i < 1000; ++i) {
    float v = RandomRange(lo, hi);
    ASSERT_TRUE(v == lo || v == hi) << v;
    (v == lo ? los : his)++;
  }
  // Even odds put about 500 of the 1000 draws on each float, so 300 leaves ample slack.
  EXPECT_GT(los, 300);
  EXPECT_GT(his, 300);
}

TEST(Random, FloatStaysInsideAnyRange) {
  SeedRandom(99);
  struct Range {
    float a, b;
  };
  // Includes swapped ends, a range of one value, and -FLT_MAX to FLT_MAX, whose width overflows a
  // float.
  const Range ranges[] = {{-3, 7}, {7, -3}, {5, 5}, {-FLT_MAX, FLT_MAX}, {0, FLT_MIN}, {-1e-30f, 1e30f}};
  for (const Range& r : ranges) {
    float lo = std::fmin(r.a, r.b), hi = std::fmax(r.a, r.b);
    double sum = 0;
    for (int i = 0; i < 2000; ++i) {
      float v = RandomRange(r.a, r.b);
      ASSERT_TRUE(std::isfinite(v));
      ASSERT_GE(v, lo);
      ASSERT_LE(v, hi);
      sum += v;
    }
    // Both orders of -3 and 7 have the mean (-3 + 7) / 2 = 2.
    if (r.a == -3 || r.a == 7) {
      EXPECT_NEAR(sum / 2000, 2.0, 0.3);  // uniform, not bunched
    }
  }
}

TEST(Random, IntRangeExcludesItsEnd) {
  SeedRandom(5);
  int seen[4] = {};
  for (int i = 0; i < 4000; ++i) {
    int v = RandomRangeInt(-2, 2);
    ASSERT_GE(v, -2);
    ASSERT_LT(v, 2);
    // Maps -2..1 to slots 0..3, each due about 1000 of the 4000 draws.
    seen[v + 2]++;
  }
  for (int count : seen) EXPECT_GT(count, 800);
  EXPECT_EQ(RandomRangeInt(3, 3), 3);
  EXPECT_EQ(RandomRangeInt(9, 2), 9);
  // The width of this range, 2^32 - 1, does not fit in an int.
  int wide = RandomRangeInt(INT32_MIN, INT32_MAX);
  EXPECT_LT(wide, INT32_MAX);
}

}  // namespace
}  // namespace gh
