#pragma once
// What the house adverts say: tips about the game (a control, an upgrade or a
// hazard, each with a picture from our sprites) and the cards' captions, in
// the six languages of the game.
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/text/language.h"

namespace gh {

struct HouseTip {
  const char* sprite;  // asset path of the picture
  const char* heading;
  const char* body;
};

inline constexpr size_t kHouseTipCount = 8;
// Tip `index` (taken modulo the count) in the language.
HouseTip TipFor(Language language, size_t index);

struct CardCaptions {
  const char* advert;       // the badge in the card's corner
  const char* close;        // the interstitial's close button
  const char* bonusIn;      // the rewarded countdown, followed by the seconds left
  const char* bonusEarned;  // shown once the reward is raised
};
const CardCaptions& CardCaptionsFor(Language language);

// Breaks text into lines of at most `maxChars` characters (UTF-8 code
// points) at spaces; a word longer than a line gets a line of its own.
std::string WrapLines(std::string_view text, size_t maxChars);

}  // namespace gh
