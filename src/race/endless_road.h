#pragma once
// Which road the next endless race of a theme drives: the theme's own (the
// default), or one chosen before the race starts, such as the road of the
// day. Set by whoever starts the race (the command line, the garage) and read
// by the road when its scene is built; it stays for restarts of that road.
#include <cstdint>
#include <cstdio>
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
  char name[16];
  std::snprintf(name, sizeof name, "Endless_%02d", level);
  return name;
}

}  // namespace gh
