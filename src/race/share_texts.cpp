/*
 * Keeps the words for passing a best run on in one constant table and returns the row of the
 * language asked for.
 */
#include "race/share_texts.h"

#include "platform/text/translated.h"

namespace gh {

namespace {
// Rows go English, Russian, Spanish, French, Italian, German, and the words in a row follow the
// order of ShareTexts' fields. All of them are plain strings, so two swapped words still compile
// and show up only as a wrong notice. The second, third and seventh end in a colon and a space,
// ready for the file or reason to be added straight after: "run saved: " and then the name. The
// others stand as whole notices, so keep that ending when changing a translation.
const ByLanguage<ShareTexts> kTexts = {{
    {"share run", "run saved: ", "run not saved: ", "link to the run copied",
     "the link to the run is shown to copy", "no best run on this road yet: finish a race further first",
     "this run cannot be raced: ", "racing a shared run's ghost"},
    {"поделиться", "заезд сохранён: ", "заезд не сохранён: ", "ссылка на заезд скопирована",
     "ссылка на заезд показана для копирования",
     "на этой дороге ещё нет лучшего заезда: сначала проедьте дальше",
     "этот заезд нельзя проехать: ", "гонка с призраком чужого заезда"},
    {"compartir", "carrera guardada: ", "carrera no guardada: ", "enlace a la carrera copiado",
     "el enlace a la carrera se muestra para copiarlo",
     "aún no hay mejor carrera en esta ruta: llega más lejos primero",
     "esta carrera no se puede correr: ", "carrera contra el fantasma de otra carrera"},
    {"partager", "course enregistrée : ", "course non enregistrée : ", "lien vers la course copié",
     "le lien vers la course est affiché pour le copier",
     "pas encore de meilleure course sur cette route : allez plus loin d'abord",
     "cette course ne peut pas être courue : ", "course contre le fantôme d'une course partagée"},
    {"condividi", "corsa salvata: ", "corsa non salvata: ", "link alla corsa copiato",
     "il link alla corsa è mostrato da copiare",
     "ancora nessuna corsa migliore su questa strada: arriva più lontano prima",
     "questa corsa non si può correre: ", "gara contro il fantasma di una corsa condivisa"},
    {"teilen", "Fahrt gespeichert: ", "Fahrt nicht gespeichert: ", "Link zur Fahrt kopiert",
     "der Link zur Fahrt wird zum Kopieren gezeigt",
     "noch keine beste Fahrt auf dieser Strecke: erst weiter kommen",
     "diese Fahrt kann nicht gefahren werden: ", "Rennen gegen den Geist einer geteilten Fahrt"},
}};
}  // namespace

const ShareTexts& ShareCaptions(Language language) { return InLanguage(kTexts, language); }

}  // namespace gh
