#pragma once
// What the house adverts say: tips about the game (a control, an upgrade or a
// hazard, each with a picture from our sprites) and the cards' captions, in
// the six languages of the game.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "platform/text/language.h"

namespace gh {

struct HouseTip {
  const char* sprite;  // asset path of the picture
  const char* heading;
  std::string body;
};

inline constexpr size_t kHouseTipCount = 8;
// Tip `index` (taken modulo the count) in the language. Without `keyHints`
// (the player last used touch) the keys in brackets are left out.
HouseTip TipFor(Language language, size_t index, bool keyHints = true);
// A text with its bracketed key hints (" (Space)") left out.
std::string WithoutKeyHints(std::string_view text);

struct CardCaptions {
  const char* advert;       // the badge in the card's corner
  const char* close;        // the interstitial's close button
  const char* bonusIn;      // the rewarded countdown, followed by the seconds left
  const char* bonusEarned;  // shown once the reward is raised
};
const CardCaptions& CardCaptionsFor(Language language);

// Breaks text at spaces into lines no wider than `maxWidth`, as `widthOf`
// measures a line; a word wider than a line gets a line of its own.
using TextWidth = std::function<float(const std::string& line)>;
std::string WrapLines(std::string_view text, float maxWidth, const TextWidth& widthOf);
// The number of characters (UTF-8 code points) in a text.
size_t CharacterCount(std::string_view text);

}  // namespace gh
