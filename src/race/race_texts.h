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
constexpr size_t kRestartCaption = 3;
const std::array<const char*, kRaceCaptionCount>& RaceCaptions(Language language);
const char* CountdownStartWord(Language language);
// Captions beside those eleven: the notice of a car resting on its roof, the
// results panel's title and its line for a finished course. (The results'
// other endings read as the race's notices.)
struct RaceEndTexts {
  const char* upsideDown;
  const char* resultsTitle;
  const char* courseFinished;
};
const RaceEndTexts& RaceEndCaptions(Language language);
// The notice shown when the scene named cannot be loaded.
std::string LoadFailedMessage(Language language, const std::string& sceneName);

}  // namespace gh
