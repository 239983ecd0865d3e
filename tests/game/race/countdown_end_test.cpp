// After the countdown enters PLAY the label shows the start word for the
// rest of that second, then it is hidden for good.
#include <gtest/gtest.h>

#include "game/race/race_probe.h"
#include "game/support/race_fixture.h"
#include "platform/ui/text_label.h"

namespace gh::test {
namespace {

TEST(Countdown, TheStartWordStaysUntilTheCountdownRunsOutThenTheLabelIsHidden) {
  LanguageScope language(Language::Italian);
  FreshStoreAndSilence();
  RaceFixture race;
  SceneObject* label = race.world.FindByPath("Canvas/CountdownText");
  ASSERT_NE(label, nullptr);
  race.StartRace();
  const float left = CountdownLeft(race.gm());
  ASSERT_LT(left, 1);
  ASSERT_GT(left, 0);

  int framesWithWord = 0;
  while (label->activeSelf() && framesWithWord < 120) {
    race.Frame();
    if (!label->activeSelf()) break;
    EXPECT_EQ(label->Get<TextLabel>()->text(), "inizio");
    ++framesWithWord;
  }
  EXPECT_FALSE(label->activeSelf());
  // The word is written in every frame that starts with time left, the one
  // that passes zero included; the label goes in the frame after.
  EXPECT_NEAR(framesWithWord, left * 60, 1.5);
  EXPECT_LE(CountdownLeft(race.gm()), 0);
  EXPECT_TRUE(race.gm().IsGameStarted());
  race.Frames(30);
  EXPECT_FALSE(label->activeSelf());
}

}  // namespace
}  // namespace gh::test
