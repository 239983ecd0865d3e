/*
 * Picks the player's language from the environment on first request and remembers it in one
 * atomic, which a caller can also set directly. Environment values are cut down to a bare language
 * code and looked up in a small table; whatever matches nothing becomes English.
 */
#include "platform/text/language.h"

#include <atomic>
#include <cstdlib>

namespace gh {
namespace {

struct CodeEntry {
  std::string_view code;
  Language language;
};

constexpr CodeEntry kCodes[] = {
    {"en", Language::English}, {"ru", Language::Russian}, {"es", Language::Spanish},
    {"fr", Language::French},  {"it", Language::Italian}, {"de", Language::German},
};

// Folds ASCII letters only, so the result does not depend on the C locale.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

// The first entry of a colon-separated LANGUAGE list that is not empty.
std::string_view FirstListEntry(std::string_view list) {
  // Skips empty entries: "::ru:en" yields "ru". Without a colon, substr takes the whole remainder.
  while (!list.empty()) {
    size_t colon = list.find(':');
    std::string_view entry = list.substr(0, colon);
    if (!entry.empty()) return entry;
    if (colon == std::string_view::npos) break;
    list.remove_prefix(colon + 1);
  }
  return {};
}

std::string_view Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string_view(value) : std::string_view();
}

// Must differ from the number of every Language, or a stored choice would read as not yet chosen.
constexpr int kUnset = -1;
std::atomic<int> gDeviceLanguage{kUnset};

}  // namespace

Language LanguageFromCode(std::string_view code) {
  // The language is what precedes the region ("_RU", "-RU"), codeset (".UTF-8")
  // or modifier ("@euro").
  std::string_view language = code.substr(0, code.find_first_of("_-.@"));
  // "RU_ru.UTF-8" arrives here as "RU" and matches "ru"; the whole code must match, so "eng" does
  // not count as "en".
  for (const CodeEntry& entry : kCodes)
    if (SameIgnoringCase(language, entry.code)) return entry.language;
  return Language::English;
}

std::string_view LanguageCode(Language language) {
  for (const CodeEntry& entry : kCodes)
    if (entry.language == language) return entry.code;
  return "en";
}

Language LanguageFromEnvironment() {
  std::string_view candidates[] = {FirstListEntry(Env("LANGUAGE")), Env("LC_ALL"), Env("LC_MESSAGES"),
                                   Env("LANG")};
  // The first non-empty value decides, even if its code is unknown: with LANGUAGE empty,
  // LC_ALL=fr_FR beats LANG=de_DE.
  for (std::string_view value : candidates)
    if (!value.empty()) return LanguageFromCode(value);  // "C" and "POSIX" fall to English
  return Language::English;
}

Language DeviceLanguage() {
  int current = gDeviceLanguage.load();
  if (current == kUnset) {
    int fromEnvironment = static_cast<int>(LanguageFromEnvironment());
    // A language set meanwhile by SetDeviceLanguage wins over the environment.
    gDeviceLanguage.compare_exchange_strong(current, fromEnvironment);
    // Reloading gives the stored value whichever thread won the exchange, so callers racing here
    // agree.
    current = gDeviceLanguage.load();
  }
  return static_cast<Language>(current);
}

void SetDeviceLanguage(Language language) { gDeviceLanguage.store(static_cast<int>(language)); }

}  // namespace gh
