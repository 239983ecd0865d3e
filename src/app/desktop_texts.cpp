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

const char* NotSavingText(Language language) {
  switch (language) {
    case Language::Russian:
      return "Прогресс не сохраняется:";
    case Language::Spanish:
      return "El progreso no se está guardando:";
    case Language::French:
      return "La progression n'est pas enregistrée :";
    case Language::Italian:
      return "I progressi non vengono salvati:";
    case Language::German:
      return "Der Fortschritt wird nicht gespeichert:";
    default:
      return "Progress is not being saved:";
  }
}

std::string ShortPath(const std::string& path, const char* home) {
  if (!home || !*home) return path;
  const size_t n = std::strlen(home);
  if (path.compare(0, n, home) == 0 && (path.size() == n || path[n] == '/')) return "~" + path.substr(n);
  return path;
}

}  // namespace gh
