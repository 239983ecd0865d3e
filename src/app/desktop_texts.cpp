/*
 * Supplies the opening words of the screenshot notices, in English for a language not listed, and
 * shortens paths for display. The phrases end in a colon and a space, ready for more text.
 */
#include "app/desktop_texts.h"

#include <cstring>

namespace gh {

const char* ScreenshotSavedText(Language language) {
  switch (language) {
    case Language::Russian:
      return "Снимок экрана сохранён: ";
    case Language::Spanish:
      return "Captura guardada: ";
    case Language::French:
      return "Capture enregistrée : ";
    case Language::Italian:
      return "Schermata salvata: ";
    case Language::German:
      return "Bildschirmfoto gespeichert: ";
    default:
      return "Screenshot saved: ";
  }
}

const char* ScreenshotFailedText(Language language) {
  switch (language) {
    case Language::Russian:
      return "Снимок экрана не сохранён: ";
    case Language::Spanish:
      return "Captura no guardada: ";
    case Language::French:
      return "Capture non enregistrée : ";
    case Language::Italian:
      return "Schermata non salvata: ";
    case Language::German:
      return "Bildschirmfoto nicht gespeichert: ";
    default:
      return "Screenshot not saved: ";
  }
}

std::string ShortPath(const std::string& path, const char* home) {
  if (!home || !*home) return path;
  const size_t n = std::strlen(home);
  // The match must end at a folder boundary: with home /home/me, /home/me/a.png becomes ~/a.png,
  // while /home/me2/a.png stays whole. A path shorter than home fails the comparison, so path[n]
  // is not reached.
  if (path.compare(0, n, home) == 0 && (path.size() == n || path[n] == '/')) return "~" + path.substr(n);
  return path;
}

}  // namespace gh
