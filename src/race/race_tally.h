#pragma once
// What the race under way has done beyond its result, for the player's
// statistics: obstacles broken, shots fired, the stunts landed and how far
// the car got. Set back to zero before the first frame of every race and
// saved with the race's result.
#include <cstdint>

namespace gh {

struct RaceTally {
  int32_t obstaclesBroken = 0;
  int32_t shotsFired = 0;
  int32_t flips = 0;
  int32_t mostFlipsInOneJump = 0;
  float longestAirSeconds = 0;
  float longestJumpMetres = 0;
  float furthestX = 0;
  float drivingSeconds = 0;  // from the start word to the end: what the pay per minute is measured by

  // The race under way.
  static RaceTally& Current() {
    static RaceTally tally;
    return tally;
  }
};

}  // namespace gh
