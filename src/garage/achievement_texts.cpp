// The achievements' names and conditions in the six languages, in the order
// of the achievement list.
#include "garage/achievements.h"

namespace gh {

namespace {
using Texts = std::array<AchievementText, kAchievementCount>;

// Rows are found by position alone, so row i here and in the other five tables must describe entry
// i of the achievement list: row 10, "Head over wheels", belongs to first_flip. A change of order
// there has to be made in all six tables. A row too many fails to compile, but one too few
// compiles and leaves null texts at the end. The numbers are typed by hand and must follow the
// goals: "stay 2 s in the air" goes with 2000, "finish level 5" with a map index of 15.
const Texts kEnglish = {{
    {"First drive", "end a race"},
    {"Over the line", "finish a map"},
    {"Churchyard cleared", "finish level 1"},
    {"Halfway there", "finish level 5"},
    {"Lord of the graves", "finish every map"},
    {"Zombie hunter", "hit 100 zombies"},
    {"Plague's end", "hit 1,000 zombies"},
    {"Rampage", "hit 20 zombies in one race"},
    {"Splinters", "break 50 crates and obstacles"},
    {"Trigger happy", "fire 100 shots"},
    {"Head over wheels", "land a flip"},
    {"Double trouble", "land two flips in one jump"},
    {"Acrobat", "land 50 flips"},
    {"Airborne", "stay 2 s in the air"},
    {"Frequent flyer", "stay 4 s in the air"},
    {"Ski jumper", "jump 60 m"},
    {"Long haul", "drive 50,000 m"},
    {"Fortune", "earn $ 5,000"},
    {"Tinkerer", "buy an upgrade"},
    {"Old haunts", "finish a map again"},
}};
// The verbs are polite plural imperatives; the two rows on time in the air have none. The numbers
// are plain text, so 1,000 and 50,000 keep the English comma here and in the tables below.
const Texts kRussian = {{
    {"Первый заезд", "закончите заезд"},
    {"Финиш", "пройдите карту"},
    {"Погост пройден", "пройдите уровень 1"},
    {"Полпути", "пройдите уровень 5"},
    {"Повелитель могил", "пройдите все карты"},
    {"Охотник на зомби", "собейте 100 зомби"},
    {"Конец чумы", "собейте 1,000 зомби"},
    {"Буйство", "собейте 20 зомби за заезд"},
    {"Щепки", "разбейте 50 ящиков и препятствий"},
    {"Меткий стрелок", "сделайте 100 выстрелов"},
    {"Через голову", "сделайте сальто"},
    {"Двойная беда", "два сальто за один прыжок"},
    {"Акробат", "сделайте 50 сальто"},
    {"В полёте", "2 с в воздухе"},
    {"Лётчик", "4 с в воздухе"},
    {"Прыгун", "прыжок на 60 м"},
    {"Дальний путь", "проедьте 50,000 м"},
    {"Богатство", "заработайте $ 5,000"},
    {"Мастер", "купите улучшение"},
    {"Старые места", "пройдите карту ещё раз"},
}};
// The verbs address the player informally, so a new row should say "termina" and not "termine".
const Texts kSpanish = {{
    {"Primer viaje", "termina una carrera"},
    {"Meta", "termina un mapa"},
    {"Cementerio limpio", "termina el nivel 1"},
    {"A medio camino", "termina el nivel 5"},
    {"Señor de las tumbas", "termina todos los mapas"},
    {"Cazazombis", "atropella 100 zombis"},
    {"Fin de la plaga", "atropella 1,000 zombis"},
    {"Arrasador", "atropella 20 zombis en una carrera"},
    {"Astillas", "rompe 50 cajas y obstáculos"},
    {"Gatillo fácil", "dispara 100 veces"},
    {"De cabeza", "aterriza una voltereta"},
    {"Doble problema", "dos volteretas en un salto"},
    {"Acróbata", "aterriza 50 volteretas"},
    {"En el aire", "2 s en el aire"},
    {"Viajero frecuente", "4 s en el aire"},
    {"Saltador", "salta 60 m"},
    {"Largo recorrido", "conduce 50,000 m"},
    {"Fortuna", "gana $ 5,000"},
    {"Manitas", "compra una mejora"},
    {"Viejos lugares", "termina un mapa otra vez"},
}};
// The verbs take the formal "terminez", unlike the Spanish, Italian and German tables, so a
// condition can't be carried over from those with its form of address.
const Texts kFrench = {{
    {"Premier tour", "terminez une course"},
    {"Ligne d'arrivée", "terminez une carte"},
    {"Cimetière nettoyé", "terminez le niveau 1"},
    {"À mi-chemin", "terminez le niveau 5"},
    {"Seigneur des tombes", "terminez toutes les cartes"},
    {"Chasseur de zombies", "percutez 100 zombies"},
    {"Fin de la peste", "percutez 1,000 zombies"},
    {"Carnage", "20 zombies en une course"},
    {"Échardes", "cassez 50 caisses et obstacles"},
    {"Gâchette facile", "tirez 100 fois"},
    {"Cul par-dessus tête", "réussissez un salto"},
    {"Double peine", "deux saltos en un saut"},
    {"Acrobate", "réussissez 50 saltos"},
    {"En vol", "2 s en l'air"},
    {"Grand voyageur", "4 s en l'air"},
    {"Sauteur", "sautez 60 m"},
    {"Long trajet", "roulez 50,000 m"},
    {"Fortune", "gagnez $ 5,000"},
    {"Bricoleur", "achetez une amélioration"},
    {"Vieux repaires", "terminez une carte de nouveau"},
}};
// The rampage row is a bare phrase here, as in French and German, but its 20 must still match that
// entry's goal.
const Texts kItalian = {{
    {"Primo giro", "finisci una gara"},
    {"Traguardo", "finisci una mappa"},
    {"Cimitero ripulito", "finisci il livello 1"},
    {"A metà strada", "finisci il livello 5"},
    {"Signore delle tombe", "finisci tutte le mappe"},
    {"Cacciatore di zombie", "investi 100 zombie"},
    {"Fine della peste", "investi 1,000 zombie"},
    {"Furia", "20 zombie in una gara"},
    {"Schegge", "rompi 50 casse e ostacoli"},
    {"Grilletto facile", "spara 100 colpi"},
    {"A testa in giù", "atterra una capriola"},
    {"Doppio guaio", "due capriole in un salto"},
    {"Acrobata", "atterra 50 capriole"},
    {"In volo", "2 s in aria"},
    {"Viaggiatore", "4 s in aria"},
    {"Saltatore", "salta 60 m"},
    {"Lungo viaggio", "guida per 50,000 m"},
    {"Fortuna", "guadagna $ 5,000"},
    {"Meccanico", "compra un potenziamento"},
    {"Vecchi luoghi", "finisci di nuovo una mappa"},
}};
// The first two rows rest on different counts, races and finishes, so "beende" and "schaffe" keep
// ending a race apart from completing a map.
const Texts kGerman = {{
    {"Erste Fahrt", "beende ein Rennen"},
    {"Ziellinie", "schaffe eine Karte"},
    {"Friedhof geräumt", "schaffe Level 1"},
    {"Halbzeit", "schaffe Level 5"},
    {"Herr der Gräber", "schaffe alle Karten"},
    {"Zombiejäger", "erwische 100 Zombies"},
    {"Ende der Seuche", "erwische 1,000 Zombies"},
    {"Amoklauf", "20 Zombies in einem Rennen"},
    {"Splitter", "zerlege 50 Kisten und Hindernisse"},
    {"Schießwütig", "feuere 100 Schüsse ab"},
    {"Kopfüber", "lande einen Überschlag"},
    {"Doppelt hält besser", "zwei Überschläge in einem Sprung"},
    {"Akrobat", "lande 50 Überschläge"},
    {"Abgehoben", "2 s in der Luft"},
    {"Vielflieger", "4 s in der Luft"},
    {"Skispringer", "springe 60 m weit"},
    {"Langstrecke", "fahre 50,000 m"},
    {"Vermögen", "verdiene $ 5,000"},
    {"Tüftler", "kaufe eine Verbesserung"},
    {"Alte Pfade", "schaffe eine Karte noch einmal"},
}};

// Indexed by the numeric value of Language, so this order must match the enum's. Pointers let a
// lookup pick a table without copying it. Another language needs its own table, an entry here and
// a larger array size.
const std::array<const Texts*, 6> kByLanguage = {&kEnglish, &kRussian, &kSpanish,
                                                 &kFrench,  &kItalian, &kGerman};
}  // namespace

// Picks the table by language, then the row by index. The reference points into a constant table
// and stays valid for the whole run.
const AchievementText& AchievementTexts(size_t index, Language language) {
  // An index past the end falls back to row 0: 20, or -1 cast to size_t, gives "First drive". The
  // language has no such fallback and must lie within the six entries.
  return (*kByLanguage[static_cast<size_t>(language)])[index < kAchievementCount ? index : 0];
}

}  // namespace gh
