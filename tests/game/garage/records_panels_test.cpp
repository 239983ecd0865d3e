// The garage's statistics and achievements panels: reached by their buttons
// and keys, each leading to the other, showing what the store holds in the
// language chosen; a purchase that earns an achievement shows its toast.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <tuple>

#include "game/garage/garage_fixture.h"
#include "game/support/race_fixture.h"
#include "garage/achievements.h"
#include "garage/shared_prefs.h"
#include "garage/statistics_panel.h"
#include "platform/input/input_router.h"
#include "platform/store/key_value_store.h"
#include "platform/text/language.h"
#include "platform/text/number_format.h"
#include "platform/text/translated.h"

namespace gh::test {
namespace {

// Only one of the two panels is live at a time in these tests, since the tab in each closes it and
// opens the other.
const std::string kStats = "Canvas/Statistics/StatisticsPanel";
const std::string kAchievements = "Canvas/Achievements/AchievementsPanel";

// Remembers the language when made and puts it back when destroyed. This also happens when a
// failed ASSERT returns from the test early, so it must be declared before the first
// SetDeviceLanguage.
struct LanguageKept {
  Language previous = DeviceLanguage();
  ~LanguageKept() { SetDeviceLanguage(previous); }
};

TEST(RecordPanels, ShowTheStoredFiguresAndEarnedMedalsInTheLanguageChosen) {
  LanguageKept kept;
  // The figures are written once, straight to the store under their raw keys, and both languages
  // read them. The test therefore also fixes the key names.
  FreshStoreAndSilence();
  GameStore().SetInt("stats.races", 12);
  GameStore().SetInt("stats.distance_m", 12345);
  GameStore().SetInt("stats.longest_air_ms", 2340);
  GameStore().SetInt("stats.cash_earned", 1500);
  GameStore().SetInt("achievements.first_flip", 1);
  SharedPrefs::SetBestDistance("Level_01_02", 987);
  struct Case {
    Language language;
    const char* racesCaption;
    const char* achievementsTitle;
    const char* firstFlipName;
  };
  // Only the words change between the two rows. The figures are expected in the same form in
  // German, for example "12,345 m" with a comma.
  for (const Case& c : {Case{Language::English, "races", "achievements", "Head over wheels"},
                        Case{Language::German, "Rennen", "Erfolge", "Kopfüber"}}) {
    SCOPED_TRACE(std::string(LanguageCode(c.language)));
    SetDeviceLanguage(c.language);
    GarageFixture g;
    g.Frame();
    GarageKeyboard keys{g};
    auto press = [&](SDL_Scancode k) { keys.Press(k); };
    press(SDL_SCANCODE_I);
    ASSERT_TRUE(g.Live(kStats));
    EXPECT_EQ(g.Text(kStats + "/Card/Row1/Caption"), c.racesCaption);
    EXPECT_EQ(g.Text(kStats + "/Card/Row1/Value"), "12");
    EXPECT_EQ(g.Text(kStats + "/Card/Row3/Value"), "12,345 m");
    // 2340 ms is 2.34 s, shown with one decimal.
    EXPECT_EQ(g.Text(kStats + "/Card/Row8/Value"), "2.3 s");
    EXPECT_EQ(g.Text(kStats + "/Card/Row10/Value"), "$ 1,500");
    EXPECT_EQ(g.Text(kStats + "/Card/Best_01_02"), "1-2  987 m");
    // Only 1-2 was given a best, so 1-1 shows a dash in place of a distance.
    EXPECT_EQ(g.Text(kStats + "/Card/Best_01_01"), "1-1  -");
    // The first key shows the focus on the achievements' tab; Enter presses it.
    press(SDL_SCANCODE_DOWN);
    press(SDL_SCANCODE_RETURN);
    EXPECT_FALSE(g.Live(kStats));
    ASSERT_TRUE(g.Live(kAchievements));
    EXPECT_EQ(g.Text(kAchievements + "/Card/AchievementsTab/Text"), c.achievementsTitle);
    EXPECT_EQ(g.Text(kAchievements + "/Card/Achievement11/Name"), c.firstFlipName);
    // One achievement was stored as earned, hence the 1. Only the first five characters are
    // compared, as the words after them depend on the language; the space shows that the total
    // ends at 20.
    EXPECT_EQ(g.Text(kAchievements + "/Card/Earned").substr(0, 5), "1/20 ");
    // Achievement 11 is the one stored as earned and achievement 1 is not. The check compares just
    // the red part of their colours.
    const Color earned = g.At(kAchievements + "/Card/Achievement11/Medal").Get<ImageControl>()->color;
    const Color locked = g.At(kAchievements + "/Card/Achievement1/Medal").Get<ImageControl>()->color;
    EXPECT_NE(earned.r, locked.r) << "an earned medal shows its metal, one not yet is dim";
    // No arrow key comes first: the panel just opened already has its focus on the tab that leads
    // back.
    press(SDL_SCANCODE_RETURN);
    EXPECT_TRUE(g.Live(kStats)) << "and back";
    press(SDL_SCANCODE_ESCAPE);
    EXPECT_FALSE(g.Live(kStats));
    press(SDL_SCANCODE_T);
    EXPECT_TRUE(g.Live(kAchievements));
    press(SDL_SCANCODE_ESCAPE);
    g.Click("Canvas/Screen/StatisticsButton");
    EXPECT_TRUE(g.Live(kStats)) << "a tap opens it too";
  }
}

// Follows one toast from the purchase that earns it, through the panels that hold it back, to a
// second purchase that must not bring it again.
TEST(RecordPanels, AFirstPurchaseCountsItsPriceAndToastsItsAchievement) {
  FreshStoreAndSilence();
  // Announcements belong to the class and not to a garage, so one left waiting by an earlier test
  // could otherwise appear here.
  Achievements::ClearAnnouncements();
  // Enough for both purchases below, which cost 100 and then 120.
  SharedPrefs::SetCash(500);
  GarageFixture g;
  g.Frame();
  g.Click(CardPath(1));
  g.Click(kBuyButton);
  EXPECT_EQ(GameStore().GetInt("stats.cash_spent", 0), 100);
  EXPECT_EQ(GameStore().GetInt("achievements.first_upgrade", 0), 1);
  const std::string toast = "Canvas/AchievementToast/Toast";
  g.RunSeconds(1);
  EXPECT_FALSE(g.Live(toast)) << "it waits while the buy panel is open, not lying over its heading";
  g.Click(std::string(kBuyPanel) + "/Card/CloseButton");
  g.Frame();
  ASSERT_TRUE(g.Live(toast)) << "and comes once the panel is closed";
  EXPECT_EQ(g.Text(toast + "/Name"), "Tinkerer");
  // A panel opened over the toast hides it and holds its time: 2 s shown,
  // the settings a while, then the rest of its 3 s.
  g.RunSeconds(2);
  g.Click("Canvas/Screen/SettingsButton");
  ASSERT_TRUE(g.Live("Canvas/Settings/SettingsPanel"));
  g.Frame();
  EXPECT_FALSE(g.Live(toast));
  // Longer than the toast's whole 3 s, so it would be over by now if its time ran on under the
  // settings.
  g.RunSeconds(5);
  EXPECT_FALSE(g.Live(toast));
  g.Click("Canvas/Settings/SettingsPanel/Card/CloseButton");
  g.Frame();
  EXPECT_TRUE(g.Live(toast)) << "back with its time left";
  // About 1 s of the 3 is left, and 1.1 s just outlasts it. A toast whose time had started anew
  // would still be live.
  g.RunSeconds(1.1);
  EXPECT_FALSE(g.Live(toast));
  g.Click(CardPath(1));
  g.Click(kBuyButton);
  // The total is a running sum: 100 for the first level and 120 for the second.
  EXPECT_EQ(GameStore().GetInt("stats.cash_spent", 0), 220);
  g.Click(std::string(kBuyPanel) + "/Card/CloseButton");
  // The first toast came one frame after the panel closed, so half a second is ample for a second
  // one to show itself.
  g.RunSeconds(0.5);
  EXPECT_FALSE(g.Live(toast)) << "earned once, toasted once";
}

}  // namespace
}  // namespace gh::test

