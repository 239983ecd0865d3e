/*
 * Turns a race result into income, shows each part on the results panel and pays the total into
 * the saved cash. IncomeOf does the arithmetic without side effects, and SetDistancePercent uses
 * its one result for both the labels and the payment, so the two cannot differ.
 */
#include "race/completed_menu.h"

#include <cmath>

#include "garage/shared_prefs.h"
#include "platform/text/number_format.h"

namespace gh {

namespace {
std::string Dollars(int32_t amount) { return "$ " + std::to_string(amount); }

// A label that is not set or no longer exists is skipped, so a panel lacking some labels still
// pays out.
void Show(const Ref<TextLabel>& label, const std::string& text) {
  if (TextLabel* l = label.Get()) l->SetText(text);
}

template <class T>
void Hide(const Ref<T>& ref) {
  if (T* c = ref.Get()) c->object().SetActive(false);
}
}  // namespace

// For 100 percent, 7 zombies and a speed of 35.8, the parts are 100, 28, 70 and 100, which total
// 298. At 99 percent the last part is 0.
RaceIncome IncomeOf(int32_t distPercent, int32_t zombiesHitCount, float averSpeed) {
  RaceIncome income;
  income.distance = distPercent;
  income.zombies = 4 * zombiesHitCount;
  income.speed = 2 * static_cast<int32_t>(std::floor(averSpeed));
  income.success = distPercent == 100 ? 100 : 0;
  income.total = income.distance + income.zombies + income.speed + income.success;
  return income;
}

void CompletedMenu::Describe(FieldBuilder<CompletedMenu>& f) {
  f.Field("success", &CompletedMenu::success)
      .Field("distancePercent", &CompletedMenu::distancePercent)
      .Field("distancePercentIncome", &CompletedMenu::distancePercentIncome)
      .Field("zombiesHit", &CompletedMenu::zombiesHit)
      .Field("zombiesHitIncome", &CompletedMenu::zombiesHitIncome)
      .Field("averageSpeed", &CompletedMenu::averageSpeed)
      .Field("averageSpeedIncome", &CompletedMenu::averageSpeedIncome)
      .Field("successLabel", &CompletedMenu::successLabel)
      .Field("successIncome", &CompletedMenu::successIncome)
      .Field("totalIncome", &CompletedMenu::totalIncome)
      .State("mapLevel", &CompletedMenu::mapLevel);
}

// Every call pays again. GameManager::CompleteGame calls it at most once in a race, behind its
// completed_ flag, and holds a StoreBatch open around the two writes at the end.
void CompletedMenu::SetDistancePercent(int32_t distPercent, int32_t zombiesHitCount, float averSpeed) {
  const RaceIncome income = IncomeOf(distPercent, zombiesHitCount, averSpeed);
  Show(distancePercent, std::to_string(distPercent) + "%");
  Show(distancePercentIncome, Dollars(income.distance));
  Show(zombiesHit, std::to_string(zombiesHitCount));
  Show(zombiesHitIncome, Dollars(income.zombies));
  // Always a point before the tenth, whatever the language.
  Show(averageSpeed, FormatNumber(averSpeed, "0.0") + " mph");
  Show(averageSpeedIncome, Dollars(income.speed));
  if (distPercent == 100) {
    Show(successIncome, Dollars(income.success));
  } else {
    Hide(success);
    Hide(successLabel);
    Hide(successIncome);
  }
  Show(totalIncome, Dollars(income.total));
  SharedPrefs::AddCash(income.total);
  SharedPrefs::SetRewardedAdShowCount(0);
}

GH_COMPONENT(CompletedMenu);

}  // namespace gh
