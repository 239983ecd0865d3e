// Stunts read from scripted flights: the car rolls on the ground, leaves it,
// turns and travels through the air at a steady rate and comes down on its
// wheels or on its roof.
#include "race/stunt_detector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

namespace gh::test {
namespace {

constexpr float kStep = 0.02f;

struct Flight {
  const char* name;
  float airSeconds;
  float turnDegrees;  // over the whole flight, counter-clockwise positive
  float metres;       // along the course
  bool onWheels;      // else on the roof
};

// Flies the flight through a fresh detector; returns what its landing gave.
StuntLanding Fly(const Flight& f, float startRotation = 0, bool bodyDownToo = false) {
  StuntDetector detector;
  StuntSample s;
  s.seconds = kStep;
  s.rotation = startRotation;
  s.wheelsTouching = true;
  for (int i = 0; i < 10; ++i) EXPECT_EQ(detector.Step(s).count, 0u) << "rolling on the ground";
  const int steps = static_cast<int>(std::lround(f.airSeconds / kStep));
  s.wheelsTouching = false;
  for (int i = 0; i <= steps; ++i) {
    // The angle as the engine reports it, within -180 to 180.
    s.rotation = std::remainder(startRotation + f.turnDegrees * i / steps, 360.0f);
    s.x = f.metres * i / steps;
    StuntLanding none = detector.Step(s);
    EXPECT_EQ(none.count, 0u) << "nothing before the landing";
  }
  s.wheelsTouching = f.onWheels;
  s.bodyTouching = !f.onWheels || bodyDownToo;
  StuntLanding landing = detector.Step(s);
  EXPECT_FALSE(detector.airborne());
  return landing;
}

// "flip 2 air 1.8 jump 45": turns and metres whole, seconds to a tenth.
std::string Describe(const StuntLanding& l) {
  std::string out;
  for (size_t i = 0; i < l.count; ++i) {
    const Stunt& s = l.stunts[i];
    char figure[32];
    if (s.kind == StuntKind::AirTime)
      std::snprintf(figure, sizeof figure, "air %.1f", static_cast<double>(s.figure));
    else
      std::snprintf(figure, sizeof figure, "%s %d", s.kind == StuntKind::Flip ? "flip" : "jump",
                    static_cast<int>(std::floor(s.figure + 0.001f)));
    out.append(out.empty() ? "" : " ").append(figure);
  }
  return out;
}

TEST(Stunts, ScriptedFlightsGiveTheStuntsTheyFlew) {
  struct Case {
    Flight flight;
    const char* expected;
  };
  // Thresholds: 1.5 s of air time, 40 m of jump; a turn 60 degrees short of
  // a whole one still lands upright enough to count.
  for (const Case& c : {
           Case{{"a backflip off a kicker", 1.2f, 360, 25, true}, "flip 1"},
           Case{{"a front flip", 1.2f, -360, 25, true}, "flip 1"},
           Case{{"a half turn onto the roof", 1.2f, 180, 25, false}, ""},
           Case{{"a whole turn onto the roof", 1.2f, 360, 25, false}, ""},
           Case{{"a flip a little short, landed on the wheels", 1.2f, 310, 25, true}, "flip 1"},
           Case{{"most of a flip, too short to count", 1.2f, 290, 25, true}, ""},
           Case{{"two turns", 1.8f, 720, 30, true}, "flip 2 air 1.8"},
           Case{{"air time below the threshold", 1.4f, 20, 30, true}, ""},
           Case{{"air time above the threshold", 1.6f, 20, 30, true}, "air 1.6"},
           Case{{"a long jump", 1.2f, -10, 45, true}, "jump 45"},
           Case{{"all three", 2.4f, 360, 70, true}, "flip 1 air 2.4 jump 70"},
           Case{{"long air ending on the roof", 2.4f, 180, 70, false}, ""},
           Case{{"a hop", 0.1f, 2, 1, true}, ""},
           Case{{"a long flight down on a wheel standing on its tail", 1.8f, 120, 50, true}, ""},
           Case{{"the same nose first", 1.8f, -100, 50, true}, ""},
       }) {
    SCOPED_TRACE(c.flight.name);
    EXPECT_EQ(Describe(Fly(c.flight)), c.expected);
  }
}

TEST(Stunts, AHardLandingWithTheBodyDownBesideTheWheelsStillCounts) {
  EXPECT_EQ(Describe(Fly({"backflip", 1.6f, 350, 45, true}, 0, true)), "flip 1 air 1.6 jump 45");
}

TEST(Stunts, AFlipCountsWhereverTheTurnCrossesTheAngleWrap) {
  // Taking off tilted as a ramp leaves the car; each turn crosses 180 on the way.
  for (float start : {0.0f, 40.0f, -60.0f, 70.0f}) {
    SCOPED_TRACE(start);
    EXPECT_EQ(Describe(Fly({"backflip", 1.0f, 360, 20, true}, start)), "flip 1");
    EXPECT_EQ(Describe(Fly({"rocking", 1.0f, 40, 20, true}, start)), "");
  }
}

TEST(Stunts, TheBodyScrapingTheGroundEndsTheFlight) {
  StuntDetector detector;
  StuntSample s{kStep, 0, 0, false, false};
  for (int i = 0; i < 50; ++i) detector.Step(s);
  ASSERT_TRUE(detector.airborne());
  s.bodyTouching = true;
  EXPECT_EQ(detector.Step(s).count, 0u);
  EXPECT_FALSE(detector.airborne());
  // Off again and down on the wheels at once: a new, short flight.
  s.bodyTouching = false;
  detector.Step(s);
  s.wheelsTouching = true;
  EXPECT_EQ(detector.Step(s).count, 0u) << "the air before the scrape does not count";
}

}  // namespace
}  // namespace gh::test
