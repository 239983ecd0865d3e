#pragma once
// The language the game's text is shown in: taken from the player's locale,
// or from `--lang CODE` on the command line.
#include <string_view>

namespace gh {

enum class Language { English, Russian, Spanish, French, Italian, German };

// "ru", "es", "fr", "it", "de" in any case, with or without a region, codeset
// or modifier ("de_DE.UTF-8", "ru-RU", "fr_FR@euro"); anything else is English.
Language LanguageFromCode(std::string_view code);

// The two-letter code of a language ("en", "ru", ...).
std::string_view LanguageCode(Language language);

// The first set of: LANGUAGE (its first entry), LC_ALL, LC_MESSAGES, LANG.
// "C", "POSIX" and nothing set all mean English.
Language LanguageFromEnvironment();

// The process-wide language; read from the environment on first use.
Language DeviceLanguage();
void SetDeviceLanguage(Language language);

}  // namespace gh
