/*
 * Supplies the words of the advert cards and the text routines that fit them to the card. TipFor
 * picks a language's table, takes one row by index, pairs it with the picture at the same index
 * and strips the key names if asked; CardCaptionsFor picks the captions the same way. WrapLines
 * and CharacterCount know nothing of the tables and work on whatever text they are given. The
 * tables are constants and no call leaves state behind, so calls may come in any order.
 */
#include "platform/ads/house_tips.h"

#include <array>

#include "platform/text/translated.h"

namespace gh {

namespace {

// Both pointers refer to string literals, which live as long as the program, so TipFor can hand
// out the heading without copying it.
struct TipText {
  const char* heading;
  // Key names go in round brackets after a space, the one form WithoutKeyHints recognises; a
  // bracket used for anything else would be cut as well.
  const char* body;
};
using Tips = std::array<TipText, kHouseTipCount>;

// Controls, upgrades and hazards take turns, so consecutive cards differ in kind.
constexpr std::array<const char*, kHouseTipCount> kSprites = {
    "sprites/btn_gas_off.svg", "sprites/gauge_fuel.svg", "sprites/zombie.svg", "sprites/btn_tilt_up_off.svg",
    "sprites/wheel_3.svg",     "sprites/crate.svg",      "sprites/boost.svg",  "sprites/saw.svg",
};

// Row n must cover the same subject as row n of the other languages and picture n of kSprites. A
// new tip needs a row in each table, a picture and a higher kHouseTipCount; a forgotten row still
// compiles but holds null pointers, from which no string can be built. Adjacent literals are
// joined as they stand, so the space at the end of a piece is what parts two words.
const Tips kEnglish = {{
    {"Gas",
     "Hold the gas button (Right arrow or D) to climb the hills. Ease off on the crests so the car "
     "keeps its wheels on the ground."},
    {"Fuel tank",
     "An empty tank ends the race. Buy a bigger one in the garage and every map takes you "
     "further."},
    {"Zombies",
     "Zombies wake up when you come near. Run them down: every zombie hit pays at the end of the "
     "race."},
    {"Tilt",
     "In the air, tilt the car (Up and Down arrows or W and S) to land on both wheels. Hard knocks "
     "cost defense, then health."},
    {"Wheels", "Better wheels from the garage grip the slopes and climb hills the old ones cannot."},
    {"Crates", "Crates block the road. Ram them at speed or blow them apart with the roof gun (F)."},
    {"Boost",
     "Boost (Space) pushes the car past the engine's top speed. The tank is small: save it for the "
     "steep climbs."},
    {"Defense",
     "Defense takes the knocks before your engine does. Armour up in the garage for the rough "
     "tracks."},
}};

// A hint may stand before a comma: "газа (стрелка вправо или D), чтобы" becomes "газа, чтобы",
// with no space left ahead of the comma.
const Tips kRussian = {{
    {"Газ",
     "Держите кнопку газа (стрелка вправо или D), чтобы взбираться на холмы. На вершинах сбавьте "
     "газ, чтобы колёса не отрывались от земли."},
    {"Топливный бак",
     "Пустой бак — конец заезда. Купите бак побольше в гараже, и на каждой карте вы "
     "уедете дальше."},
    {"Зомби",
     "Зомби просыпаются, когда вы подъезжаете. Сбивайте их: каждый сбитый зомби приносит деньги "
     "в конце заезда."},
    {"Наклон",
     "В воздухе наклоняйте машину (стрелки вверх и вниз или W и S), чтобы приземлиться на оба "
     "колеса. Жёсткие удары отнимают защиту, а затем здоровье."},
    {"Колёса", "Колёса получше из гаража держат склон и берут холмы, которые старым не по силам."},
    {"Ящики", "Ящики перегораживают дорогу. Тараньте их на скорости или взрывайте пушкой на крыше (F)."},
    {"Закись азота",
     "Закись азота (пробел) разгоняет машину выше предела двигателя. Баллон маленький: "
     "берегите его для крутых подъёмов."},
    {"Защита", "Защита принимает удары раньше двигателя. Усильте её в гараже перед трудными трассами."},
}};

// In the crates tip the space that WithoutKeyHints looks for ends one literal and "(F)" opens the
// next; without that space the hint would stay in the text.
const Tips kSpanish = {{
    {"Acelerador",
     "Mantén el acelerador (flecha derecha o D) para subir las colinas. Suéltalo en las cimas "
     "para que las ruedas no dejen el suelo."},
    {"Depósito",
     "Con el depósito vacío se acaba la carrera. Compra uno más grande en el garaje y llegarás "
     "más lejos en cada mapa."},
    {"Zombis",
     "Los zombis despiertan cuando te acercas. Atropéllalos: cada zombi golpeado da dinero al "
     "final de la carrera."},
    {"Inclinación",
     "En el aire, inclina el coche (flechas arriba y abajo o W y S) para caer sobre las dos "
     "ruedas. Los golpes fuertes quitan defensa y luego salud."},
    {"Ruedas",
     "Unas ruedas mejores del garaje se agarran a las cuestas y suben colinas que las viejas no "
     "pueden."},
    {"Cajas",
     "Las cajas cortan el camino. Embístelas a toda velocidad o reviéntalas con el cañón del techo "
     "(F)."},
    {"Nitro",
     "El nitro (espacio) lleva el coche más allá de la velocidad máxima del motor. El depósito es "
     "pequeño: guárdalo para las subidas."},
    {"Defensa",
     "La defensa recibe los golpes antes que el motor. Refuérzala en el garaje para las pistas "
     "duras."},
}};

const Tips kFrench = {{
    {"Accélérateur",
     "Maintenez l'accélérateur (flèche droite ou D) pour gravir les collines. Relâchez au "
     "sommet pour garder les roues au sol."},
    {"Réservoir",
     "Réservoir vide, course finie. Achetez-en un plus grand au garage et chaque carte vous "
     "mènera plus loin."},
    {"Zombies",
     "Les zombies se réveillent quand vous approchez. Renversez-les\u00a0: chaque zombie touché "
     "rapporte à la fin de la course."},
    {"Inclinaison",
     "En l'air, inclinez la voiture (flèches haut et bas ou W et S) pour atterrir sur les "
     "deux roues. Les chocs coûtent la défense, puis la santé."},
    {"Roues",
     "De meilleures roues du garage accrochent les pentes et gravissent des côtes que les "
     "anciennes ne passent pas."},
    {"Caisses",
     "Les caisses barrent la route. Foncez dedans à pleine vitesse ou faites-les sauter avec le "
     "canon du toit (F)."},
    {"Nitro",
     "Le nitro (espace) pousse la voiture au-delà de la vitesse maximale du moteur. La bouteille "
     "est petite\u00a0: gardez-la pour les côtes."},
    {"Défense",
     "La défense encaisse les chocs avant le moteur. Renforcez-la au garage pour les pistes "
     "difficiles."},
}};

const Tips kItalian = {{
    {"Acceleratore",
     "Tieni premuto l'acceleratore (freccia destra o D) per salire sulle colline. Rilascia "
     "in cima perché le ruote restino a terra."},
    {"Serbatoio",
     "Con il serbatoio vuoto la gara finisce. Comprane uno più grande in garage e ogni mappa "
     "ti porterà più lontano."},
    {"Zombi",
     "Gli zombi si svegliano quando ti avvicini. Investili: ogni zombi colpito vale denaro alla "
     "fine della gara."},
    {"Inclinazione",
     "In aria, inclina l'auto (frecce su e giù o W e S) per atterrare su entrambe le "
     "ruote. Gli urti forti costano difesa e poi salute."},
    {"Ruote",
     "Ruote migliori dal garage fanno presa sui pendii e salgono colline che le vecchie non "
     "superano."},
    {"Casse",
     "Le casse sbarrano la strada. Sfondale a tutta velocità o falle saltare con il cannone sul "
     "tetto (F)."},
    {"Nitro",
     "Il nitro (spazio) spinge l'auto oltre la velocità massima del motore. La bombola è piccola: "
     "tienila per le salite ripide."},
    {"Difesa", "La difesa assorbe i colpi prima del motore. Potenziala in garage per i percorsi più duri."},
}};

// Long compounds still fit a line: "Höchstgeschwindigkeit" has 21 characters, which the card's
// estimate of 19.2 each puts at 403.2 of the 512 available.
const Tips kGerman = {{
    {"Gas",
     "Halte die Gastaste (Pfeil rechts oder D), um die Hügel hinaufzufahren. Geh auf den Kuppen vom "
     "Gas, damit die Räder am Boden bleiben."},
    {"Tank",
     "Ein leerer Tank beendet das Rennen. Kauf in der Garage einen größeren, dann kommst du auf "
     "jeder Karte weiter."},
    {"Zombies",
     "Zombies erwachen, wenn du näher kommst. Fahr sie um: Jeder getroffene Zombie bringt am "
     "Ende des Rennens Geld."},
    {"Neigen",
     "Neige das Auto in der Luft (Pfeil hoch und runter oder W und S), um auf beiden Rädern zu "
     "landen. Harte Stöße kosten erst Abwehr, dann Gesundheit."},
    {"Räder",
     "Bessere Räder aus der Garage greifen am Hang und schaffen Hügel, an denen die alten "
     "scheitern."},
    {"Kisten", "Kisten versperren die Straße. Ramm sie mit Schwung oder spreng sie mit der Dachkanone (F)."},
    {"Nitro",
     "Nitro (Leertaste) treibt das Auto über die Höchstgeschwindigkeit des Motors. Die Flasche ist "
     "klein: Heb sie für steile Anstiege auf."},
    {"Abwehr",
     "Die Abwehr fängt die Stöße ab, bevor es den Motor trifft. Rüste in der Garage für raue "
     "Strecken auf."},
}};

// The fields are filled by position: badge, close button, countdown, bonus earned. The countdown
// caption has no space at its end, since ShowBonusIn adds one before the number.
const CardCaptions kEnglishCaptions = {"ADVERT", "Close", "Bonus in", "Bonus earned!"};
const CardCaptions kRussianCaptions = {"РЕКЛАМА", "Закрыть", "Бонус через", "Бонус получен!"};
const CardCaptions kSpanishCaptions = {"ANUNCIO", "Cerrar", "Bonificación en", "¡Bonificación conseguida!"};
const CardCaptions kFrenchCaptions = {"PUBLICITÉ", "Fermer", "Bonus dans", "Bonus gagné\u00a0!"};
const CardCaptions kItalianCaptions = {"PUBBLICITÀ", "Chiudi", "Bonus tra", "Bonus ottenuto!"};
const CardCaptions kGermanCaptions = {"WERBUNG", "Schließen", "Bonus in", "Bonus erhalten!"};

// Position stands for the language, so this list and kCaptions must keep the same order.
const ByLanguage<const Tips*> kTips = {&kEnglish, &kRussian, &kSpanish, &kFrench, &kItalian, &kGerman};
const ByLanguage<const CardCaptions*> kCaptions = {&kEnglishCaptions, &kRussianCaptions, &kSpanishCaptions,
                                                   &kFrenchCaptions,  &kItalianCaptions, &kGermanCaptions};

}  // namespace

// Counts the bytes that start a character: "é" is C3 A9, where C3 counts and A9 does not, so
// "Défense" gives 7 from 8 bytes. The text is not checked for being valid UTF-8.
size_t CharacterCount(std::string_view text) {
  size_t n = 0;
  for (char c : text) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;  // not a continuation byte
  return n;
}

// One remainder picks both text and picture, so they stay matched for any index: 10 % 8 = 2 gives
// the zombies with their sprite. The body is a new string each time, whether or not the hints are
// cut.
HouseTip TipFor(Language language, size_t index, bool keyHints) {
  const TipText& t = (*InLanguage(kTips, language))[index % kHouseTipCount];
  return {kSprites[index % kHouseTipCount], t.heading,
          keyHints ? std::string(t.body) : WithoutKeyHints(t.body)};
}

// Every bracket in the tips names keys, in each language.
std::string WithoutKeyHints(std::string_view text) {
  std::string out;
  while (!text.empty()) {
    const size_t open = text.find(" (");
    // A missing opening bracket makes `close` npos too, so the one test below covers both cases; a
    // bracket that never closes leaves the rest of the text as it is.
    const size_t close = open == std::string_view::npos ? open : text.find(')', open);
    if (close == std::string_view::npos) break;
    out += text.substr(0, open);
    // In "Boost (Space) pushes" `open` is 5 and `close` 12: "Boost" is kept and the search goes on
    // from " pushes", so exactly one space remains.
    text = text.substr(close + 1);
  }
  out += text;
  return out;
}

const CardCaptions& CardCaptionsFor(Language language) { return *InLanguage(kCaptions, language); }

// Fills each line with as many words as fit. At a width of 1 per character and a limit of 10,
// "Crates block the road." gives "Crates", "block the" and "road.", since "Crates block" would
// take 12 and "block the road." 15.
std::string WrapLines(std::string_view text, float maxWidth, const TextWidth& widthOf) {
  std::string out, line;
  // The break goes in front of every line but the first, so the result never starts or ends with
  // one, and an empty text stays empty.
  auto endLine = [&] {
    if (line.empty()) return;
    if (!out.empty()) out += '\n';
    out += line;
    line.clear();
  };
  while (!text.empty()) {
    size_t space = text.find(' ');
    std::string_view word = text.substr(0, space);
    // The last word needs its own case: npos + 1 wraps round to 0, which would keep the same text
    // and loop forever.
    text = space == std::string_view::npos ? std::string_view{} : text.substr(space + 1);
    // Comes from leading, trailing or doubled spaces, which are dropped.
    if (word.empty()) continue;
    std::string longer = line.empty() ? std::string(word) : line + ' ' + std::string(word);
    // The whole candidate line is measured, spaces included, and one exactly `maxWidth` wide still
    // fits. An empty line takes its word unmeasured, which is how an overlong word gets a line to
    // itself.
    if (!line.empty() && widthOf(longer) > maxWidth) {
      endLine();
      longer = std::string(word);
    }
    line = std::move(longer);
  }
  // The loop ends a line only when the next word does not fit, so the last one is still waiting
  // here.
  endLine();
  return out;
}

}  // namespace gh
