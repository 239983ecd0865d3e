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

using OptionTexts = std::array<std::string, kOptionCount>;
const OptionTexts& OptionNames(Language language);
const OptionTexts& OptionDescriptions(Language language);

}  // namespace gh
