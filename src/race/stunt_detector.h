#pragma once
// Stunts read from the car's motion, one physics step at a time: a flip (a
// full turn of the chassis between leaving the ground and landing on its
// wheels), air time (every wheel and the body off the ground for long
// enough) and a long jump (far enough along the course between take-off and
// landing). A landing on the roof, the body alone, or a wheel with the car
// standing on its tail or nose is a crash, not a stunt.
#include <array>
#include <cstddef>

namespace gh {

// What the car was doing over one physics step.
struct StuntSample {
  float seconds = 0;   // the step's length
  float rotation = 0;  // the chassis's angle, degrees, counter-clockwise
  float x = 0;         // the chassis's place along the course
  bool wheelsTouching = false;
  bool bodyTouching = false;
};

enum class StuntKind { Flip, AirTime, LongJump };

struct Stunt {
  StuntKind kind = StuntKind::Flip;
  float figure = 0;  // turns, seconds or metres
};

struct StuntLanding {
  std::array<Stunt, 3> stunts{};
  size_t count = 0;
};

class StuntDetector {
 public:
  float airTimeSeconds = 1.5f;      // the least air time that counts
  float longJumpMetres = 40.0f;     // the least jump that counts
  float flipToleranceDegrees = 60;  // a turn this short of a whole one lands upright enough to count
  float uprightDegrees = 75;        // a wheel down with the chassis tipped further is a crash

  // Takes one step; on a landing on the wheels, the stunts it completed.
  StuntLanding Step(const StuntSample& sample);
  bool airborne() const { return airborne_; }

 private:
  bool airborne_ = false;
  float airSeconds_ = 0;
  float turned_ = 0;
  float lastRotation_ = 0;
  float takeOffX_ = 0;
};

}  // namespace gh
