// GarageManager's catalogue members (the map list and the price rows) and its
// field list.
#include "garage/garage_manager.h"
#include "garage/shared_prefs.h"
#include "vehicle/car_controller.h"

namespace gh {

// Another name for the array MapList owns, not a copy. MapList builds its array on the first call,
// so this line works whatever order the program's globals are set up in. The reference itself is
// bound during start-up, so code that runs in another global's initialiser should call MapList()
// instead, as GetMap does.
const std::array<std::string, kMapCount>& GarageManager::maps = MapList();

// Pairs a string with each listed member through the builder, in three groups: Field, State and
// Method. The compiler checks the member pointers but not the strings, so renaming a member leaves
// its string unchanged, and a mistyped string still builds. Among the State entries are values the
// manager changes as it runs: buying updates cash, selectedOptionId and activeLevels, and
// SetPrices fills prices.
void GarageManager::Describe(FieldBuilder<GarageManager>& f) {
  // Several of these members are parallel lists that must keep the same order. The buying code
  // reads levels, icons, optionBuyPrices, activeLevels, prices and the names and descriptions of
  // each language at the option id minus one, so option 3 uses entry 2 in all of them. Reordering
  // one list alone would show an option with another's icon, text or price.
  f.Field("sliderManager", &GarageManager::sliderManager)
      .Field("congratulationsMenuPanel", &GarageManager::congratulationsMenuPanel)
      .Field("restartMenuPanel", &GarageManager::restartMenuPanel)
      .Field("watchAdButton", &GarageManager::watchAdButton)
      .Field("boostButton", &GarageManager::boostButton)
      .Field("engineButton", &GarageManager::engineButton)
      .Field("wheelButton", &GarageManager::wheelButton)
      .Field("gunButton", &GarageManager::gunButton)
      .Field("fuelButton", &GarageManager::fuelButton)
      .Field("defenseButton", &GarageManager::defenseButton)
      .Field("playButton", &GarageManager::playButton)
      .Field("restartButton", &GarageManager::restartButton)
      .Field("mapsButton", &GarageManager::mapsButton)
      .Field("endlessButton", &GarageManager::endlessButton)
      .Field("statisticsButton", &GarageManager::statisticsButton)
      .Field("achievementsButton", &GarageManager::achievementsButton)
      .Field("levelText", &GarageManager::levelText)
      .Field("cashText", &GarageManager::cashText)
      .Field("descriptionText", &GarageManager::descriptionText)
      .Field("buyButtonText", &GarageManager::buyButtonText)
      .Field("congratulationsLabelText", &GarageManager::congratulationsLabelText)
      .Field("congratulationsText", &GarageManager::congratulationsText)
      .Field("restartButtonText", &GarageManager::restartButtonText)
      .Field("restartConfirmText", &GarageManager::restartConfirmText)
      .Field("restartCancelText", &GarageManager::restartCancelText)
      .Field("loadingPanel", &GarageManager::loadingPanel)
      .Field("cars", &GarageManager::cars)
      .Field("optionBuyPrices", &GarageManager::optionBuyPrices)
      .Field("optionBoostBuyLevels", &GarageManager::optionBoostBuyLevels)
      .Field("optionEngineBuyLevels", &GarageManager::optionEngineBuyLevels)
      .Field("optionWheelBuyLevels", &GarageManager::optionWheelBuyLevels)
      .Field("optionGunBuyLevels", &GarageManager::optionGunBuyLevels)
      .Field("optionFuelBuyLevels", &GarageManager::optionFuelBuyLevels)
      .Field("optionDefenseBuyLevels", &GarageManager::optionDefenseBuyLevels)
      .Field("buyPanel", &GarageManager::buyPanel)
      .Field("buyNameText", &GarageManager::buyNameText)
      .Field("buyDescriptionText", &GarageManager::buyDescriptionText)
      .Field("buyIcon", &GarageManager::buyIcon)
      .Field("buyPrice", &GarageManager::buyPrice)
      .Field("buyLevels", &GarageManager::buyLevels)
      .Field("buyButton", &GarageManager::buyButton)
      .Field("buyFiguresText", &GarageManager::buyFiguresText)
      .Field("buyNoticeText", &GarageManager::buyNoticeText)
      .Field("restartWarningText", &GarageManager::restartWarningText)
      .Field("mapOfLevelText", &GarageManager::mapOfLevelText)
      .Field("revealBanner", &GarageManager::revealBanner)
      .Field("revealTitleText", &GarageManager::revealTitleText)
      .Field("revealNameText", &GarageManager::revealNameText)
      .Field("cashCurrentText", &GarageManager::cashCurrentText)
      .Field("cashImage", &GarageManager::cashImage)
      .Field("levelCurrentText", &GarageManager::levelCurrentText)
      .Field("levelImage", &GarageManager::levelImage)
      .Field("levels", &GarageManager::levels)
      .Field("icons", &GarageManager::icons)
      .Field("localPositions", &GarageManager::localPositions)
      .Field("orangeColor", &GarageManager::orangeColor)
      .Field("names_ru", &GarageManager::names_ru)
      .Field("names_es", &GarageManager::names_es)
      .Field("names_fr", &GarageManager::names_fr)
      .Field("names_it", &GarageManager::names_it)
      .Field("names_de", &GarageManager::names_de)
      .Field("names_en", &GarageManager::names_en)
      .Field("descriptions_ru", &GarageManager::descriptions_ru)
      .Field("descriptions_es", &GarageManager::descriptions_es)
      .Field("descriptions_fr", &GarageManager::descriptions_fr)
      .Field("descriptions_it", &GarageManager::descriptions_it)
      .Field("descriptions_de", &GarageManager::descriptions_de)
      .Field("descriptions_en", &GarageManager::descriptions_en)
      .State("carController", &GarageManager::carController)
      .State("mapLevel", &GarageManager::mapLevel)
      .State("mapIndex", &GarageManager::mapIndex)
      .State("cash", &GarageManager::cash)
      .State("rewarded_show_count", &GarageManager::rewarded_show_count)
      .State("rewarded_show_max_count", &GarageManager::rewarded_show_max_count)
      .State("selectedOptionId", &GarageManager::selectedOptionId)
      .State("positionY", &GarageManager::positionY)
      .State("activeLevels", &GarageManager::activeLevels)
      .State("prices", &GarageManager::prices);
  // Buy takes no option: it works on selectedOptionId, which OpenBuyPanel sets after checking the
  // id. Buy therefore does nothing until a panel has been opened for a valid option. CloseBuyPanel
  // hides the panel but leaves the selection in place.
  f.Method("OpenBuyBoostPanel", &GarageManager::OpenBuyBoostPanel)
      .Method("OpenBuyEnginePanel", &GarageManager::OpenBuyEnginePanel)
      .Method("OpenBuyWheelPanel", &GarageManager::OpenBuyWheelPanel)
      .Method("OpenBuyGunPanel", &GarageManager::OpenBuyGunPanel)
      .Method("OpenBuyFuelPanel", &GarageManager::OpenBuyFuelPanel)
      .Method("OpenBuyDefensePanel", &GarageManager::OpenBuyDefensePanel)
      .Method("OpenBuyPanel", &GarageManager::OpenBuyPanel)
      .Method("CloseBuyPanel", &GarageManager::CloseBuyPanel)
      .Method("Buy", &GarageManager::Buy)
      .Method("OpenRestart", &GarageManager::OpenRestart)
      .Method("CancelRestart", &GarageManager::CancelRestart)
      .Method("Restart", &GarageManager::Restart)
      .Method("WatchAd", &GarageManager::WatchAd)
      .Method("Locale", &GarageManager::Locale);
}

// The next map to play, taken from the stored index and not from the mapIndex member, so it needs
// no manager object. Index 10 gives "Level_04_02". The play button uses this name when no map was
// chosen from the list.
std::string GarageManager::GetMap() {
  const int32_t index = SharedPrefs::GetMapIndex();
  // The upper test matters in normal play: finishing the last map moves the index from 29 to 30,
  // one past the end of the array. That index gives an empty string, as a negative one does.
  return index >= 0 && index < kMapCount ? MapList()[index] : std::string();
}

// Copies the upgrade table's price rows into the manager, entry i holding the row of option i + 1.
// This has to happen before the buy panel is used, because Maxed, ShowBuyState and Buy read these
// rows. CanRaise answers false for an empty row, so an option without prices would be shown as
// fully upgraded.
void GarageManager::SetPrices() {
  for (int i = 0; i < kOptionCount; ++i) prices[i] = PriceRows()[i];
}

GH_COMPONENT(GarageManager);

}  // namespace gh