namespace gh::test {
namespace {

TEST(RecordPanels, OnceEveryMapIsDoneTheCongratulationsStillReachBoth) {
  FreshStoreAndSilence();
  SharedPrefs::SetMapIndex(30);
  GarageFixture g;
  g.Frame();
  ASSERT_TRUE(g.Live("Canvas/CongratulationsPanel"));
  GarageKeyboard keys{g};
  // The first row names std::tuple so that the list's type can be deduced from it; the second row
  // is then converted to that type.
  for (const auto& [key, panel, button] : {std::tuple{SDL_SCANCODE_I, kStats, "StatisticsButton"},
                                           {SDL_SCANCODE_T, kAchievements, "AchievementsButton"}}) {
    SCOPED_TRACE(button);
    keys.Press(key);
    ASSERT_TRUE(g.Live(panel)) << "its key reaches the congratulations' own button";
    // Escape has to close the panel alone. The congratulations must remain, because the tap
    // further down uses a button on their card.
    keys.Press(SDL_SCANCODE_ESCAPE);
    EXPECT_FALSE(g.Live(panel));
    EXPECT_TRUE(g.Live("Canvas/CongratulationsPanel")) << "closing leads back to the congratulations";
    g.Click(std::string("Canvas/CongratulationsPanel/Card/") + button);
    EXPECT_TRUE(g.Live(panel)) << "a tap opens it too";
    keys.Press(SDL_SCANCODE_ESCAPE);
  }
}

}  // namespace
}  // namespace gh::test

namespace gh::test {
namespace {

// The conditions write their figures as the statistics beside them show
// theirs ("1,000 zombies" over "1,671"), in every language.
TEST(RecordPanels, ConditionsGroupTheirFiguresAsTheStatisticsDo) {
  // The first alternative runs from a digit to the last digit reachable over digits, points,
  // commas and spaces; the second takes a single digit. The bytes are the UTF-8 forms of the
  // no-break space and the narrow no-break space, so figures grouped with those are caught whole.
  // Two figures parted only by a space or comma would count as one.
  const std::regex figure("[0-9]([0-9., ]|\xC2\xA0|\xE2\x80\xAF)*[0-9]|[0-9]");
  for (size_t language = 0; language < kLanguageCount; ++language) {
    for (size_t i = 0; i < kAchievementCount; ++i) {
      // Kept in a named string because the regex iterators point into it and need it alive for the
      // whole loop.
      const std::string condition = AchievementTexts(i, static_cast<Language>(language)).condition;
      for (std::sregex_iterator m(condition.begin(), condition.end(), figure), end; m != end; ++m) {
        // The figure is stripped to its digits, formatted anew and compared with what was written.
        // "1,000" gives 1000 and then "1,000" again, while "1.000" gives the same 1000 and fails.
        // A decimal such as "2.5" would become 25 and fail too.
        std::string digits;
        for (char c : m->str())
          if (c >= '0' && c <= '9') digits += c;
        EXPECT_EQ(m->str(), FormatNumber(std::stod(digits), "#,##0")) << condition;
      }
    }
  }
}

}  // namespace
}  // namespace gh::test
