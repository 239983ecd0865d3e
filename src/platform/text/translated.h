#pragma once
// A value in each of the game's six languages, in the order of `Language`,
// and the one look-up every table of captions and messages uses.
#include <array>
#include <cstddef>

#include "platform/text/language.h"

namespace gh {

inline constexpr size_t kLanguageCount = 6;
static_assert(static_cast<size_t>(Language::German) + 1 == kLanguageCount, "a language without its texts");

// English, Russian, Spanish, French, Italian, German.
template <class T>
using ByLanguage = std::array<T, kLanguageCount>;

// The entry for `language`: English for anything outside the six.
template <class T>
const T& InLanguage(const ByLanguage<T>& table, Language language) {
  const auto i = static_cast<size_t>(language);
  return table[i < kLanguageCount ? i : 0];
}

}  // namespace gh
