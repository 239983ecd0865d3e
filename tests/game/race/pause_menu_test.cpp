// The pause menu's buttons: resume, restart the running map, and the garage,
// sometimes after the finish-race advert; each acts once until the scene is
// replaced, and an advert that never closes does not keep the player waiting.
#include "race/pause_menu.h"

#include <gtest/gtest.h>

#include <functional>

#include "game/race/race_probe.h"
#include "game/support/race_fixture.h"
#include "garage/shared_prefs.h"
#include "platform/ads/advert_presenter.h"
#include "platform/text/random.h"
#include "platform/ui/button.h"
#include "services/ad_manager.h"

namespace gh::test {
namespace {

using State = GameManager::GameState;

// A race paused on its pause panel, with the advert client of the game's
// loops, the advert mode "on", empty advert slots, and every draw of the
// random range answered with `draw` and counted (the race draws too, for
// sound pitch and particles: tests zero the count before the menu's press).
class PausedRace {
 public:
  explicit PausedRace(float draw = 80) {
    SetAdMode(AdMode::On);
    EmptySlots();
    SetRandomRangeSource([this, draw](float, float) {
      ++draws;
      return draw;
    });
    race.world.System<AdvertPresenter>();
    race.StartRace();
    race.gm().PauseGame();
    EmptySlots();  // the race start asked for both interstitials; each test sets up its own
  }
  ~PausedRace() {
    SetRandomRangeSource({});
    SetAdMode(AdMode::On);
    EmptySlots();
  }
  PausedRace(const PausedRace&) = delete;
  PausedRace& operator=(const PausedRace&) = delete;

  // The finish-race advert, requested as the race start does, and loaded.
  void LoadFinishRaceAdvert() {
    AdManager::RequestInterstitialFinishRace();
    Seconds(AdvertPresenter::kLoadSeconds + 0.1);
    ASSERT_TRUE(AdManager::interstitialFinishRace && AdManager::interstitialFinishRace->IsLoaded());
  }
  void Seconds(double s) { race.Frames(static_cast<int>(s * 60 + 0.5)); }
  PauseMenu& menu() { return *race.world.FindByPath(kPausePanel)->Get<PauseMenu>(); }
  SliderManager& loader() { return *race.world.FindByPath(kSliderManager)->Get<SliderManager>(); }
  bool CardShown() { return race.world.FindWithTag(kAdvertCloseTag) || race.world.FindByPath("AdvertCard"); }
  // Runs until the load asked for has replaced the scene or was refused
  // (the garage scene may not exist); true when it was `scene`.
  bool Loads(const std::string& scene) {
    const long long frameBefore = race.world.time().frame;
    race.RunUntil([&] { return race.world.sceneName() != "Level_01_01" || !loader().isLoading(); }, 5);
    if (race.world.sceneName() == scene) return race.world.time().frame > frameBefore;
    SceneObject* notice = race.world.FindByPath(kLoadFailedText);
    return notice && notice->activeSelf() &&
           notice->Get<TextLabel>()->text().find("\"" + scene + "\"") != std::string::npos;
  }

  static void EmptySlots() {
    AdManager::interstitialStartRace.reset();
    AdManager::interstitialFinishRace.reset();
    AdManager::rewarded.reset();
  }

