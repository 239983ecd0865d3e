/*
 * Holds the window's notices in six languages and shortens paths under the home folder for
 * showing.
 */
#include "app/desktop_texts.h"

#include <cstring>

#include "platform/text/translated.h"

namespace gh {

namespace {
// The tables here share one order: English, Russian, Spanish, French, Italian, German. The
// trailing space separates the text from what follows it.
const ByLanguage<const char*> kSaved = {
    "Screenshot saved: ",     "Снимок экрана сохранён: ", "Captura guardada: ",
    "Capture enregistrée : ", "Schermata salvata: ",      "Bildschirmfoto gespeichert: "};
const ByLanguage<const char*> kFailed = {
    "Screenshot not saved: ",     "Снимок экрана не сохранён: ", "Captura no guardada: ",
    "Capture non enregistrée : ", "Schermata non salvata: ",     "Bildschirmfoto nicht gespeichert: "};
const ByLanguage<const char*> kNotSaving = {
    "Progress is not being saved:",      "Прогресс не сохраняется:",
    "El progreso no se está guardando:", "La progression n'est pas enregistrée :",
    "I progressi non vengono salvati:",  "Der Fortschritt wird nicht gespeichert:"};
}  // namespace

const char* ScreenshotSavedText(Language language) { return InLanguage(kSaved, language); }
const char* ScreenshotFailedText(Language language) { return InLanguage(kFailed, language); }

const char* NotSavingText(Language language) { return InLanguage(kNotSaving, language); }

std::string ShortPath(const std::string& path, const char* home) {
  if (!home || !*home) return path;
  const size_t n = std::strlen(home);
  // The character after the home folder must be a slash or the end: with home "/home/me",
  // "/home/me/a.png" becomes "~/a.png", while "/home/me2/a.png" stays whole.
  if (path.compare(0, n, home) == 0 && (path.size() == n || path[n] == '/')) {
    std::string shown = "~";
    return shown.append(path, n);
  }
  return path;
}

}  // namespace gh
