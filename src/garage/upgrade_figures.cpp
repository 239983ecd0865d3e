/*
 * Writes what an option gives at a given level as text, taking the numbers from the car or the
 * upgrade tables and the unit words from the buy panel's texts. OptionFigures calls OptionFigure
 * once for the current level and, if there is one, again for the next.
 */
#include "garage/upgrade_figures.h"

#include <cmath>

#include "platform/text/number_format.h"
#include "vehicle/car_controller.h"
#include "vehicle/upgrade_table.h"

namespace gh {

std::string OptionFigure(const CarController& car, int optionId, int32_t level, const Loadout& loadout,
                         const BuyPanelTexts& texts) {
  const std::string space = " ";
  switch (optionId) {
    case option::kBoost:
      return FormatNumber(car.BoostVolumeAt(level), "0.0") + space + texts.seconds;
    case option::kEngine:
      return FormatNumber(car.TopSpeedIndicatorAt(level), "0.0") + " mph";
    case option::kWheel:
      return FormatNumber(car.WheelGripAt(static_cast<int16_t>(level)), "0.00") + space + texts.grip;
    case option::kGun:
      return std::to_string(BulletsAtGunLevel(level)) + space + texts.bullets;
    case option::kFuel:
      // Fuel time also depends on the engine, so the same fuel level can show other seconds after
      // an engine upgrade.
      return FormatNumber(car.FuelSecondsAt(level, loadout.level(option::kEngine)), "0") + space +
             texts.seconds;
    case option::kDefense:
      // Read-outs show defense rounded up.
      return FormatNumber(std::ceil(DefenseAtLevel(level)), "0") + space + texts.defense;
    default:
      return "";
  }
}

std::string OptionFigures(const CarController& car, int optionId, const Loadout& loadout, bool maxed,
                          const BuyPanelTexts& texts) {
  // Loadout reads its array at optionId - 1, so the id must be from 1 to kOptionCount.
  const int32_t now = loadout.level(optionId);
  const std::string shown = OptionFigure(car, optionId, now, loadout, texts);
  // Returns before now + 1 is looked up, so no figure is asked for beyond the top level.
  if (maxed) return shown;
  return shown + "  →  " + OptionFigure(car, optionId, now + 1, loadout, texts);
}

}  // namespace gh
