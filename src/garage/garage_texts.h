#pragma once
// The garage's fixed captions, and the options' names and descriptions, in
// the six languages.
#include <array>
#include <string>

#include "garage/catalogue.h"
#include "platform/text/language.h"

namespace gh {

// Captions in the order GarageManager sets them: the restart button, level,
// cash, the watch-advert button, the play button, description, buy,
// congratulations, all levels completed, the restart panel's restart, its
// question and its cancel.
constexpr size_t kGarageCaptionCount = 12;
const std::array<const char*, kGarageCaptionCount>& GarageCaptions(Language language);

// The banner over a level's new car the first time the garage shows it, and
// the car's name (levels 1 to 10).
const char* NewCarTitle(Language language);
const char* CarName(Language language, int32_t level);
// The word before "2/3" that says which of the level's maps is next.
const char* MapOfLevelWord(Language language);

// The start-over question's second line, saying what a restart erases.
const char* RestartErasesText(Language language);

// What the buy panel says beside the catalogue's own texts: why a buy cannot
// be made, and the units of what the next level gives.
struct BuyPanelTexts {
  const char* notEnoughCash;  // a press on a buy the cash does not cover
  const char* fullyUpgraded;  // the panel of an option at its top level
  const char* top;            // the price of an option at its top level, on its card and the panel
  const char* seconds;        // boost and fuel: seconds in the tank
  const char* bullets;        // gun; reads right after 0, 4, 8 and 12 alike
  const char* grip;           // wheel
  const char* defense;        // defense points
};
const BuyPanelTexts& BuyTexts(Language language);

using OptionTexts = std::array<std::string, kOptionCount>;
const OptionTexts& OptionNames(Language language);
const OptionTexts& OptionDescriptions(Language language);

}  // namespace gh
