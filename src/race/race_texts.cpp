/*
 * Holds the race screen's words as constant tables and hands out the entry of the language asked
 * for. Each table lists the languages in one order, English, Russian, Spanish, French, Italian,
 * German, so a new language or a changed order has to reach them all. The captions come back as
 * they stand in the tables, while the load failure message is put together afresh on each call.
 */
#include "race/race_texts.h"

#include "platform/text/translated.h"

namespace gh {

namespace {
using Captions = std::array<const char*, kRaceCaptionCount>;

// A caption is known by its position alone, so a word moved here lands on another label without a
// compile error: "restart" must stay at index 3, kRestartCaption. A list one word short still
// compiles too and leaves a null pointer at the end.
const Captions kEnglish = {"out of fuel", "engine is broken", "resume",  "restart", "garage", "distance",
                           "zombies hit", "average speed",    "success", "total",   "garage"};
const Captions kRussian = {
    "закончилось топливо", "двигатель сломан", "продолжить", "рестарт", "гараж", "расстояние",
    "сбитые зомби",        "средняя скорость", "за упсех",   "итог",    "гараж"};
const Captions kSpanish = {"sin combustible", "el motor está roto", "reanudar",        "reiniciar", "garaje",
                           "distancia",       "zombies golpean",    "velocidad media", "éxito",     "total",
                           "garaje"};
const Captions kFrench = {
    "en panne d'essence", "le moteur est cassé", "reprendre", "redémarrer", "garage", "distance",
    "zombies abattus",    "vitesse moyenne",     "succès",    "le total",   "garage"};
const Captions kItalian = {
    "senza benzina", "il motore è rotto", "riprendere", "ricomincia", "box auto", "distanza",
    "zombie",        "velocità media",    "successo",   "totale",     "box auto"};
const Captions kGerman = {
    "das benzin ist alle", "motor ist kaputt", "fortsetzen", "neu starten", "garage", "entfernung", "zombies",
    "geschwindigkeit",     "erfolg",           "gesamt",     "garage"};
const ByLanguage<const Captions*> kCaptions = {&kEnglish, &kRussian, &kSpanish,
                                               &kFrench,  &kItalian, &kGerman};
const ByLanguage<const char*> kStartWord = {"start", "старт", "comienzo", "démarrer", "inizio", "start"};
// The words before and after the quoted scene name.
struct Around {
  const char* before;
  const char* after;
};
// Two halves are kept because the name does not end the sentence in each language: German has
// nothing before it and the verb after it, giving "Level_02_01" konnte nicht geladen werden.
const ByLanguage<Around> kLoadFailed = {{{"could not load ", ""},
                                         {"не удалось загрузить ", ""},
                                         {"no se pudo cargar ", ""},
                                         {"impossible de charger ", ""},
                                         {"impossibile caricare ", ""},
                                         {"", " konnte nicht geladen werden"}}};
const ByLanguage<RaceEndTexts> kEndTexts = {{{"upside down", "results", "course finished"},
                                             {"машина перевернулась", "результаты", "трасса пройдена"},
                                             {"boca abajo", "resultados", "recorrido completado"},
                                             {"sur le toit", "résultats", "parcours terminé"},
                                             {"ribaltata", "risultati", "percorso completato"},
                                             {"auf dem dach", "ergebnisse", "strecke geschafft"}}};
}  // namespace

const Captions& RaceCaptions(Language language) { return *InLanguage(kCaptions, language); }

const RaceEndTexts& RaceEndCaptions(Language language) { return InLanguage(kEndTexts, language); }

const char* CountdownStartWord(Language language) { return InLanguage(kStartWord, language); }

// Adds the quotes itself, so the table's halves carry only the spaces around them: in English,
// Level_02_01 gives could not load "Level_02_01".
std::string LoadFailedMessage(Language language, const std::string& sceneName) {
  const Around& words = InLanguage(kLoadFailed, language);
  std::string message = words.before;
  return message.append("\"").append(sceneName).append("\"").append(words.after);
}

}  // namespace gh
