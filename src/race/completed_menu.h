#pragma once
// The results panel: the race's distance, zombies hit, average speed and,
// for a finished course, success, each with its income, and their total,
// which is added to the saved cash.
#include <cstdint>
#include <string>

#include "platform/ui/image_control.h"
#include "platform/ui/text_label.h"

namespace gh {

// The incomes of one race result. All figures are whole dollars.
struct RaceIncome {
  int32_t distance = 0;
  int32_t zombies = 0;
  int32_t speed = 0;
  int32_t success = 0;
  int32_t total = 0;
};

// distance % + 4 x zombies hit + 2 x the average speed's whole part, and 100
// more for exactly the whole distance.
RaceIncome IncomeOf(int32_t distPercent, int32_t zombiesHitCount, float averSpeed);

class CompletedMenu : public Behaviour {
 public:
  static void Describe(FieldBuilder<CompletedMenu>& f);

  // Fills the panel and credits the total to the saved cash; the saved
  // rewarded-advert count goes back to 0.
  void SetDistancePercent(int32_t distPercent, int32_t zombiesHitCount, float averSpeed);
  void SetMapLevel(std::string level) { mapLevel = std::move(level); }

 private:
  std::string mapLevel;
  Ref<ImageControl> success;
  Ref<TextLabel> distancePercent, distancePercentIncome;
  Ref<TextLabel> zombiesHit, zombiesHitIncome;
  Ref<TextLabel> averageSpeed, averageSpeedIncome;
  Ref<TextLabel> successLabel, successIncome;
  Ref<TextLabel> totalIncome;
};

}  // namespace gh
