#pragma once
// Why a race ended, as the results panel names it.
#include <cstdint>

namespace gh {

enum class RaceEnding : int32_t {
  Unknown = 0,  // completed without a cause the car knows of
  Finished = 1,
  OutOfFuel = 2,
  EngineBroken = 3,
  UpsideDown = 4,
};

}  // namespace gh
