/*
 * Holds the garage's wording in six languages and hands out the part that belongs to a given
 * language. The strings sit in one table per language, and a ByLanguage table for each kind of
 * text gathers them in the order English, Russian, Spanish, French, Italian, German. The functions
 * at the end look up that table and return pointers or references into constant data, so callers
 * neither free nor change what they get. Entries are found by position alone: a caption's place
 * decides which label GarageManager::Locale writes it to, an option's place follows its id, and a
 * car's place follows its level.
 */
#include "garage/garage_texts.h"

#include <algorithm>

#include "platform/text/translated.h"

namespace gh {

namespace {
using Captions = std::array<const char*, kGarageCaptionCount>;

// The order must match the labels array in GarageManager::Locale, which pairs the two by index.
// That is why "restart" stands twice: entry 0 goes to the caption under restartButton, entry 9 to
// restartButtonText. A string left out still compiles, but moves the later ones up a label and
// leaves a null pointer at the end, which Locale would pass to SetText.
const Captions kEnglish = {"restart",
                           "level:",
                           "cash:",
                           "watch ad",
                           "play",
                           "description",
                           "buy",
                           "congratulations!",
                           "you have completed all the levels.",
                           "restart",
                           "do you want to return to the level 1 ?",
                           "cancel"};
// The colons are part of the captions, and the figures go into labels of their own: OnStart writes
// "4/10" into levelCurrentText, for example. So no translation needs a placeholder for a number.
const Captions kRussian = {"рестарт",
                           "уровень:",
                           "деньги:",
                           "реклама",
                           "играть",
                           "описание",
                           "купить",
                           "поздравляем!",
                           "вы завершили все уровни.",
                           "рестарт",
                           "вернуться в 1-ый уровень ?",
                           "отмена"};
const Captions kSpanish = {"reiniciar",
                           "nivel:",
                           "el efectivo:",
                           "ver anuncio",
                           "jugar",
                           "descripción",
                           "comprar",
                           "felicidades!",
                           "has completado todos los niveles.",
                           "reiniciar",
                           "quieres volver al nivel 1 ?",
                           "cancelar"};
const Captions kFrench = {"redémarrer",
                          "niveau:",
                          "en espèces:",
                          "un d",
                          "jouer",
                          "la description",
                          "acheter",
                          "toutes nos félicitations!",
                          "vous avez terminé tous les niveaux.",
                          "redémarrer",
                          "voulez-vous revenir au niveau 1 ?",
                          "annuler"};
const Captions kItalian = {"ricomincia",
                           "livello:",
                           "contanti:",
                           "i annuncio",
                           "giocare",
                           "descrizione",
                           "comprare",
                           "congratulazioni!",
                           "hai completato tutti i livelli.",
                           "ricomincia",
                           "vuoi tornare al livello 1 ?",
                           "annulla"};
const Captions kGerman = {"neu starten",
                          "level:",
                          "kasse:",
                          "anzeige",
                          "spielen",
                          "beschreibung",
                          "kaufen",
                          "herzlichen Glückwünsche!",
                          "Sie haben alle level abgeschlossen.",
                          "neu starten",
                          "willst du zum level 1 zurückkehren ?",
                          "abbrechen"};

// The strings fill the members of BuyPanelTexts in the order the struct declares them. Reordering
// the struct's members means reordering all six of these tables; since the values are all plain
// strings, the compiler would not notice a swap.
const BuyPanelTexts kBuyEn = {"not enough cash", "fully upgraded", "max", "s", "bullets", "grip", "defense"};
const BuyPanelTexts kBuyRu = {
    "недостаточно денег", "максимальный уровень", "макс.", "с", "патр.", "сцепление", "защита"};
const BuyPanelTexts kBuyEs = {
    "dinero insuficiente", "mejorado al máximo", "máx.", "s", "balas", "agarre", "defensa"};
const BuyPanelTexts kBuyFr = {
    "pas assez d'argent", "amélioré au maximum", "max", "s", "balles", "adhérence", "défense"};
const BuyPanelTexts kBuyIt = {
    "soldi insufficienti", "potenziato al massimo", "max", "s", "proiettili", "presa", "difesa"};
const BuyPanelTexts kBuyDe = {"nicht genug Geld", "voll ausgebaut", "max", "s", "Kugeln", "Grip", "Schutz"};

// Ordered by option id less one: boost, engine, wheel, gun, fuel, defense, the same order as
// GarageManager::OptionMarks. The wheel, id 3, is therefore entry 2. The descriptions below keep
// this order too.
const OptionTexts kNamesEn = {"boost", "engine", "wheel", "gun", "fuel", "defense"};
const OptionTexts kNamesRu = {"закись азота", "двигатель", "колесо", "оружие", "топливо", "защита"};
const OptionTexts kNamesEs = {"aumentar", "motor", "rueda", "pistola", "combustible", "defensa"};
const OptionTexts kNamesFr = {"renforcer", "moteur", "la roue", "arme à feu", "le carburant", "la défense"};
const OptionTexts kNamesIt = {"incremento", "motore", "ruota", "pistola", "carburante", "difesa"};
const OptionTexts kNamesDe = {"ankurbeln", "motor", "rad", "gewehr", "benzin", "verteidigung"};

const OptionTexts kDescriptionsEn = {
    "Mounts a booster to the back of your vehicle. Extra speed on demand.",
    "Accelerate faster and improve fuel efficiency.",
    "Better grip, improving your ability to drive uphill.",
    "Shoots down zombies before they can hit your car.",
    "Increase the capacity of your fuel tank to help you drive further.",
    "Protects your vehicle from damage. Upgrade for further protection.",
};
// The first description is two adjacent literals that the compiler joins into one string. A comma
// between them would split it into two entries and push the engine's text and all after it one
// place along.
const OptionTexts kDescriptionsRu = {
    "Закись азота устанавливается на заднюю часть автомобиля. Закись азота дает дополнительную скорость "
    "автомобилю.",
    "Разгоняйтесь быстрее и повышайте топливную экономичность.",
    "Лучшее сцепление с дорогой, улучшающее вашу способность двигаться в гору.",
    "Убивает зомби, прежде чем они смогут коснуться вашей машины.",
    "Увеличьте объем топливного бака, чтобы вы могли двигаться дальше.",
    "Защищает ваш автомобиль от повреждений.",
};
const OptionTexts kDescriptionsEs = {
    "Monta un refuerzo en la parte trasera de su vehículo. Velocidad extra bajo demanda.",
    "Acelere más rápido y mejore la eficiencia del combustible.",
    "Mejor agarre, mejorando su capacidad para conducir cuesta arriba.",
    "Derriba zombis antes de que puedan golpear tu coche.",
    "Aumente la capacidad de su tanque de combustible para ayudarlo a conducir más lejos.",
    "Protege su vehículo de daños. Actualice para mayor protección.",
};
const OptionTexts kDescriptionsFr = {
    "Montez un booster à l'arrière de votre véhicule. Vitesse supplémentaire sur demande.",
    "Accélérez plus rapidement et améliorez l'efficacité énergétique.",
    "Meilleure adhérence, améliorant votre capacité à conduire en montée.",
    "Abattre les zombies avant qu'ils ne puissent frapper votre voiture.",
    "Augmentez la capacité de votre réservoir de carburant pour vous aider à conduire plus loin.",
    "Protège votre véhicule contre les dommages. Mise à niveau pour plus de protection.",
};
const OptionTexts kDescriptionsIt = {
    "Monta un booster sul retro del veicolo. Velocità extra su richiesta.",
    "Accelera più velocemente e migliora l'efficienza del carburante.",
    "Migliore presa, migliorando la tua capacità di guidare in salita.",
    "Abbatte gli zombi prima che possano colpire la tua auto.",
    "Aumenta la capacità del tuo serbatoio del carburante per aiutarti a guidare ulteriormente.",
    "Protegge il tuo veicolo dai danni. Aggiornamento per ulteriore protezione.",
};
const OptionTexts kDescriptionsDe = {
    "Bringt einen Booster an der Rückseite Ihres Fahrzeugs an. Extra-Speed auf Wunsch.",
    "Beschleunigen Sie schneller und verbessern Sie die Kraftstoffeffizienz.",
    "Besserer Grip, verbessert Ihre Fähigkeit, bergauf zu fahren.",
    "Schießt Zombies ab, bevor sie dein Auto treffen können.",
    "Erhöhen Sie die Kapazität Ihres Kraftstofftanks, damit Sie weiter fahren können.",
    "Schützt Ihr Fahrzeug vor Beschädigungen. Upgrade für weiteren Schutz.",
};

// Pointers rather than copies, so a lookup picks a whole language's table without copying it. The
// order of languages has to be the same as in the other ByLanguage tables, or one screen would mix
// languages.
const ByLanguage<const Captions*> kCaptions = {&kEnglish, &kRussian, &kSpanish,
                                               &kFrench,  &kItalian, &kGerman};
const ByLanguage<const BuyPanelTexts*> kBuy = {&kBuyEn, &kBuyRu, &kBuyEs, &kBuyFr, &kBuyIt, &kBuyDe};
const ByLanguage<const OptionTexts*> kNames = {&kNamesEn, &kNamesRu, &kNamesEs,
                                               &kNamesFr, &kNamesIt, &kNamesDe};
const ByLanguage<const OptionTexts*> kDescriptions = {&kDescriptionsEn, &kDescriptionsRu, &kDescriptionsEs,
                                                      &kDescriptionsFr, &kDescriptionsIt, &kDescriptionsDe};
// The start-over question's second line: what a restart takes away.
const ByLanguage<const char*> kRestartErases = {
    "your cash and every upgrade bought will be erased.",
    "ваши деньги и все купленные улучшения будут удалены.",
    "se borrarán tu dinero y todas las mejoras compradas.",
    "votre argent et toutes les améliorations achetées seront effacés.",
    "il denaro e tutti i potenziamenti acquistati verranno cancellati.",
    "dein Geld und alle gekauften Upgrades werden gelöscht.",
};
// The banner of a level's new car, and the word before "2/3" naming the map of the level.
const ByLanguage<const char*> kNewCar = {"new car!",           "новая машина!", "¡coche nuevo!",
                                         "nouvelle voiture !", "nuova auto!",   "neues Auto!"};
const ByLanguage<const char*> kMapWord = {"map", "карта", "mapa", "carte", "mappa", "Karte"};
using CarNames = std::array<const char*, kLevelCount>;
// Entry 0 is the car of level 1, so level 3 reads entry 2, "Hearse". GarageManager's cars array is
// also in level order, so moving a car there means moving its name in all six tables.
const CarNames kCarsEn = {"Pickup",    "Dune buggy",   "Hearse",        "Muscle car", "Jeep",
                          "Tow truck", "Armoured van", "Monster truck", "Half-track", "Battle wagon"};
const CarNames kCarsRu = {"Пикап",     "Багги",    "Катафалк",    "Маслкар",        "Джип",
                          "Эвакуатор", "Броневик", "Монстр-трак", "Полугусеничный", "Боевой фургон"};
const CarNames kCarsEs = {"Camioneta", "Buggy",           "Coche fúnebre", "Muscle car", "Todoterreno",
                          "Grúa",      "Furgón blindado", "Monster truck", "Semioruga",  "Carro de guerra"};
const CarNames kCarsFr = {"Pick-up",    "Buggy",          "Corbillard",    "Muscle car", "Jeep",
                          "Dépanneuse", "Fourgon blindé", "Monster truck", "Half-track", "Char de combat"};
const CarNames kCarsIt = {"Pick-up",       "Dune buggy",        "Carro funebre",    "Muscle car",
                          "Jeep",          "Carro attrezzi",    "Furgone blindato", "Monster truck",
                          "Semicingolato", "Carro da battaglia"};
const CarNames kCarsDe = {
    "Pick-up",        "Strandbuggy", "Leichenwagen", "Muscle-Car",         "Jeep",
    "Abschleppwagen", "Panzerwagen", "Monstertruck", "Halbkettenfahrzeug", "Kampfwagen"};
// This table holds pointers where kNewCar and kMapWord hold the strings themselves, so CarName has
// one more step: first the language's table, then the level's entry.
const ByLanguage<const CarNames*> kCarNames = {&kCarsEn, &kCarsRu, &kCarsEs, &kCarsFr, &kCarsIt, &kCarsDe};
}  // namespace

const char* NewCarTitle(Language language) { return InLanguage(kNewCar, language); }

// The word comes without a trailing space or number; ShowMapOfLevel adds both. With three maps to
// a level, map index 4 gives 4 % 3 + 1 = 2, shown as "map 2/3".
const char* MapOfLevelWord(Language language) { return InLanguage(kMapWord, language); }

// Levels count from 1, as RevealNewCar passes them, not from 0 like the table's entries.
const char* CarName(Language language, int32_t level) {
  // The clamp keeps the index inside the table, since std::array's operator[] does not check it:
  // with ten levels, 0 gives the first car's name and 11 the last. The brackets around the lookup
  // matter, because the pointer has to be dereferenced before the entry is taken.
  return (*InLanguage(kCarNames, language))[std::clamp(level, 1, kLevelCount) - 1];
}

// Kept apart from the numbered captions: Locale sets it on restartWarningText in a step of its
// own, after its loop over the caption table. The wording matches Restart, which deletes all the
// stored preferences.
const char* RestartErasesText(Language language) { return InLanguage(kRestartErases, language); }

// Locale binds the result by reference and reads kGarageCaptionCount entries from it, skipping
// labels the scene does not have.
const Captions& GarageCaptions(Language language) { return *InLanguage(kCaptions, language); }

// GeneratePrice takes the top-level word from here each time it fills a card, and Locale runs it
// again once the display car is found, so the cards follow a change of language.
const BuyPanelTexts& BuyTexts(Language language) { return *InLanguage(kBuy, language); }

// GarageManager copies the result into its own names_ members when it is constructed, one call per
// language. The scene may replace those copies without touching the tables here.
const OptionTexts& OptionNames(Language language) { return *InLanguage(kNames, language); }

const OptionTexts& OptionDescriptions(Language language) { return *InLanguage(kDescriptions, language); }

}  // namespace gh
