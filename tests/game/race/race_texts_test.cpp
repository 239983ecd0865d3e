// The race screen's captions and the countdown's start word in the device's
// language.
#include "race/race_texts.h"

#include <gtest/gtest.h>

#include <array>

#include "game/race/race_probe.h"
#include "game/support/race_fixture.h"

namespace gh::test {
namespace {

using Captions = std::array<const char*, 11>;

// The eleven labels in the order of the caption table.
std::array<TextLabel*, 11> Labels(GameManager& gm) {
  // The order is a contract with every caption row: label i is compared with caption i, and a test
  // below reads resume and restart as 2 and 3. The garage word fills two places, 4 and 10, for two
  // separate labels.
  return {gm.outOfFuelText.Get(),   gm.engineBrokenText.Get(), gm.resumeText.Get(),
          gm.restartText.Get(),     gm.garageText.Get(),       gm.distanceLabel.Get(),
          gm.zombiesHitLabel.Get(), gm.averSpeedLabel.Get(),   gm.successLabel.Get(),
          gm.totalLabel.Get(),      gm.garage2Text.Get()};
}

// A label that is not wired ends this helper at once, as the next line would dereference null. The
// assertion leaves only the helper, so the calling test carries on.
void ExpectCaptions(GameManager& gm, const Captions& expected) {
  auto labels = Labels(gm);
  for (size_t i = 0; i < labels.size(); ++i) {
    ASSERT_NE(labels[i], nullptr) << "label " << i << " is not wired in the scene";
    EXPECT_EQ(labels[i]->text(), expected[i]) << "label " << i;
  }
}

// The countdown label's text once the countdown has entered PLAY, taken with
// large frames to get there quickly.
std::string StartWordShown(RaceFixture& race) {
  // At most 60 frames of 0.1 seconds, six seconds of game time, so a countdown that never reaches
  // PLAY ends in a failed comparison and not in an endless loop.
  for (int i = 0; i < 60 && !race.gm().IsGameStarted(); ++i) race.world.Frame(0.1f);
  // One more frame lets the label be written after the change of state, and at 0.1 seconds it is
  // still within the countdown's last second.
  race.world.Frame(0.1f);
  SceneObject* label = race.world.FindByPath("Canvas/CountdownText");
  return label ? label->Get<TextLabel>()->text() : "";
}

struct LanguageCase {
  Language language;
  Captions captions;
  const char* startWord;
};

// Row order matters: tests below take row 0 as English and row 3 as French, so a new language
// belongs at the end.
const LanguageCase kLanguages[] = {
    {Language::English,
     {"out of fuel", "engine is broken", "resume", "restart", "garage", "distance", "zombies hit",
      "average speed", "success", "total", "garage"},
     "start"},
    {Language::Russian,
     {"закончилось топливо", "двигатель сломан", "продолжить", "рестарт", "гараж", "расстояние",
      "сбитые зомби", "средняя скорость", "за упсех", "итог", "гараж"},
     "старт"},
    {Language::Spanish,
     {"sin combustible", "el motor está roto", "reanudar", "reiniciar", "garaje", "distancia",
      "zombies golpean", "velocidad media", "éxito", "total", "garaje"},
     "comienzo"},
    {Language::French,
     {"en panne d'essence", "le moteur est cassé", "reprendre", "redémarrer", "garage", "distance",
      "zombies abattus", "vitesse moyenne", "succès", "le total", "garage"},
     "démarrer"},
    {Language::Italian,
     {"senza benzina", "il motore è rotto", "riprendere", "ricomincia", "box auto", "distanza", "zombie",
      "velocità media", "successo", "totale", "box auto"},
     "inizio"},
    {Language::German,
     {"das benzin ist alle", "motor ist kaputt", "fortsetzen", "neu starten", "garage", "entfernung",
      "zombies", "geschwindigkeit", "erfolg", "gesamt", "garage"},
     "start"},  // German has no start word of its own
};

TEST(RaceTexts, CaptionsAndStartWordFollowTheDeviceLanguage) {
  for (const LanguageCase& c : kLanguages) {
    SCOPED_TRACE(std::string(LanguageCode(c.language)));
    // Has to come before the race, whose captions are written at creation. Being declared first,
    // it also outlives the race in each round.
    LanguageScope language(c.language);
    FreshStoreAndSilence();
    RaceFixture race;
    ExpectCaptions(race.gm(), c.captions);  // written at creation, before any frame
    EXPECT_EQ(StartWordShown(race), c.startWord);
  }
}

// Resume and restart sit side by side on the pause panel: one word for both
// would leave the player guessing which one throws the race away.
TEST(RaceTexts, ResumeAndRestartReadDifferentlyInEveryLanguage) {
  for (const LanguageCase& c : kLanguages) {
    SCOPED_TRACE(std::string(LanguageCode(c.language)));
    // Compares two entries of the table above, by content and not by pointer. The next line ties
    // the restart word to the game's own captions; the resume word is tied to them by the test
    // before, through the labels.
    EXPECT_STRNE(c.captions[2], c.captions[3]);
    EXPECT_STREQ(RaceCaptions(c.language)[3], c.captions[3]);
  }
}

TEST(RaceTexts, TheRoofNoticeAndTheResultsTitleAndEndingsFollowTheDeviceLanguage) {
  struct EndCase {
    Language language;
    const char *upsideDown, *title, *finished;
  };
  const EndCase cases[] = {
      {Language::English, "upside down", "results", "course finished"},
      {Language::Russian, "машина перевернулась", "результаты", "трасса пройдена"},
      {Language::Spanish, "boca abajo", "resultados", "recorrido completado"},
      {Language::French, "sur le toit", "résultats", "parcours terminé"},
      {Language::Italian, "ribaltata", "risultati", "percorso completato"},
      {Language::German, "auf dem dach", "ergebnisse", "strecke geschafft"},
  };
  for (const EndCase& c : cases) {
    SCOPED_TRACE(std::string(LanguageCode(c.language)));
    LanguageScope language(c.language);
    FreshStoreAndSilence();
    RaceFixture race;
    // Returns a value, so it can't use a fatal assertion, which works only in functions returning
    // void. A missing label is recorded as a failure and the remaining paths are still checked.
    auto text = [&](const std::string& path) {
      SceneObject* o = race.world.FindByPath(path);
      EXPECT_NE(o, nullptr) << path;
      return o ? o->Get<TextLabel>()->text() : "";
    };
    const std::string card = "Canvas/CompletedPanel/Card/";
    EXPECT_EQ(text("Canvas/UpsideDownText"), c.upsideDown);
    EXPECT_EQ(text(card + "Title"), c.title);
    EXPECT_EQ(text(card + "FinishedEnding"), c.finished);
    // The other endings read as the race's notices, restart as the pause panel's.
    EXPECT_EQ(text(card + "OutOfFuelEnding"), text("Canvas/OutOfFuelText"));
    // Label is compared with label, so the card and the notice must agree whatever their wording.
    // Two missing labels would not slip through, since each lookup reports its own failure.
    EXPECT_EQ(text(card + "EngineBrokenEnding"), text("Canvas/EngineIsBrokenText"));
    EXPECT_EQ(text(card + "UpsideDownEnding"), c.upsideDown);
    EXPECT_EQ(text(card + "Restart/Restart2Text"), text("Canvas/PausePanel/Card/Restart/RestartText"));
  }
}

TEST(RaceTexts, AnyOtherLanguageGetsEnglish) {
  // Three shapes of code, none of a supported language: with region and encoding, bare, and with a
  // hyphenated region.
  for (const char* code : {"pt_BR.UTF-8", "ja", "nl-NL"}) {
    SCOPED_TRACE(code);
    LanguageScope language(LanguageFromCode(code));
    FreshStoreAndSilence();
    RaceFixture race;
    ExpectCaptions(race.gm(), kLanguages[0].captions);
  }
}

TEST(RaceTexts, ALanguageChangeReachesTheCaptionsWithTheNextRaceButTheStartWordAtOnce) {
  LanguageScope language(Language::English);
  FreshStoreAndSilence();
  RaceFixture race;
  race.Frame();
  // Changed while the race is under way, after its captions were written in English.
  SetDeviceLanguage(Language::French);
  // Running frames give any per-frame rewriting of the captions a chance to show.
  race.Frames(5);
  ExpectCaptions(race.gm(), kLanguages[0].captions);
  // The start word is picked each time it is written.
  EXPECT_EQ(StartWordShown(race), "démarrer");
  // Checked again because the race has entered PLAY since: not even that change of state may
  // refresh the captions.
  ExpectCaptions(race.gm(), kLanguages[0].captions);

  // Loading the scene again creates new labels, which take their words under the language now set:
  // row 3, French. The labels are fetched anew through the controller on each check, so none from
  // the old scene is read.
  race.world.LoadSceneNow("Level_01_01");
  ExpectCaptions(race.gm(), kLanguages[3].captions);
}

}  // namespace
}  // namespace gh::test
