/*
 * Works out what a race earns, writes it on the results panel and adds it to the saved cash.
 * SetDistancePercent serves the maps and SetEndlessDistance the endless roads; both fill the
 * common lines, settle the success line and end in Credit. Credit pays again on every call, so a
 * race must fill the panel once.
 */
#include "race/completed_menu.h"

#include <cmath>

#include "garage/shared_prefs.h"
#include "platform/text/language.h"
#include "platform/text/number_format.h"
#include "race/endless_texts.h"
#include "race/race_texts.h"

namespace gh {

namespace {
std::string Dollars(int32_t amount) { return "$ " + std::to_string(amount); }

template <class T>
void Hide(const Ref<T>& ref) {
  if (T* c = ref.Get()) c->object().SetActive(false);
}
}  // namespace

RaceIncome IncomeOf(int32_t distPercent, int32_t zombiesHitCount, float averSpeed) {
  RaceIncome income;
  income.distance = distPercent;
  income.zombies = 4 * zombiesHitCount;
  // Floored before it is doubled: 31.7 mph pays 2 * 31 = 62, not 63. With 80 % and 5 zombies the
  // total is then 80 + 20 + 62 + 0 = 162.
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
      .Field("title", &CompletedMenu::title)
      .Field("endings", &CompletedMenu::endings)
      .State("mapLevel", &CompletedMenu::mapLevel);
}

void CompletedMenu::SetEnding(RaceEnding ending) {
  // Line i tells ending Finished + i; an unknown ending matches none.
  const auto shown = static_cast<size_t>(ending);
  // The ending's value is one more than its line's index, so value 2 lights endings[1]. The same
  // pass turns the other lines off, and value 0 lights none.
  for (size_t i = 0; i < endings.size(); ++i)
    if (TextLabel* line = endings[i].Get()) line->object().SetActive(i + 1 == shown);
}

void CompletedMenu::Locale() {
  const Language language = DeviceLanguage();
  const RaceEndTexts& texts = RaceEndCaptions(language);
  const auto& race = RaceCaptions(language);
  SetLabelText(title, texts.resultsTitle);
  // Finished, out of fuel, engine broken, upside down: the last three as the race's notices say them.
  const char* lines[] = {texts.courseFinished, race[0], race[1], texts.upsideDown};
  // Bounded by both lists: a panel may have fewer lines than there are captions, and a line past
  // the fourth keeps its own text.
  for (size_t i = 0; i < endings.size() && i < std::size(lines); ++i) SetLabelText(endings[i], lines[i]);
}

void CompletedMenu::ShowCommonLines(const RaceIncome& income, int32_t zombiesHitCount, float averSpeed) {
  SetLabelText(distancePercentIncome, Dollars(income.distance));
  SetLabelText(zombiesHit, std::to_string(zombiesHitCount));
  SetLabelText(zombiesHitIncome, Dollars(income.zombies));
  // Always a point before the tenth, whatever the language.
  SetLabelText(averageSpeed, FormatNumber(averSpeed, "0.0") + " mph");
  SetLabelText(averageSpeedIncome, Dollars(income.speed));
}

void CompletedMenu::HideSuccess() {
  Hide(success);
  Hide(successLabel);
  Hide(successIncome);
}

// The amount written is the amount credited, with any pace cut already taken off in the total.
void CompletedMenu::Credit(const RaceIncome& income) {
  shown_ = income;
  SetLabelText(totalIncome, Dollars(income.total));
  SharedPrefs::AddCash(income.total);
  SharedPrefs::SetRewardedAdShowCount(0);
}

void CompletedMenu::SetDistancePercent(int32_t distPercent, int32_t zombiesHitCount, float averSpeed) {
  const RaceIncome income = IncomeOf(distPercent, zombiesHitCount, averSpeed);
  SetLabelText(distancePercent, std::to_string(distPercent) + "%");
  ShowCommonLines(income, zombiesHitCount, averSpeed);
  // Nothing here turns the success line on, so a full course relies on the scene having left it
  // active.
  if (distPercent == 100) {
    SetLabelText(successIncome, Dollars(income.success));
  } else {
    HideSuccess();
  }
  Credit(income);
}

void CompletedMenu::SetEndlessDistance(int32_t metres, int32_t zombiesHitCount, float averSpeed,
                                       const RaceIncome& income) {
  SetLabelText(distancePercent, FormatNumber(metres, "#,##0") + " m");
  ShowCommonLines(income, zombiesHitCount, averSpeed);
  // Hidden before the cut is looked at, because the cut turns two of these three objects on again.
  // A paceCut of -101 reads "- $ 101"; with 0 the line stays hidden.
  HideSuccess();
  if (income.paceCut < 0) {
    // The success line's place tells what the pace took off; no badge.
    SetLabelText(successLabel, EndlessCaptions(DeviceLanguage()).paceCut);
    SetLabelText(successIncome, "- " + Dollars(-income.paceCut));
    if (TextLabel* caption = successLabel.Get()) caption->object().SetActive(true);
    if (TextLabel* cut = successIncome.Get()) cut->object().SetActive(true);
  }
  Credit(income);
}

GH_COMPONENT(CompletedMenu);

}  // namespace gh
