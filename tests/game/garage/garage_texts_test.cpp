// The garage's captions, and the options' names and descriptions, in the
// device's language.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "game/garage/garage_fixture.h"
#include "game/support/race_fixture.h"
#include "platform/text/language.h"

namespace gh::test {
namespace {

// The labels of the twelve captions, in the order of the table below.
const std::string kCaptionLabels[] = {
    kRestartCaption,
    "Canvas/LevelDisplay/Caption",
    "Canvas/CashDisplay/Caption",
    kWatchAdCaption,
    kPlayCaption,
    "Canvas/BuyPanel/Card/DescriptionCaption",
    "Canvas/BuyPanel/Card/BuyButton/Text",
    "Canvas/CongratulationsPanel/Card/Title",
    "Canvas/CongratulationsPanel/Card/Text",
    "Canvas/RestartPanel/Card/ConfirmButton/Text",
    "Canvas/RestartPanel/Card/Question",
    "Canvas/RestartPanel/Card/CancelButton/Text",
};

// One row holds the texts expected in one language. The captions run in step with kCaptionLabels,
// so captions[i] is what the label at kCaptionLabels[i] must read, and a caption moved or added in
// one table has to be moved or added in the other. A row with fewer than twelve still compiles and
// leaves null pointers at its end.
struct LanguageCase {
  Language language;
  std::array<const char*, 12> captions;
  const char* wheel;  // the wheel's name in the buy panel
  const char* gunDescription;
  const char* erases;  // the start-over question's second line
};

// The texts are compared whole, so capitals and the space before a question mark count. The first
// and tenth captions are the same word in each row: one is the restart caption, the other the
// restart panel's confirm button.
const LanguageCase kLanguages[] = {
    {Language::English,
     {"restart", "level:", "cash:", "watch ad", "play", "description", "buy", "congratulations!",
      "you have completed all the levels.", "restart", "do you want to return to the level 1 ?", "cancel"},
     "wheel",
     "Shoots down zombies before they can hit your car.",
     "your cash and every upgrade bought will be erased."},
    {Language::Russian,
     {"рестарт", "уровень:", "деньги:", "реклама", "играть", "описание", "купить", "поздравляем!",
      "вы завершили все уровни.", "рестарт", "вернуться в 1-ый уровень ?", "отмена"},
     "колесо",
     "Убивает зомби, прежде чем они смогут коснуться вашей машины.",
     "ваши деньги и все купленные улучшения будут удалены."},
    {Language::Spanish,
     {"reiniciar", "nivel:", "el efectivo:", "ver anuncio", "jugar", "descripción", "comprar", "felicidades!",
      "has completado todos los niveles.", "reiniciar", "quieres volver al nivel 1 ?", "cancelar"},
     "rueda",
     "Derriba zombis antes de que puedan golpear tu coche.",
     "se borrarán tu dinero y todas las mejoras compradas."},
    {Language::French,
     {"redémarrer", "niveau:", "en espèces:", "un d", "jouer", "la description", "acheter",
      "toutes nos félicitations!", "vous avez terminé tous les niveaux.", "redémarrer",
      "voulez-vous revenir au niveau 1 ?", "annuler"},
     "la roue",
     "Abattre les zombies avant qu'ils ne puissent frapper votre voiture.",
     "votre argent et toutes les améliorations achetées seront effacés."},
    {Language::Italian,
     {"ricomincia", "livello:", "contanti:", "i annuncio", "giocare", "descrizione", "comprare",
      "congratulazioni!", "hai completato tutti i livelli.", "ricomincia", "vuoi tornare al livello 1 ?",
      "annulla"},
     "ruota",
     "Abbatte gli zombi prima che possano colpire la tua auto.",
     "il denaro e tutti i potenziamenti acquistati verranno cancellati."},
    {Language::German,
     {"neu starten", "level:", "kasse:", "anzeige", "spielen", "beschreibung", "kaufen",
      "herzlichen Glückwünsche!", "Sie haben alle level abgeschlossen.", "neu starten",
      "willst du zum level 1 zurückkehren ?", "abbrechen"},
     "rad",
     "Schießt Zombies ab, bevor sie dein Auto treffen können.",
     "dein Geld und alle gekauften Upgrades werden gelöscht."},
};

// Builds a new garage for each language and reads the captions before pressing cards 3 and 4,
// whose texts appear in the buy panel.
TEST(GarageTexts, CaptionsNamesAndDescriptionsFollowTheDevicesLanguage) {
  for (const LanguageCase& c : kLanguages) {
    SCOPED_TRACE(std::string(LanguageCode(c.language)));
    // The language has to be set before the garage is built: the play caption keeps the language
    // it started with, as the next test shows.
    SetDeviceLanguage(c.language);
    FreshStoreAndSilence();
    GarageFixture g;
    g.Frame();
    for (size_t i = 0; i < 12; ++i) EXPECT_EQ(g.Text(kCaptionLabels[i]), c.captions[i]) << kCaptionLabels[i];
    EXPECT_EQ(g.Text("Canvas/RestartPanel/Card/Warning"), c.erases);
    g.Click(CardPath(3));
    EXPECT_EQ(g.Text("Canvas/BuyPanel/Card/Name"), c.wheel);
    // The panel is not closed after card 3, so this press also has to replace the texts of a panel
    // already open.
    g.Click(CardPath(4));
    EXPECT_EQ(g.Text("Canvas/BuyPanel/Card/Description"), c.gunDescription);
  }
  // The language outlives the fixture, so English is put back for the tests that follow. The
  // checks above are EXPECTs, which go on after a failure, so this line is reached even when a
  // text is wrong.
  SetDeviceLanguage(Language::English);
}

// Starts in a language without a row above, then changes the language under a running garage to
// tell apart the texts written once from those read on each opening.
TEST(GarageTexts, ThePanelFollowsTheLanguageWhenItOpensAndOtherLanguagesReadEnglish) {
  SetDeviceLanguage(LanguageFromCode("pt_BR"));
  FreshStoreAndSilence();
  GarageFixture g;
  g.Frame();
  EXPECT_EQ(g.Text(kPlayCaption), "play");
  // Changed while the garage stands, so the two kinds of text part: the wheel's name turns French,
  // the play caption does not.
  SetDeviceLanguage(Language::French);
  g.Click(CardPath(3));
  EXPECT_EQ(g.Text("Canvas/BuyPanel/Card/Name"), "la roue") << "read again when the panel opens";
  EXPECT_EQ(g.Text(kPlayCaption), "play") << "captions stay as set at the start";
  SetDeviceLanguage(Language::English);
}

}  // namespace
}  // namespace gh::test
