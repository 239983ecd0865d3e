#include "race/race_texts.h"

namespace gh {

namespace {
using Captions = std::array<const char*, kRaceCaptionCount>;

const Captions kEnglish = {"out of fuel", "engine is broken", "resume",      "restart", "garage", "distance",
                           "zombies hit", "average speed",    "success",     "total",   "garage"};
const Captions kRussian = {"закончилось топливо", "двигатель сломан", "продолжить", "рестарт",
                           "гараж",              "расстояние",       "сбитые зомби", "средняя скорость",
                           "за упсех",           "итог",             "гараж"};
const Captions kSpanish = {"sin combustible", "el motor está roto", "reanudar", "reiniciar", "garaje", "distancia",
                           "zombies golpean", "velocidad media",    "éxito",    "total",    "garaje"};
const Captions kFrench = {"en panne d'essence", "le moteur est cassé", "reprendre", "redémarrer",
                          "garage",             "distance",            "zombies abattus", "vitesse moyenne",
                          "succès",             "le total",            "garage"};
const Captions kItalian = {"senza benzina", "il motore è rotto", "riprendere", "ricomincia", "box auto", "distanza",
                           "zombie",        "velocità media",    "successo",   "totale",     "box auto"};
const Captions kGerman = {"das benzin ist alle", "motor ist kaputt", "fortsetzen", "neu starten",
                          "garage",              "entfernung",       "zombies",    "geschwindigkeit",
                          "erfolg",              "gesamt",           "garage"};
}  // namespace

const Captions& RaceCaptions(Language language) {
  switch (language) {
    case Language::Russian:
      return kRussian;
    case Language::Spanish:
      return kSpanish;
    case Language::French:
      return kFrench;
    case Language::Italian:
      return kItalian;
    case Language::German:
      return kGerman;
    default:
      return kEnglish;
  }
}

const char* CountdownStartWord(Language language) {
  switch (language) {
    case Language::French:
      return "démarrer";
    case Language::Italian:
      return "inizio";
    case Language::Russian:
      return "старт";
    case Language::Spanish:
      return "comienzo";
    default:
      return "start";
  }
}

std::string LoadFailedMessage(Language language, const std::string& sceneName) {
  const std::string quoted = "\"" + sceneName + "\"";
  switch (language) {
    case Language::Russian:
      return "не удалось загрузить " + quoted;
    case Language::Spanish:
      return "no se pudo cargar " + quoted;
    case Language::French:
      return "impossible de charger " + quoted;
    case Language::Italian:
      return "impossibile caricare " + quoted;
    case Language::German:
      return quoted + " konnte nicht geladen werden";
    default:
      return "could not load " + quoted;
  }
}

}  // namespace gh
