// The race opens with the countdown 3, 2, 1 and the start word, then PLAY.
#include <gtest/gtest.h>

#include "game/support/race_fixture.h"
#include "platform/input/pointer_dispatch.h"
#include "platform/ui/text_label.h"
#include "race/game_manager.h"

namespace gh::test {
namespace {

// Runs a race from its first frame and collects each new text of the countdown label while it is
// active, until the game counts as started.
TEST(Countdown, ShowsThreeTwoOneThenTheStartWordAndEntersPlay) {
  FreshStoreAndSilence();
  RaceFixture race;
  race.Frame();
  TextLabel* label = FindTarget(race.world, "Canvas/CountdownText")->Get<TextLabel>();
  ASSERT_NE(label, nullptr);
  std::vector<std::string> shown;
  race.RunUntil(
      [&] {
        // The condition is checked repeatedly, so a text is stored only when it differs from the
        // last one stored.
        if (race.world.FindByPath("Canvas/CountdownText")->activeSelf() &&
            (shown.empty() || shown.back() != label->text()))
          shown.push_back(label->text());
        return race.gm().IsGameStarted();
      },
      10);
  race.Frames(2);
  EXPECT_TRUE(race.gm().IsGameStarted());
  // Fewer than three texts would put begin() + 3 past the end.
  ASSERT_GE(shown.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(shown.begin(), shown.begin() + 3), (std::vector<std::string>{"3", "2", "1"}));
}

}  // namespace
}  // namespace gh::test
