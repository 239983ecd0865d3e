#pragma once
// The race screen's fixed captions in the six languages, and the start word
// of the countdown.
#include <array>
#include <string>

#include "platform/text/language.h"

namespace gh {

// Captions in the order of GameManager's label fields: out of fuel, engine
// broken, resume, restart, garage, distance, zombies hit, average speed,
// success, total, second garage button.
constexpr size_t kRaceCaptionCount = 11;
const std::array<const char*, kRaceCaptionCount>& RaceCaptions(Language language);
const char* CountdownStartWord(Language language);
// The notice shown when the scene named cannot be loaded.
std::string LoadFailedMessage(Language language, const std::string& sceneName);

}  // namespace gh
