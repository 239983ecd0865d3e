#pragma once
// What an upgrade level gives the car, in the numbers a race shows: seconds
// of boost, top speed, grip, bullets, seconds of gas and defense points. The
// buy panel shows the level bought and the next one side by side.
#include <string>

#include "garage/garage_texts.h"

namespace gh {

class CarController;

// The levels bought of the car's options, as the race applies them.
struct Loadout {
  int32_t optionLevels[kOptionCount];
  int32_t level(int optionId) const { return optionLevels[optionId - 1]; }
};

// One option's figure at a level for this car, with its unit ("6.0 s",
// "34.3 mph", "12 bullets"); for the fuel, seconds of gas at the loadout's engine.
std::string OptionFigure(const CarController& car, int optionId, int32_t level, const Loadout& loadout,
                         const BuyPanelTexts& texts);
// "now → next" for an option that can go up a level, else just "now".
std::string OptionFigures(const CarController& car, int optionId, const Loadout& loadout, bool maxed,
                          const BuyPanelTexts& texts);

}  // namespace gh
