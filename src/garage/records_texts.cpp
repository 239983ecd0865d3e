/*
 * Keeps the captions of the map list, the statistics, the stunts and the achievements in four
 * constant tables, with one lookup function for each. A lookup hands back a reference to one
 * language's whole set, so a caller asks once and reads the fields it needs. The languages stand
 * in the same order in each table: English, Russian, Spanish, French, Italian, German. Both that
 * order and the order of the strings within a set are matched by position alone, so two swapped
 * strings still compile.
 */
#include "garage/records_texts.h"

#include "platform/text/translated.h"

namespace gh {

namespace {
// MapListPanel::BestLine puts the third word before the distance with a space between, while the
// fourth stands alone in place of a distance, so each must read well in that spot.
const ByLanguage<MapListTexts> kMapList = {{
    {"maps", "level", "best", "next"},
    {"карты", "уровень", "рекорд", "дальше"},
    {"mapas", "nivel", "récord", "siguiente"},
    {"cartes", "niveau", "record", "suivante"},
    {"mappe", "livello", "record", "prossima"},
    {"Karten", "Level", "Rekord", "als Nächste"},
}};

// The inner list follows the Statistic enum, from kRaces to kCashSpent, so a new statistic needs
// its caption at the same place in all six languages. A list that is too short still compiles and
// leaves null pointers at its end. The three strings after it are the heading of the best
// distances and the two tabs; the first tab repeats the title.
const ByLanguage<StatisticsTexts> kStatistics = {{
    {"statistics",
     {"races", "maps finished", "distance driven", "zombies hit", "crates and obstacles broken",
      "shots fired", "flips", "longest air time", "longest jump", "cash earned", "cash spent"},
     "best distance per map",
     "statistics",
     "achievements"},
    {"статистика",
     {"заезды", "карты пройдены", "пройдено", "сбито зомби", "разбито ящиков и препятствий", "выстрелы",
      "сальто", "дольше всего в воздухе", "самый длинный прыжок", "заработано", "потрачено"},
     "рекорд на каждой карте",
     "статистика",
     "достижения"},
    {"estadísticas",
     {"carreras", "mapas terminados", "distancia recorrida", "zombis atropellados",
      "cajas y obstáculos rotos", "disparos", "volteretas", "mayor tiempo en el aire", "salto más largo",
      "dinero ganado", "dinero gastado"},
     "récord de cada mapa",
     "estadísticas",
     "logros"},
    {"statistiques",
     {"courses", "cartes terminées", "distance parcourue", "zombies percutés", "caisses et obstacles cassés",
      "tirs", "saltos", "plus long temps en l'air", "plus long saut", "argent gagné", "argent dépensé"},
     "record de chaque carte",
     "statistiques",
     "succès"},
    {"statistiche",
     {"gare", "mappe finite", "distanza percorsa", "zombie investiti", "casse e ostacoli rotti",
      "colpi sparati", "capriole", "più lungo tempo in aria", "salto più lungo", "soldi guadagnati",
      "soldi spesi"},
     "record di ogni mappa",
     "statistiche",
     "obiettivi"},
    {"Statistik",
     {"Rennen", "Karten geschafft", "gefahrene Strecke", "Zombies erwischt", "Kisten und Hindernisse zerlegt",
      "Schüsse", "Überschläge", "längste Flugzeit", "längster Sprung", "Geld verdient", "Geld ausgegeben"},
     "Rekord jeder Karte",
     "Statistik",
     "Erfolge"},
}};

// The second caption belongs to doubleFlip but names no number, because it serves for two turns as
// well as for five.
const ByLanguage<StuntTexts> kStunts = {{
    {"flip!", "multi flip!", "air time", "long jump"},
    {"сальто!", "мульти-сальто!", "полёт", "дальний прыжок"},
    {"¡voltereta!", "¡multivoltereta!", "en el aire", "salto largo"},
    {"salto !", "multi salto !", "temps en l'air", "saut en longueur"},
    {"capriola!", "multi capriola!", "in aria", "salto lungo"},
    {"Überschlag!", "Mehrfach-Überschlag!", "Flugzeit", "Weitsprung"},
}};

// The second word goes with a count of achievements, while the third announces a single one.
const ByLanguage<AchievementPanelTexts> kAchievementPanel = {{
    {"achievements", "earned", "achievement!"},
    {"достижения", "получено", "достижение!"},
    {"logros", "conseguidos", "¡logro!"},
    {"succès", "obtenus", "succès !"},
    {"obiettivi", "ottenuti", "obiettivo!"},
    {"Erfolge", "erreicht", "Erfolg!"},
}};
}  // namespace

// The language is a parameter here and in the lookups below, so after a language change the caller
// has to ask again; a set fetched earlier stays in the old language.
const MapListTexts& MapListCaptions(Language language) { return InLanguage(kMapList, language); }
const StatisticsTexts& StatisticsCaptions(Language language) { return InLanguage(kStatistics, language); }
const StuntTexts& StuntCaptions(Language language) { return InLanguage(kStunts, language); }
const AchievementPanelTexts& AchievementPanelCaptions(Language language) {
  return InLanguage(kAchievementPanel, language);
}

}  // namespace gh
