#pragma once
// The achievements: a name, a condition over the statistics (or how far the
// campaign has come) and a picture each. One is earned the first time its
// condition holds after a race result or a purchase, saved in the same
// batch as what earned it, and announced once by a toast. A restart of the
// game keeps them.
#include <array>
#include <cstddef>
#include <cstdint>

#include "garage/statistics.h"
#include "platform/core/math.h"
#include "platform/text/language.h"

namespace gh {

constexpr size_t kAchievementCount = 20;

struct Achievement {
  const char* id;   // the store's name, "first_flip"
  bool onMapIndex;  // the goal is on the saved map index, else on `stat`
  Stat stat;
  int32_t goal;       // reached at this value or above
  const char* glyph;  // drawn on the medal
  Color medal;        // bronze, silver or gold
};

const std::array<Achievement, kAchievementCount>& AchievementList();

struct AchievementText {
  const char* name;
  const char* condition;
};
const AchievementText& AchievementTexts(size_t index, Language language);

class Achievements {
 public:
  static bool Earned(size_t index);
  // Saves every achievement whose condition now holds and was not earned
  // yet, and queues it for the toast. The caller holds the batch.
  static void Check();
  // The next achievement earned and not yet announced, or -1.
  static int32_t TakeAnnouncement();
  static void ClearAnnouncements();
};

}  // namespace gh
