// The buy panel and buying one level of an option.
#include "garage/achievements.h"
#include "garage/catalogue.h"
#include "garage/garage_manager.h"
#include "garage/shared_prefs.h"
#include "garage/statistics.h"
#include "garage/upgrade_figures.h"
#include "platform/store/key_value_store.h"
#include "platform/text/language.h"
#include "platform/text/translated.h"
#include "vehicle/car_controller.h"

namespace gh {

namespace {
// A buy the cash does not cover: the plate in grey, its caption dimmed.
constexpr Color kUnaffordableColor{0.43f, 0.41f, 0.47f, 1};
constexpr float kUnaffordableCaptionAlpha = 0.7f;
constexpr Color kRefusedColor{1.0f, 0.42f, 0.35f, 1};
constexpr Color kTopLevelColor{1.0f, 0.78f, 0.23f, 1};
}  // namespace

void GarageManager::OpenBuyPanel(int16_t id) {
  if (!IsOptionId(id)) return;
  const int i = id - 1;
  selectedOptionId = id;
  if (ImageControl* panel = buyPanel.Get()) panel->object().SetActive(true);
  if (ImageControl* icon = buyIcon.Get()) icon->SetSprite(icons[i]);
  // The manager's own lists of each language, filled at its creation.
  static const ByLanguage<OptionTexts GarageManager::*> kNames = {
      &GarageManager::names_en, &GarageManager::names_ru, &GarageManager::names_es,
      &GarageManager::names_fr, &GarageManager::names_it, &GarageManager::names_de};
  static const ByLanguage<OptionTexts GarageManager::*> kDescriptions = {
      &GarageManager::descriptions_en, &GarageManager::descriptions_ru, &GarageManager::descriptions_es,
      &GarageManager::descriptions_fr, &GarageManager::descriptions_it, &GarageManager::descriptions_de};
  const Language language = DeviceLanguage();
  if (TextLabel* label = buyNameText.Get()) label->SetText((this->*InLanguage(kNames, language))[i]);
  if (TextLabel* label = buyDescriptionText.Get())
    label->SetText((this->*InLanguage(kDescriptions, language))[i]);
  GenerateOptionLevels(levels[i], activeLevels[i], buyLevels);
  GeneratePrice(buyPrice, i, prices);
  ShowBuyState();
}

void GarageManager::CloseBuyPanel() {
  if (ImageControl* panel = buyPanel.Get()) panel->object().SetActive(false);
}

bool GarageManager::Maxed(int optionId) const {
  const int i = optionId - 1;
  return !CanRaise(prices[i], levels[i], activeLevels[i]);
}

void GarageManager::ShowBuyState() {
  if (!IsOptionId(selectedOptionId)) return;
  const int i = selectedOptionId - 1;
  const BuyPanelTexts& texts = BuyTexts(DeviceLanguage());
  const bool maxed = Maxed(selectedOptionId);
  const bool affordable = !maxed && cash >= prices[i][activeLevels[i]];
  if (ImageControl* button = buyButton.Get()) {
    button->object().SetActive(!maxed);
    button->SetColor(affordable ? buyButtonColor_ : kUnaffordableColor);
  }
  if (TextLabel* caption = buyButtonText.Get()) caption->color.a = affordable ? 1 : kUnaffordableCaptionAlpha;
  if (TextLabel* figures = buyFiguresText.Get())
    if (CarController* car = carController.Get()) {
      Loadout loadout{};
      for (int k = 0; k < kOptionCount; ++k) loadout.optionLevels[k] = activeLevels[k];
      figures->SetText(OptionFigures(*car, selectedOptionId, loadout, maxed, texts));
    }
  if (maxed)
    ShowBuyNotice(texts.fullyUpgraded, kTopLevelColor);
  else
    ShowBuyNotice("", kTopLevelColor);
}

void GarageManager::ShowBuyNotice(const char* text, Color color) {
  TextLabel* notice = buyNoticeText.Get();
  if (!notice) return;
  notice->SetText(text);
  notice->color = color;
  notice->object().SetActive(text[0] != '\0');
}

void GarageManager::Buy() {
  // Nothing is selected until a panel has been opened.
  if (!IsOptionId(selectedOptionId)) return;
  const int i = selectedOptionId - 1;
  // The batch holds the file from these reads to its commit, and both writes
  // land together or not at all: a kill between them can neither charge
  // without the level nor give the level without the charge.
  StoreBatch batch(GameStore());
  // The stored cash and level decide, not the copies shown: a restart, a
  // reward or another run may have changed them since the screen was drawn.
  cash = SharedPrefs::GetCash();
  UpdateCashText();
  const auto active = static_cast<int16_t>(StoredOptionLevel(mapLevel, selectedOptionId));
  if (active != activeLevels[i]) ShowOptionLevel(active);
  if (!CanRaise(prices[i], levels[i], active)) return;
  const int16_t price = prices[i][active];
  if (cash < price) {
    ShowBuyState();
    ShowBuyNotice(BuyTexts(DeviceLanguage()).notEnoughCash, kRefusedColor);
    return;
  }

  cash -= price;
  SharedPrefs::SetCash(cash);
  UpdateCashText();
  const auto level = static_cast<int16_t>(active + 1);
  ShowOptionLevel(level);
  // New wheels change the car's height: it stands where they carry it.
  if (selectedOptionId == option::kWheel) StandCarAtRest();
  SharedPrefs::SetOption(mapLevel, selectedOptionId, level);
  Statistics::RecordSpending(price);
  Achievements::Check();
}

// The selected option at `level`: on the panel, on the main screen and on the car.
void GarageManager::ShowOptionLevel(int16_t level) {
  const int i = selectedOptionId - 1;
  activeLevels[i] = level;
  OpenBuyPanel(selectedOptionId);
  GenerateOptionLevels(levels[i], level, OptionMarks(selectedOptionId));
  GeneratePrice(optionBuyPrices[i], i, prices);
  DressCarFor(selectedOptionId, level);
}

}  // namespace gh
