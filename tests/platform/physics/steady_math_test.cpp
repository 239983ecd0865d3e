#include "platform/core/steady_math.h"

#include <box2d/b2_body.h>
#include <box2d/b2_world.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

namespace gh::test {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

// Across the ranges a race uses (wheels turn thousands of radians), each
// function gives the double-precision value rounded to float.
TEST(SteadyMath, MatchesTheDoubleValueRoundedToFloat) {
  for (float x = -5000; x < 5000; x += 0.0731f) {
    const float small = x / 1000;  // more arguments near zero, where the series start
    for (float a : {x, small}) {
      ASSERT_EQ(SteadySin(a), static_cast<float>(std::sin(static_cast<double>(a)))) << a;
      ASSERT_EQ(SteadyCos(a), static_cast<float>(std::cos(static_cast<double>(a)))) << a;
      float s = 0, c = 0;
      SteadySinCos(a, &s, &c);
      ASSERT_EQ(s, SteadySin(a));
      ASSERT_EQ(c, SteadyCos(a));
    }
    const float y = std::fmod(x, 7.3f), e = std::fmod(x, 90.0f);
    ASSERT_EQ(SteadyAtan2(y, small), static_cast<float>(std::atan2(double{y}, double{small})))
        << y << " " << small;
    ASSERT_EQ(SteadyExp(e), static_cast<float>(std::exp(double{e}))) << e;
  }
}

// Far out, where a million quarter turns and more no longer reduce in a
// double (sines of 1e20 came out as -1e30), they still do, to the last bit.
TEST(SteadyMath, FarOutTheSineAndCosineAreStillTheDoubleValueRoundedToFloat) {
  for (float x = 0x1p21f; std::isfinite(x); x *= 1.0137f)
    for (float a : {x, -x, std::nextafter(x, kInf)}) {
      ASSERT_EQ(SteadySin(a), static_cast<float>(std::sin(static_cast<double>(a)))) << std::hexfloat << a;
      ASSERT_EQ(SteadyCos(a), static_cast<float>(std::cos(static_cast<double>(a)))) << std::hexfloat << a;
    }
  const float largest = std::numeric_limits<float>::max();
  EXPECT_EQ(SteadySin(largest), static_cast<float>(std::sin(static_cast<double>(largest))));
}

// The exact floats the game has always had, whatever this machine's C library
// says: around each quadrant's edges, near zero and far out.
TEST(SteadyMath, SineAndCosineKeepTheirBits) {
  struct Case {
    float angle, sine, cosine;
  };
  const Case cases[] = {
      {0x1.4484cp-100f, 0x1.4484cp-100f, 0x1p+0f},      {-0x1.ad7f2ap-24f, -0x1.ad7f2ap-24f, 0x1p+0f},
      {0x1p-1f, 0x1.eaee88p-2f, 0x1.c1528p-1f},         {0x1.921fb6p-1f, 0x1.6a09e6p-1f, 0x1.6a09e6p-1f},
      {0x1.921fb4p-1f, 0x1.6a09e6p-1f, 0x1.6a09e8p-1f}, {0x1.921fb6p+0f, 0x1p+0f, -0x1.777a5cp-25f},
      {-0x1.921fb6p+0f, -0x1p+0f, -0x1.777a5cp-25f},    {0x1.2d97c8p+1f, 0x1.6a09e6p-1f, -0x1.6a09e6p-1f},
      {0x1.921fb6p+1f, -0x1.777a5cp-24f, -0x1p+0f},     {-0x1.921fb6p+1f, 0x1.777a5cp-24f, -0x1p+0f},
      {0x1.2d97c8p+2f, -0x1p+0f, 0x1.99bc5cp-27f},      {0x1.921fb6p+2f, 0x1.777a5cp-23f, 0x1p+0f},
      {0x1.4p+3f, -0x1.1689fp-1f, -0x1.ad9ac8p-1f},     {-0x1.edd2f2p+6f, 0x1.9b9dc8p-1f, -0x1.307e36p-1f},
      {0x1.f42p+9f, 0x1.e17024p-1f, 0x1.5c7d94p-2f},    {0x1.0e18p+12f, -0x1.f168d6p-1f, 0x1.e56eaap-3f},
      {0x1p+16f, 0x1.625668p-1f, -0x1.719454p-1f},      {-0x1.e848p+19f, 0x1.6664b2p-2f, 0x1.df9dfap-1f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    float s = 0, co = 0;
    SteadySinCos(c.angle, &s, &co);
    for (auto [got, want] :
         {std::pair{SteadySin(c.angle), c.sine}, {SteadyCos(c.angle), c.cosine}, {s, c.sine}, {co, c.cosine}})
      EXPECT_EQ(std::bit_cast<uint32_t>(got), std::bit_cast<uint32_t>(want))
          << std::hexfloat << got << " " << want;
  }
}

// The physics asks for the same angles again and again, and answers are
// kept: angles coming back, after many others that took their places or
// shared them, still get their own values.
TEST(SteadyMath, AnglesAskedAgainGetTheirOwnValues) {
  for (int round = 0; round < 2; ++round)
    for (int i = 0; i < 1000; ++i) {
      const float a = (i % 2 ? -1.0f : 1.0f) * (0.37f + static_cast<float>(i) * 0.61f);
      float s = 0, c = 0;
      SteadySinCos(a, &s, &c);
      ASSERT_EQ(s, static_cast<float>(std::sin(static_cast<double>(a)))) << a;
      ASSERT_EQ(c, static_cast<float>(std::cos(static_cast<double>(a)))) << a;
    }
}

TEST(SteadyMath, EdgesAreThoseOfTheCLibrary) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Atan2Case {
    float y, x;
  };
  for (Atan2Case c : {Atan2Case{0.0f, -0.0f},
                      {-0.0f, -0.0f},
                      {0.0f, 0.0f},
                      {-0.0f, 2},
                      {1, 0},
                      {-1, -0.0f},
                      {kInf, kInf},
                      {kInf, -kInf},
                      {-kInf, 3},
                      {2, -kInf},
                      {-2, kInf}}) {
    // In double: this program's float arc tangent is the steady one itself.
    const float want = static_cast<float>(std::atan2(double{c.y}, double{c.x})), got = SteadyAtan2(c.y, c.x);
    EXPECT_EQ(got, want) << c.y << ", " << c.x;
    EXPECT_EQ(std::signbit(got), std::signbit(want)) << c.y << ", " << c.x;
  }
  EXPECT_TRUE(std::isnan(SteadyAtan2(nan, 1)));
  for (float x : {kInf, -kInf, nan}) {
    EXPECT_TRUE(std::isnan(SteadySin(x))) << x;
    EXPECT_TRUE(std::isnan(SteadyCos(x))) << x;
  }
  EXPECT_EQ(SteadySin(0.0f), 0.0f);
  EXPECT_TRUE(std::signbit(SteadySin(-0.0f)));
  EXPECT_EQ(SteadyCos(0.0f), 1.0f);
  EXPECT_EQ(SteadyExp(0), 1.0f);
  EXPECT_EQ(SteadyExp(89), kInf);
  EXPECT_EQ(SteadyExp(-kInf), 0.0f);
  EXPECT_EQ(SteadyExp(-104), static_cast<float>(std::exp(-104.0)));
  EXPECT_EQ(SteadyExp(-90), static_cast<float>(std::exp(-90.0)));  // below the normal floats
  EXPECT_TRUE(std::isnan(SteadyExp(nan)));
}

// Box2D, a shared library here, turns bodies with the float sine and cosine
// of the C library; the program's own definitions take their place.
TEST(SteadyMath, BoxTwoDTurnsBodiesWithTheSteadyFunctions) {
  using SinF = float (*)(float);
  auto libraryOwn = reinterpret_cast<SinF>(dlsym(RTLD_NEXT, "sinf"));
  if (!libraryOwn) GTEST_SKIP() << "no C library sine behind the program's";
  // An angle at which the C library's own sine rounds the other way.
  float angle = 0.1f;
  while (libraryOwn(angle) == SteadySin(angle) && angle < 1000) angle += 0.0137f;
  ASSERT_LT(angle, 1000) << "the C library's sine agrees everywhere; nothing to tell apart";

  b2World world({0, -10});
  b2BodyDef def;
  def.type = b2_dynamicBody;
  b2Body* body = world.CreateBody(&def);
  body->SetTransform({0, 0}, angle);
  EXPECT_EQ(body->GetTransform().q.s, SteadySin(angle));
  EXPECT_EQ(body->GetTransform().q.c, SteadyCos(angle));
  EXPECT_NE(body->GetTransform().q.s, libraryOwn(angle));
}

}  // namespace
}  // namespace gh::test
