// The house adverts: loads that take half a second of real time, cards that
// cover the screen, events raised from the frame loop and never inside Show.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "ads_fixture.h"
#include "platform/core/assets.h"
#include "platform/input/input_router.h"
#include "platform/input/pointer_dispatch.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image_control.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_fixture.h"
#include "platform/ui/ui_system.h"

namespace gh::test {
namespace {

// Sends the press and release to the target itself at the centre of its rectangle, without asking
// which control is on top. The target must have a RectControl.
void ClickWithMouse(SceneObject& target) {
  Vec2 at = target.Get<RectControl>()->rect().center();
  SendPointerDown(target, {0, at.x, at.y});
  SendPointerUp(target, {0, at.x, at.y});
}

// Replaces the scene with one of no objects, from a scratch assets folder.
void LoadEmptyScene(World& world) {
  // The process id keeps test processes that run at the same time out of each other's folder.
  auto dir = std::filesystem::temp_directory_path() / ("gh-ads-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "scenes");
  // The stream is a temporary that closes at the end of this statement, so the whole file is on
  // disk before the scene is loaded.
  std::ofstream(dir / "scenes" / "Empty.json") << R"({"objects": []})";
  // Kept so that later loads find the real assets again. The folder may only be deleted once the
  // scene has been read from it.
  const std::string previous = AssetRoot();
  SetAssetRoot(dir.string());
  world.LoadSceneNow("Empty");
  SetAssetRoot(previous);
  std::filesystem::remove_all(dir);
}

TEST(AdvertLoad, TakesHalfASecondOfRealTimeEvenWhileTheGameStandsStill) {
  const struct {
    AdMode mode;
    bool loads;
  } cases[] = {{AdMode::On, true}, {AdMode::Fail, true}, {AdMode::NeverClose, true}, {AdMode::Off, false}};
  // Only the Off mode keeps an advert from loading. In Fail mode the load succeeds and it is Show
  // that fails, so code waiting for a load sees nothing unusual there.
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    AdWorld w(c.mode);
    w.world.SetTimeScale(0);
    InterstitialAd ad("unit");
    ad.LoadAd(AdRequest{});
    EXPECT_FALSE(ad.IsLoaded());
    // 0.4 s is short of the half second and 0.6 s is past it. The time scale is 0, so a load timed
    // by game time would never finish. The last 5 s show that the state then stays as it is.
    w.Run(0.4);
    EXPECT_FALSE(ad.IsLoaded());  // requested, not yet loaded
    w.Run(0.2);
    EXPECT_EQ(ad.IsLoaded(), c.loads);
    w.Run(5);
    EXPECT_EQ(ad.IsLoaded(), c.loads);
  }
}

TEST(InterstitialCard, CoversTheScreenAndClosesOnlyFromItsButtonAfterThreeSeconds) {
  AdWorld w;
  auto ad = w.Loaded<InterstitialAd>();
  ad->Show();
  EXPECT_TRUE(ad->IsShowing());
  EXPECT_FALSE(ad->IsLoaded());  // used up
  w.Frame();
  SceneObject* card = w.Card();
  ASSERT_NE(card, nullptr);
  EXPECT_TRUE(card->keepAlive());
  EXPECT_GE(card->Get<Canvas>()->sortingOrder, kAdvertSortingOrder);
  // Every pointer lands on the card, even at the screen's corners.
  UiSystem& ui = w.world.System<UiSystem>();
  // Points are measured from the centre of a 1280 x 720 canvas, so the last two lie 5 units inside
  // opposite corners.
  for (Vec2 at : {Vec2{0, 0}, Vec2{-635, 355}, Vec2{635, -355}}) {
    SceneObject* hit = ui.TopmostAt(at);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->Path().rfind("AdvertCard/", 0), 0u) << hit->Path();
  }

