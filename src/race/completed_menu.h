#pragma once
// The results panel: the race's distance, zombies hit, average speed and,
// for a finished course, success, each with its income, and their total,
// which is added to the saved cash; a title, and a line saying why the race
// ended.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/image_control.h"
#include "platform/ui/text_label.h"
#include "race/race_ending.h"

namespace gh {

// The incomes of one race result. All figures are whole dollars.
struct RaceIncome {
  int32_t distance = 0;
  int32_t zombies = 0;
  int32_t speed = 0;
  int32_t success = 0;
  int32_t paceCut = 0;  // an endless road's: taken off past the campaign's pay per minute (0 or less)
  int32_t total = 0;
};

// distance % + 4 x zombies hit + 2 x the average speed's whole part, and 100
// more for exactly the whole distance.
RaceIncome IncomeOf(int32_t distPercent, int32_t zombiesHitCount, float averSpeed);

class CompletedMenu : public Behaviour {
 public:
  static void Describe(FieldBuilder<CompletedMenu>& f);

  // Shows the line of this ending alone (none for an unknown one).
  void SetEnding(RaceEnding ending);
  // The title and the ending lines in the current language (the race
  // controller calls it with its own captions: the panel starts hidden).
  void Locale();

  // Fills the panel and credits the total to the saved cash; the saved
  // rewarded-advert count goes back to 0.
  void SetDistancePercent(int32_t distPercent, int32_t zombiesHitCount, float averSpeed);
  // The same for an endless road: the distance in metres, paid as `income`
  // (EndlessIncomeOf) says; the success line tells the pace cut, if any.
  void SetEndlessDistance(int32_t metres, int32_t zombiesHitCount, float averSpeed, const RaceIncome& income);
  void SetMapLevel(std::string level) { mapLevel = std::move(level); }
  // The incomes last shown (all 0 before the panel is filled).
  const RaceIncome& shownIncome() const { return shown_; }

 private:
  void ShowCommonLines(const RaceIncome& income, int32_t zombiesHitCount, float averSpeed);
  void Credit(const RaceIncome& income);
  void HideSuccess();

  std::string mapLevel;
  Ref<ImageControl> success;
  Ref<TextLabel> distancePercent, distancePercentIncome;
  Ref<TextLabel> zombiesHit, zombiesHitIncome;
  Ref<TextLabel> averageSpeed, averageSpeedIncome;
  Ref<TextLabel> successLabel, successIncome;
  Ref<TextLabel> totalIncome;
  Ref<TextLabel> title;
  // One line per ending, in the order of RaceEnding from Finished on.
  std::vector<Ref<TextLabel>> endings;
  RaceIncome shown_;
};

}  // namespace gh
