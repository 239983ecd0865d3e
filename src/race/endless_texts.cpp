/*
 * Holds the endless roads' captions as one constant table and hands out the entry of the language
 * asked for.
 */
#include "race/endless_texts.h"

#include "platform/text/translated.h"

namespace gh {

namespace {
// The rows run English, Russian, Spanish, French, Italian, German, and nothing but their position
// tells the language. Within a row the strings fill EndlessTexts in the order of its fields, so
// two swapped captions still compile. Each row needs all ten theme names: a shorter list would
// leave null pointers at its end.
const ByLanguage<EndlessTexts> kEndless = {{
    {"endless",
     "endless roads",
     "today's road",
     "best",
     "level",
     "pace limit",
     {"churchyard", "moor", "marsh", "city", "frozen wastes", "bone fields", "forest", "scrapyard",
      "ash fields", "necropolis"}},
    {"без конца",
     "бесконечные дороги",
     "дорога дня",
     "рекорд",
     "уровень",
     "предел темпа",
     {"кладбище", "пустошь", "болото", "город", "мёрзлые земли", "поля костей", "лес", "свалка", "пепелище",
      "некрополь"}},
    {"sin fin",
     "caminos sin fin",
     "camino del día",
     "récord",
     "nivel",
     "límite de ritmo",
     {"cementerio", "páramo", "pantano", "ciudad", "tierras heladas", "campos de huesos", "bosque",
      "desguace", "campos de ceniza", "necrópolis"}},
    {"sans fin",
     "routes sans fin",
     "route du jour",
     "record",
     "niveau",
     "limite de rythme",
     {"cimetière", "lande", "marais", "ville", "terres gelées", "champs d'os", "forêt", "casse",
      "champs de cendres", "nécropole"}},
    {"infinita",
     "strade infinite",
     "strada del giorno",
     "record",
     "livello",
     "limite di ritmo",
     {"cimitero", "brughiera", "palude", "città", "terre gelate", "campi d'ossa", "foresta",
      "sfasciacarrozze", "campi di cenere", "necropoli"}},
    {"endlos",
     "endlose Straßen",
     "Straße des Tages",
     "Rekord",
     "Level",
     "Tempogrenze",
     {"Friedhof", "Moor", "Sumpf", "Stadt", "Eisöde", "Knochenfelder", "Wald", "Schrottplatz", "Aschefelder",
      "Nekropole"}},
}};
}  // namespace

// The texts are literals in a table that lives as long as the program, so callers may keep the
// pointers.
const EndlessTexts& EndlessCaptions(Language language) { return InLanguage(kEndless, language); }

}  // namespace gh
