// Leaving the garage and coming back: the play button with and without the
// start-race advert, the restart of all progress, and the rewarded advert
// that pays 200 at most twice between race results.
#include <gtest/gtest.h>

#include <vector>

#include "audio/audio_manager.h"
#include "game/garage/garage_fixture.h"
#include "game/race/race_probe.h"
#include "game/support/race_fixture.h"
#include "garage/garage_button.h"
#include "garage/garage_manager.h"
#include "garage/shared_prefs.h"
#include "names/shared_names.h"
#include "platform/ads/advert.h"
#include "platform/core/scene_fetch.h"
#include "platform/store/key_value_store.h"
#include "platform/text/log.h"
#include "platform/text/random.h"
#include "services/ad_manager.h"

namespace gh::test {
namespace {

// Pins every random draw to one value while it lives, counting the draws.
struct Draws {
  explicit Draws(float value) {
    SetRandomRangeSource([this, value](float, float) {
      ++count;
      return value;
    });
  }
  ~Draws() { SetRandomRangeSource({}); }
  int count = 0;
};

bool Loading(GarageFixture& g) { return g.Live("Canvas/Loading/LoadingPanel"); }

// Frames until the scene is replaced (its frame count starts again); false if it never is.
bool Reloaded(GarageFixture& g, double seconds) {
  for (long long last = g.world.time().sceneFrame, i = 0; i < seconds * 60; ++i) {
    g.Frame();
    if (g.world.time().sceneFrame < last) return true;
    last = g.world.time().sceneFrame;
  }
  return false;
}

// The map was loaded, or (while it has no scene file yet) its load was refused with a notice naming it.
bool AskedFor(GarageFixture& g, const std::string& map) {
  if (g.world.sceneName() == map) return true;
  SceneObject* notice = g.world.FindByPath("Canvas/Loading/LoadFailedText");
  return notice && notice->live() && g.Text("Canvas/Loading/LoadFailedText").find(map) != std::string::npos;
}

TEST(GaragePlay, PlayLoadsTheNextMapAtOnceUnlessALoadedAdvertDrawsAboveFifty) {
  struct Case {
    const char* name;
    bool loaded;  // the start-race interstitial has loaded
    float draw;
    bool advertFirst;
  };
  for (const Case& c :
       {Case{"no advert yet", false, 90, false}, Case{"a draw of exactly 50", true, 50, false},
        Case{"a draw above 50", true, 50.5f, true}}) {
    SCOPED_TRACE(c.name);
    FreshStoreAndSilence();
    SharedPrefs::SetMapIndex(1);  // the next map is the second one
    GarageFixture g;
    g.Frame();
    if (c.loaded) g.RunSeconds(1);
    ASSERT_EQ(AdManager::interstitialStartRace->IsLoaded(), c.loaded);
    Draws draws(c.draw);
    g.Click(kPlay);
    g.Click(kPlay);  // a second press while it is under way does nothing more
    EXPECT_EQ(draws.count, c.loaded ? 1 : 0) << "drawn only for a loaded advert, and once";
    EXPECT_TRUE(Loading(g));
    EXPECT_EQ(AdManager::interstitialStartRace->IsShowing(), c.advertFirst);
    const int closedHandlers = static_cast<int>(AdManager::interstitialStartRace->OnAdClosed.size());
    EXPECT_EQ(closedHandlers, c.advertFirst ? 1 : 0);
    g.Frame();
    if (c.advertFirst) {
      g.RunSeconds(3.5);  // the card's close button shows after 3 s
      EXPECT_FALSE(AskedFor(g, "Level_01_02")) << "the map waits for the advert";
      g.Click("AdvertCloseButton");
      g.Frame();
      EXPECT_EQ(AdManager::interstitialStartRace, nullptr) << "the closed advert's slot is emptied";
    }
    g.RunSeconds(0.5);
    EXPECT_TRUE(AskedFor(g, "Level_01_02"));
  }
}

// The player stays in the garage when the next map cannot be loaded: its
// music, stopped for the race, plays again, and a new press tries again.
TEST(GaragePlay, TheGarageMusicPlaysAgainWhenTheMapFailsToLoad) {
  FreshStoreAndSilence();
  SharedPrefs::SetMapIndex(1);
  Draws noAdvert(0);
  SetLogSink([](std::string_view) {});
  int asked = 0;
  SetSceneFetcher([&](const std::string&) {
    ++asked;
    return SceneFetch{SceneFetch::Failed, 0, "no connection"};
  });
  {
    GarageFixture g;
    g.Frame();
    ASSERT_TRUE(MusicPlayer(names::music::kGarage)->isPlaying());
    for (int press = 1; press <= 2; ++press) {
      SCOPED_TRACE(press);
      g.Click(kPlay);
      EXPECT_FALSE(MusicPlayer(names::music::kGarage)->isPlaying()) << "stopped for the race";
      g.RunSeconds(0.5);
      EXPECT_EQ(asked, press);
      EXPECT_EQ(g.world.sceneName(), "Garage");
      EXPECT_FALSE(Loading(g));
      EXPECT_TRUE(MusicPlayer(names::music::kGarage)->isPlaying());
    }
  }
  SetSceneFetcher({});
  SetLogSink({});
}

// A finished level: the first garage visit on the next one shows off its
// new car by name, once; the level's plate says which of its maps is next.
TEST(GarageProgress, ANewLevelsCarIsShownOffOnceAndThePlateSaysWhichMapIsNext) {
  constexpr const char* kBanner = "Canvas/NewCarBanner";
  struct Case {
    int mapIndex, shownBefore;  // -1: nothing stored
    bool banner;
    const char* name;
    const char* map;
  };
  const Case cases[] = {
      {0, -1, false, "", "map 1/3"},           // the first car is no news
      {2, -1, false, "", "map 3/3"},           // a level's last map
      {3, -1, true, "Dune buggy", "map 1/3"},  // level 1 finished
      {4, 2, false, "", "map 2/3"},            // already shown
      {27, 9, true, "Battle wagon", "map 1/3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mapIndex);
    FreshStoreAndSilence();
    SharedPrefs::SetMapIndex(c.mapIndex);
    if (c.shownBefore >= 0) SharedPrefs::SetCarShownLevel(c.shownBefore);
    {
      GarageFixture g;
      g.Frame();
      EXPECT_EQ(g.Text("Canvas/LevelDisplay/MapOfLevel"), c.map);
      EXPECT_EQ(g.Live(kBanner), c.banner);
      if (!c.banner) continue;
      EXPECT_EQ(g.Text(std::string(kBanner) + "/Title"), "new car!");
      EXPECT_EQ(g.Text(std::string(kBanner) + "/Name"), c.name);
      EXPECT_TRUE(g.Live(kPlay)) << "the garage works on beneath it";
      g.Click(CardPath(1));
      EXPECT_TRUE(g.Live(kBuyPanel));
      g.RunSeconds(4);
      EXPECT_FALSE(g.Live(kBanner)) << "a short show";
    }
    GarageFixture again;
    again.Frame();
    EXPECT_FALSE(again.Live(kBanner)) << "once";
  }
}

TEST(GarageRestart, TheConfirmationClearsEveryStoredValueAndOpensTheGarageAtLevelOne) {
  FreshStoreAndSilence();
  SharedPrefs::SetCash(3000);
  SharedPrefs::SetMapIndex(8);
  SharedPrefs::SetOption("Level_03", 1, 4);
  SharedPrefs::SetRewardedAdShowCount(1);
  GarageFixture g;
  g.Frame();
  EXPECT_EQ(g.Text(kLevel), "3/10");
  g.Click("Canvas/Screen/RestartButton");
  ASSERT_TRUE(g.Live("Canvas/RestartPanel"));
  g.Click("Canvas/RestartPanel/Card/CancelButton");
  EXPECT_FALSE(g.Live("Canvas/RestartPanel"));
  EXPECT_EQ(SharedPrefs::GetCash(), 3000) << "cancelled: nothing lost";
  g.Click("Canvas/Screen/RestartButton");
  g.Click("Canvas/RestartPanel/Card/ConfirmButton");
  EXPECT_TRUE(GameStore().All().empty());
  EXPECT_TRUE(Loading(g));
  ASSERT_TRUE(Reloaded(g, 5)) << "the garage loads again";
  g.Frame();
  EXPECT_EQ(g.Text(kLevel), "1/10");
  EXPECT_EQ(g.Text(kCash), "$0");
  EXPECT_EQ(g.MarksFilled(1), 0);
  EXPECT_EQ(GarageManager::GetMap(), "Level_01_01");
}

TEST(GarageRestart, FromTheCongratulationsThePlayerStartsOverAtLevelOne) {
  FreshStoreAndSilence();
  SharedPrefs::SetMapIndex(30);
  SharedPrefs::SetCash(77);
  GarageFixture g;
  g.Frame();
  g.Click("Canvas/CongratulationsPanel/Card/RestartButton");
  EXPECT_FALSE(g.Live("Canvas/CongratulationsPanel"));
  ASSERT_TRUE(Reloaded(g, 5));
  g.Frame();
  EXPECT_EQ(g.Text(kLevel), "1/10");
  EXPECT_EQ(g.Text(kCash), "$0");
  EXPECT_TRUE(g.Live(kPlay));
}

TEST(GarageRewarded, TheWatchAdvertButtonComesAndGoesWithTheAdvertAndTheCount) {
  FreshStoreAndSilence();
  SharedPrefs::SetCash(50);
  GarageFixture g;
  g.Frame();
  EXPECT_FALSE(g.Live(kWatchAd)) << "hidden until an advert is ready";
  g.RunSeconds(1);
  ASSERT_TRUE(g.Live(kWatchAd));

  for (int watched = 1; watched <= 2; ++watched) {
    SCOPED_TRACE(watched);
    std::shared_ptr<RewardedAd> advert = AdManager::rewarded;
    g.Click(kWatchAd);
    g.gm().WatchAd();  // a second tap before the card is up
    EXPECT_FALSE(g.Live(kWatchAd)) << "hidden at once";
    EXPECT_EQ(SharedPrefs::GetRewardedAdShowCount(), watched) << "counted once, when started";
    EXPECT_EQ(advert->OnUserEarnedReward.size(), 1u);
    EXPECT_EQ(advert->OnAdClosed.size(), 1u);
    g.RunSeconds(3);
    EXPECT_FALSE(g.Live(kWatchAd)) << "not while the advert shows";
    g.RunSeconds(4);  // the reward at 5 s, the close after it, a new advert loads
    EXPECT_EQ(SharedPrefs::GetCash(), 50 + 200 * watched) << "one reward pays 200 once";
    EXPECT_EQ(g.Text(kCash), std::string("$").append(std::to_string(50 + 200 * watched)));
    EXPECT_NE(AdManager::rewarded, advert) << "the slot holds a new advert";
    EXPECT_EQ(g.Live(kWatchAd), watched < 2) << "shown again only below two";
  }
  g.RunSeconds(2);
  EXPECT_FALSE(g.Live(kWatchAd));
}

TEST(GarageRewarded, BothHandlersRefillTheSlotAndOnlyTheRewardPaysWhateverItSays) {
  FreshStoreAndSilence();
  SharedPrefs::SetCash(10);
  GarageFixture g;
  g.Frame();
  GarageManager& gm = g.gm();
  std::shared_ptr<RewardedAd> first = std::make_shared<RewardedAd>("unit");
  AdManager::rewarded = first;
  gm.HandleUserEarnedReward(*first, AdReward{"gems", 5});
  EXPECT_EQ(SharedPrefs::GetCash(), 210) << "200 whatever the reward says";
  EXPECT_EQ(g.Text(kCash), "$210");
  ASSERT_NE(AdManager::rewarded, nullptr);
  EXPECT_NE(AdManager::rewarded, first) << "emptied and asked for again";
  std::shared_ptr<RewardedAd> second = AdManager::rewarded;
  gm.HandleRewardedAdClosed(*second);
  EXPECT_EQ(SharedPrefs::GetCash(), 210) << "closing pays nothing";
  EXPECT_NE(AdManager::rewarded, second);
  EXPECT_NE(AdManager::rewarded, nullptr);

  SharedPrefs::SetCash(INT32_MAX - 50);
  gm.HandleUserEarnedReward(*AdManager::rewarded, AdReward{});
  EXPECT_EQ(SharedPrefs::GetCash(), INT32_MAX) << "stops at the limit, never wraps";
}

TEST(GarageRewarded, WatchAdDoesNothingWithoutALoadedAdvertNotShowingAlready) {
  FreshStoreAndSilence();
  GarageFixture g;
  g.Frame();
  GarageManager& gm = g.gm();
  AdManager::rewarded.reset();
  gm.WatchAd();  // an empty slot
  std::shared_ptr<RewardedAd> loading = std::make_shared<RewardedAd>("unit");
  AdManager::rewarded = loading;
  gm.WatchAd();  // not loaded yet
  EXPECT_EQ(SharedPrefs::GetRewardedAdShowCount(), 0);
  EXPECT_EQ(loading->OnAdClosed.size(), 0u);
}

}  // namespace
}  // namespace gh::test