  RaceFixture race;
  int draws = 0;
};

TEST(PauseMenu, GoToGarageShowsTheAdvertOnlyWhenOneIsLoadedAndTheDrawIsAboveHalf) {
  struct Case {
    const char* name;
    bool request, load;
    float draw;
    int draws;
    bool advert;
  };
  const Case cases[] = {
      {"empty slot", false, false, 99, 0, false},
      {"advert not loaded yet", true, false, 99, 0, false},
      {"loaded, draw exactly 50", true, true, 50, 1, false},
      {"loaded, draw just above 50", true, true, 50.01f, 1, true},
      {"loaded, draw 100", true, true, 100, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreshStoreAndSilence();
    PausedRace p(c.draw);
    if (c.load) p.LoadFinishRaceAdvert();
    if (c.request && !c.load) AdManager::RequestInterstitialFinishRace();
    p.draws = 0;
    p.menu().GoToGarage();
    EXPECT_EQ(p.draws, c.draws) << "the draw is made only for a loaded advert";
    EXPECT_TRUE(Shown(p.race.world, kLoadingPanel));
    if (!c.advert) {
      EXPECT_TRUE(p.loader().isLoading()) << "the garage loads at once";
      EXPECT_TRUE(p.Loads("Garage"));
      continue;
    }
    // The advert shows first, the loading panel behind it; the garage waits for its close.
    EXPECT_FALSE(p.loader().isLoading());
    p.Seconds(AdvertPresenter::kCloseAfterSeconds + 0.1);
    EXPECT_TRUE(p.CardShown());
    EXPECT_FALSE(p.loader().isLoading());
    EXPECT_NE(AdManager::interstitialFinishRace, nullptr);
    p.race.world.FindWithTag(kAdvertCloseTag)->Get<Button>()->Click();
    p.race.Frame();
    EXPECT_EQ(AdManager::interstitialFinishRace, nullptr) << "the closed advert's slot is emptied";
    EXPECT_TRUE(p.Loads("Garage"));
  }
}

TEST(PauseMenu, AnAdvertThatNeverClosesOrFailsToShowStillLeadsToTheGarage) {
  for (AdMode mode : {AdMode::NeverClose, AdMode::Fail}) {
    SCOPED_TRACE(static_cast<int>(mode));
    FreshStoreAndSilence();
    PausedRace p;
    SetAdMode(mode);
    p.LoadFinishRaceAdvert();
    p.menu().GoToGarage();
    if (mode == AdMode::NeverClose) {
      p.Seconds(kInterstitialBoundSeconds - 1);
      EXPECT_FALSE(p.loader().isLoading()) << "waits for the advert up to the bound";
      p.Seconds(1.1);
    } else {
      p.race.Frame();
    }
    EXPECT_EQ(AdManager::interstitialFinishRace, nullptr);
    EXPECT_TRUE(p.Loads("Garage"));
  }
}

TEST(PauseMenu, ResumeAndRestartNeverShowAnAdvert) {
  for (bool loaded : {false, true}) {
    SCOPED_TRACE(loaded ? "advert loaded" : "no advert");
    FreshStoreAndSilence();
    PausedRace p(100);
    if (loaded) p.LoadFinishRaceAdvert();
    p.menu().ResumeGame();
    EXPECT_EQ(p.race.gm().gameState(), State::PLAY);
    EXPECT_FALSE(Shown(p.race.world, kPausePanel));
    p.race.Frames(3);
    EXPECT_FALSE(p.CardShown());
    p.race.gm().PauseGame();  // the race draws on its own (sounds, particles)
    p.draws = 0;
    p.menu().RestartGame();
    EXPECT_EQ(p.draws, 0);
    EXPECT_TRUE(Shown(p.race.world, kLoadingPanel));
    p.race.Frames(3);
    EXPECT_FALSE(p.CardShown());
    EXPECT_EQ(AdManager::interstitialFinishRace != nullptr, loaded) << "the advert is kept for later";
  }
}

TEST(PauseMenu, RestartLoadsTheRunningMapWhateverTheSavedMapIndex) {
  // A finished race has already raised the index to the next map; after the
  // last map it is 30, which names no map at all.
  for (int32_t savedIndex : {0, 1, 30}) {
    SCOPED_TRACE(savedIndex);
    FreshStoreAndSilence();
    PausedRace p;
    SharedPrefs::SetMapIndex(savedIndex);
    p.menu().RestartGame();
    p.race.RunUntil([&] { return p.race.world.time().sceneFrame < 5; }, 5);
    EXPECT_EQ(p.race.world.sceneName(), "Level_01_01");
    p.race.Frame();
    EXPECT_EQ(p.race.gm().gameState(), State::COUNT) << "a new race from its countdown";
    EXPECT_FALSE(Shown(p.race.world, kLoadingPanel));
    EXPECT_LT(p.race.carObject().transform().position().x, 10);
  }
}

TEST(PauseMenu, RestartAndGarageActOnceUntilTheSceneIsReplaced) {
  using Press = std::function<void(PauseMenu&)>;
  const Press restart = [](PauseMenu& m) { m.RestartGame(); };
  const Press garage = [](PauseMenu& m) { m.GoToGarage(); };
  const struct {
    const char* name;
    Press first, second;
  } cases[] = {{"restart twice", restart, restart},
               {"garage twice", garage, garage},
               {"restart then garage", restart, garage},
               {"garage then restart", garage, restart}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FreshStoreAndSilence();
    PausedRace p;  // every draw 80: a loaded advert is shown
    p.LoadFinishRaceAdvert();
    std::shared_ptr<InterstitialAd> advert = AdManager::interstitialFinishRace;
    p.draws = 0;
    c.first(p.menu());
    const bool loading = p.loader().isLoading();
    const size_t handlers = advert->OnAdClosed.size();
    c.second(p.menu());  // a double tap, or a press while the panel or the advert is up
    EXPECT_EQ(p.loader().isLoading(), loading);
    EXPECT_EQ(advert->OnAdClosed.size(), handlers) << "the closed handler is registered once";
    EXPECT_LE(p.draws, 1);
  }
}

}  // namespace
}  // namespace gh::test
