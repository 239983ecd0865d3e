#pragma once
// Which road the next endless race of a theme drives: the theme's own (the
// default), or one chosen before the race starts, such as the road of the
// day. Set by whoever starts the race (the command line, the garage) and read
// by the road when its scene is built; it stays for restarts of that road.
#include <cstdint>
#include <string>

namespace gh {

struct EndlessRoadChoice {
  int32_t level = 0;  // the theme the choice is for; 0: none
  uint32_t seed = 0;  // 0: the theme's own road
  int32_t date = 0;   // yyyymmdd of the road of the day, else 0

  static EndlessRoadChoice& Current() {
    static EndlessRoadChoice choice;
    return choice;
  }
};

// The scene of theme `level`'s endless road: "Endless_01" to "Endless_10".
inline std::string EndlessSceneName(int level) {
  return (level < 10 ? "Endless_0" : "Endless_") + std::to_string(level);
}

}  // namespace gh
