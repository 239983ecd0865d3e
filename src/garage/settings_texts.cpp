/*
 * Keeps the settings panel's words and the controls help's captions by language, and looks them
 * up. Most lookups return a table entry as it stands; LanguageChoiceText alone may have to join
 * pieces, so it returns a string of its own. The tables share one order of languages, and the
 * numbers used as indexes (a switch's state, a picture choice, a language choice) rely on the
 * order of the entries.
 */
#include "garage/settings_texts.h"

#include <cstdint>

#include "platform/text/translated.h"

namespace gh {

namespace {
// SettingsPanel::Locale puts string i on caption label i, so the order here must be that of the
// scene's labels: the title first, then a caption for each row.
const ByLanguage<std::array<const char*, kSettingsCaptionCount>> kSettings = {{
    {"settings", "music", "sounds", "language", "full screen", "camera shake", "adverts", "ghost car",
     "vibration", "picture"},
    {"настройки", "музыка", "звуки", "язык", "полный экран", "тряска камеры", "реклама", "машина-призрак",
     "вибрация", "картинка"},
    {"ajustes", "música", "sonidos", "idioma", "pantalla completa", "vibración de cámara", "anuncios",
     "coche fantasma", "vibración", "imagen"},
    {"réglages", "musique", "sons", "langue", "plein écran", "secousses de caméra", "publicités",
     "voiture fantôme", "vibration", "image"},
    {"impostazioni", "musica", "suoni", "lingua", "schermo intero", "scosse della telecamera", "pubblicità",
     "auto fantasma", "vibrazione", "immagine"},
    {"einstellungen", "musik", "geräusche", "sprache", "vollbild", "kamerawackeln", "werbung", "geisterauto",
     "vibration", "bild"},
}};

// Off comes first, because SwitchText uses 0 for off and 1 for on.
const ByLanguage<std::array<const char*, 2>> kSwitch = {{
    {"off", "on"},
    {"выкл", "вкл"},
    {"no", "sí"},
    {"non", "oui"},
    {"no", "sì"},
    {"aus", "an"},
}};

// The position is the saved picture choice: 0 auto, 1 sharp, 2 fast.
const ByLanguage<std::array<const char*, 3>> kPicture = {{
    {"auto", "sharp", "fast"},
    {"авто", "чёткая", "быстрая"},
    {"auto", "nítida", "rápida"},
    {"auto", "nette", "rapide"},
    {"auto", "nitida", "veloce"},
    {"auto", "scharf", "schnell"},
}};

const ByLanguage<const char*> kSystemWord = {"system",     "системный",  "del sistema",
                                             "du système", "di sistema", "system"};

// Each language is named in itself, so players can find their own whatever language the panel is
// in.
const ByLanguage<const char*> kNames = {"English", "Русский", "Español", "Français", "Italiano", "Deutsch"};

// The title comes first, then the three kinds of input, the actions, and last the words for
// settings and help.
const ByLanguage<std::array<const char*, kHelpCaptionCount>> kHelp = {{
    {"controls", "keyboard", "gamepad", "touch", "gas", "boost", "tilt up", "tilt down", "fire", "pause",
     "settings", "help"},
    {"управление", "клавиатура", "геймпад", "касание", "газ", "ускорение", "наклон вверх", "наклон вниз",
     "огонь", "пауза", "настройки", "помощь"},
    {"controles", "teclado", "mando", "táctil", "acelerar", "turbo", "inclinar arriba", "inclinar abajo",
     "disparar", "pausa", "ajustes", "ayuda"},
    {"commandes", "clavier", "manette", "tactile", "accélérer", "turbo", "cabrer", "piquer", "tirer", "pause",
     "réglages", "aide"},
    {"comandi", "tastiera", "gamepad", "tocco", "accelera", "turbo", "inclina su", "inclina giù", "spara",
     "pausa", "impostazioni", "aiuto"},
    {"steuerung", "tastatur", "gamepad", "touch", "gas", "boost", "nach oben kippen", "nach unten kippen",
     "feuer", "pause", "einstellungen", "hilfe"},
}};
}  // namespace

const std::array<const char*, kSettingsCaptionCount>& SettingsCaptions(Language language) {
  return InLanguage(kSettings, language);
}

const char* SwitchText(Language language, bool on) { return InLanguage(kSwitch, language)[on ? 1 : 0]; }

const char* PictureText(Language language, int32_t choice) {
  // A choice outside 0 to 2 reads as auto. The 3 is the length of the kPicture rows and must
  // change with it.
  return InLanguage(kPicture, language)[choice >= 0 && choice < 3 ? static_cast<size_t>(choice) : 0];
}

const char* LanguageName(Language language) { return InLanguage(kNames, language); }

std::string LanguageChoiceText(Language shownIn, int32_t choice, Language system) {
  // A valid choice is itself the index into kNames, so 5 gives "Deutsch" whatever shownIn is.
  // Anything else, such as -1, means the system's language: shown in English on a German system,
  // it reads "system (Deutsch)".
  if (choice >= 0 && static_cast<size_t>(choice) < kLanguageCount) return kNames[static_cast<size_t>(choice)];
  return std::string(InLanguage(kSystemWord, shownIn)) + " (" + LanguageName(system) + ")";
}

const std::array<const char*, kHelpCaptionCount>& HelpCaptions(Language language) {
  return InLanguage(kHelp, language);
}

}  // namespace gh