  // With the frame already run after Show this makes about 2.92 s, just too early for the button.
  // The next 0.15 s bring it to about 3.07 s.
  w.Run(2.9);
  EXPECT_EQ(w.CloseButton(), nullptr);
  w.Run(0.15);
  SceneObject* close = w.CloseButton();
  ASSERT_NE(close, nullptr);
  ClickWithMouse(*close);
  EXPECT_TRUE(w.log.empty());  // raised from the frame loop, not inside the click
  w.Frame();
  EXPECT_EQ(w.log, Log{"closed unit"});
  EXPECT_FALSE(ad->IsShowing());
  EXPECT_EQ(w.Card(), nullptr);
  // A further second shows that the closed event comes once and is not raised again by later
  // frames.
  w.Run(1);
  EXPECT_EQ(w.log, Log{"closed unit"});
}

TEST(InterstitialCard, EnterEscapeAndThePadCloseItOnceItsButtonShows) {
  const struct {
    const char* name;
    std::function<void(InputRouter&, bool)> input;
  } cases[] = {
      {"Enter",
       [](InputRouter& r, bool d) { d ? r.KeyDown(SDL_SCANCODE_RETURN) : r.KeyUp(SDL_SCANCODE_RETURN); }},
      {"keypad Enter",
       [](InputRouter& r, bool d) { d ? r.KeyDown(SDL_SCANCODE_KP_ENTER) : r.KeyUp(SDL_SCANCODE_KP_ENTER); }},
      {"Escape",
       [](InputRouter& r, bool d) { d ? r.KeyDown(SDL_SCANCODE_ESCAPE) : r.KeyUp(SDL_SCANCODE_ESCAPE); }},
      {"pad A", [](InputRouter& r, bool d) { r.GamepadButton(SDL_CONTROLLER_BUTTON_A, d); }},
      {"pad B", [](InputRouter& r, bool d) { r.GamepadButton(SDL_CONTROLLER_BUTTON_B, d); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AdWorld w;
    InputRouter router(w.world);
    auto ad = w.Loaded<InterstitialAd>();
    ad->Show();
    w.Run(1);
    // The press and the release both arrive between two frames, so the press has to be noticed
    // although the key is already up when the frame runs. This first one comes about 1 s after
    // Show, before there is a button. It must be dropped and not kept until the button appears.
    c.input(router, true);
    c.input(router, false);
    w.Frame();
    EXPECT_TRUE(w.log.empty());
    w.Run(2.1);
    c.input(router, true);
    c.input(router, false);
    w.Frame();
    EXPECT_EQ(w.log, Log{"closed unit"});
  }
}

TEST(AdvertShow, ARefusedShowRaisesItsFailureOnTheNextFrameAndPutsUpNoCard) {
  const struct {
    const char* name;
    AdMode mode;
    bool load;
    bool anotherCardUp;
  } cases[] = {
      {"fail mode", AdMode::Fail, true, false},
      {"not loaded", AdMode::On, false, false},
      {"another card up", AdMode::On, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AdWorld w(c.mode);
    std::shared_ptr<InterstitialAd> other;
    if (c.anotherCardUp) {
      other = w.Loaded<InterstitialAd>("other");
      other->Show();
      w.Frame();
    }
    auto ad = c.load ? w.Loaded<InterstitialAd>() : std::make_shared<InterstitialAd>("unit");
    // Loaded already adds the listeners. Only the advert made by hand needs them here, and
    // listening twice would log each event twice.
    if (!c.load) w.Listen(*ad);
    ad->Show();
    EXPECT_TRUE(w.log.empty());
    EXPECT_FALSE(ad->IsShowing());
    w.Frame();
    EXPECT_EQ(w.log, Log{"failed unit"});
    // Without another card, other is null and the presenter must be showing nothing. With one, the
    // refused Show must leave that card in place.
    EXPECT_EQ(w.presenter.showing(), other.get());
    // The other card gets its close button within these 4 s but waits for a click, so it adds
    // nothing to the log. A failure raised a second time would show up.
    w.Run(4);
    EXPECT_EQ(w.log, Log{"failed unit"});
  }
}

TEST(RewardedCard, CountsDownFiveSecondsPaysAndClosesItself) {
  for (AdMode mode : {AdMode::On, AdMode::NeverClose}) {
    SCOPED_TRACE(static_cast<int>(mode));
    AdWorld w(mode);
    auto ad = w.Loaded<RewardedAd>();
    ad->Show();
    w.Frame();
    // The label belongs to the card, so it may only be read while the card is up. The last read
    // below comes before the final 0.9 s.
    TextLabel* countdown = w.world.FindByPath("AdvertCard/Card/Countdown")->Get<TextLabel>();
    EXPECT_EQ(countdown->text(), "Bonus in 5");
    EXPECT_EQ(w.CloseButton(), nullptr);
    w.Run(2);
    // About 2.02 s have passed and 2.98 remain, so the countdown rounds up to whole seconds.
    EXPECT_EQ(countdown->text(), "Bonus in 3");
    // Reaches about 4.87 s, when nothing may be paid yet. The next 0.2 s pass the five seconds,
    // and by about 5.97 s the card must have gone by itself.
    w.Run(2.85);
    EXPECT_TRUE(w.log.empty());
    w.Run(0.2);
    EXPECT_EQ(w.log, Log{"reward unit cash 200"});
    EXPECT_EQ(countdown->text(), "Bonus earned!");
    w.Run(0.9);
    // Never-close: the card still goes, so the garage is not left covered, but no closed event comes.
    EXPECT_EQ(w.log, mode == AdMode::On ? (Log{"reward unit cash 200", "closed unit"})
                                        : Log{"reward unit cash 200"});
    EXPECT_EQ(w.Card(), nullptr);
    EXPECT_FALSE(ad->IsShowing());
  }
}

TEST(InterstitialCard, InNeverCloseModeItStaysUntilDismissedOrTheSceneChanges) {
  const struct {
    const char* name;
    std::function<void(AdWorld&, Advert&)> leave;
  } cases[] = {
      {"dismissed", [](AdWorld&, Advert& ad) { ad.Dismiss(); }},
      {"scene changed", [](AdWorld& w, Advert&) { LoadEmptyScene(w.world); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AdWorld w(AdMode::NeverClose);
    auto ad = w.Loaded<InterstitialAd>();
    ad->Show();
    // Far beyond the 3 s after which the button shows in the normal mode.
    w.Run(10);
    ASSERT_NE(w.Card(), nullptr);
    EXPECT_EQ(w.CloseButton(), nullptr);
    // Both ways out take the card down without a closed event, so code that waits for that event
    // is not told.
    c.leave(w, *ad);
    w.Frame();
    EXPECT_EQ(w.Card(), nullptr);
    EXPECT_FALSE(ad->IsShowing());
    EXPECT_TRUE(w.log.empty());
  }
}

TEST(AdEvent, HandlersOfAGoneOwnerAreSkipped) {
  AdWorld w;
  SceneObject& owner = w.world.Create("Owner");
  RectControl& component = owner.Add<RectControl>();
  InterstitialAd ad("unit");
  // This handler is tied to a component and the next one to nothing, so only this one may fall
  // silent when the owner goes. Handlers run in the order they were added.
  ad.OnAdClosed.Add(component, [&](Advert&) { w.log.push_back("owned"); });
  ad.OnAdClosed.Add([&](Advert&) { w.log.push_back("free"); });
  ad.OnAdClosed.Raise(ad);
  EXPECT_EQ(w.log, (Log{"owned", "free"}));
  w.world.Remove(owner);
  // A frame runs after the removal before the event is raised again.
  w.Frame();
  w.log.clear();
  ad.OnAdClosed.Raise(ad);
  EXPECT_EQ(w.log, Log{"free"});
}

TEST(AdEvent, AnAdvertOutlivingItsWorldForgetsTheHandlersOfItsObjects) {
  // Like an advert in a static slot across scenes of one world, and across the worlds of tests.
  InterstitialAd ad("unit");
  // Declared outside the block, like the advert, because the free handler still writes to it after
  // the world and its own log are gone.
  Log log;
  {
    AdWorld w;
    SceneObject& owner = w.world.Create("PausePanel");
    ad.OnAdClosed.Add(owner.Add<RectControl>(), [&](Advert&) { log.push_back("owned"); });
    ad.OnAdClosed.Add([&](Advert&) { log.push_back("free"); });
    w.Frame();
  }
  ad.OnAdClosed.Raise(ad);  // the owner's handle would read a world that is gone
  EXPECT_EQ(log, Log{"free"});
}

TEST(AdEvent, AHandlerMayReleaseTheAdvertWhileItsEventIsRaised) {
  // Raised directly: the first handler destroys the advert that holds the list.
  auto slot = std::make_shared<InterstitialAd>("unit");
  Log log;
  slot->OnAdClosed.Add([&](Advert&) { slot.reset(); });
  slot->OnAdClosed.Add([&](Advert&) { log.push_back("second"); });
  // The first handler empties slot, so the event is raised through a plain pointer. That handler
  // drops the last owner, so raw must not be used after Raise returns. The second handler must
  // still run although the advert that held the list is gone.
  Advert* raw = slot.get();
  raw->OnAdClosed.Raise(*raw);
  EXPECT_EQ(slot, nullptr);
  EXPECT_EQ(log, Log{"second"});

  // Raised by the presenter: the sender stays readable to every handler.
  AdWorld w;
  auto shown = w.Loaded<RewardedAd>();
  // Watches the advert without keeping it alive, so it can tell when the presenter lets go.
  std::weak_ptr<RewardedAd> watch = shown;
  shown->OnUserEarnedReward.Add([&](Advert&, const AdReward&) { shown.reset(); });
  shown->OnUserEarnedReward.Add([&](Advert& a, const AdReward&) { w.log.push_back("after " + a.unitId()); });
  shown->Show();
  // The reward has been paid and the handler has dropped the test's own pointer, but the presenter
  // holds the advert until its card is gone. That is why the closed event can still read the unit
  // id a second later.
  w.Run(5.1);
  EXPECT_EQ(shown, nullptr);
  EXPECT_FALSE(watch.expired());  // its card is still up
  w.Run(1);
  // Loaded added its listeners first, so its reward line comes before the handler added here.
  EXPECT_EQ(w.log, (Log{"reward unit cash 200", "after unit", "closed unit"}));
  EXPECT_TRUE(watch.expired());
  EXPECT_EQ(w.Card(), nullptr);
}

TEST(InterstitialCard, IsDrawnAboveEveryOtherCanvas) {
  AdWorld w;
  // The menu has a high sorting order of its own and its white image fills the whole canvas, so
  // anything dark must come from above it.
  SceneObject& menu = AddCanvas(w.world, "Menu", 5000);
  ImageControl& white = AddControl<ImageControl>(w.world, "White", &menu, {0, 0}, {1280, 720});
  white.color = {1, 1, 1, 1};
  auto ad = w.Loaded<InterstitialAd>();
  SoftwareFrame frame(1280, 720);
  UiSystem& ui = w.world.System<UiSystem>();
  frame.Draw(ui, LetterboxViewport(1280, 720));
  // Drawn once before Show: the pixel has to be white first, or the dark values below would prove
  // nothing.
  EXPECT_EQ(frame.Pixel(10, 10).r, 255);
  ad->Show();
  w.Frame();
  // Drawn again because the frame still holds the pixels from before the card was up.
  frame.Draw(ui, LetterboxViewport(1280, 720));
  EXPECT_LT(frame.Pixel(10, 10).r, 60);    // the dark backdrop over the white menu
  EXPECT_LT(frame.Pixel(640, 600).r, 60);  // the card's own dark face, below the tip
}

}  // namespace
}  // namespace gh::test
