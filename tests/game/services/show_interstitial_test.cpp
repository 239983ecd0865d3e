// Showing an interstitial never leaves the player waiting: the continuation
// runs once, on the closed event, on a refused show, or after the bound.
#include "platform/ui/button.h"
#include "platform/ui/rect_control.h"
#include "services_fixture.h"

namespace gh::test {
namespace {

class ShowThen : public Services {
 protected:
  // The advert in the finish-race slot, loaded, shown through ShowInterstitialThen.
  void ShowLoaded() {
    AdManager::RequestInterstitialFinishRace();
    Run(0.6);
    ShowInterstitialThen(AdManager::interstitialFinishRace, owner, [this] { ++continued; });
  }
  SceneObject* Card() const { return world.FindByPath("AdvertCard"); }

  RectControl& owner = world.Create("PausePanel").Add<RectControl>();
  int continued = 0;
};

TEST_F(ShowThen, RunsOnceWhenTheAdvertCloses) {
  ShowLoaded();
  Run(3.1);
  EXPECT_EQ(continued, 0);
  world.FindWithTag(kAdvertCloseTag)->Get<Button>()->Click();
  Frame();
  EXPECT_EQ(continued, 1);
  Run(kInterstitialBoundSeconds + 1);
  EXPECT_EQ(continued, 1);
}

TEST_F(ShowThen, RunsOnceOnTheNextFrameWhenTheShowFails) {
  const struct {
    const char* name;
    AdMode mode;
  } cases[] = {{"fail mode", AdMode::Fail}, {"never loads", AdMode::Off}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AdManager::interstitialFinishRace.reset();
    continued = 0;
    SetAdMode(c.mode);
    ShowLoaded();
    EXPECT_EQ(continued, 0);
    Frame();
    EXPECT_EQ(continued, 1);
    EXPECT_EQ(Card(), nullptr);
    Run(kInterstitialBoundSeconds + 1);
    EXPECT_EQ(continued, 1);
  }
}

TEST_F(ShowThen, GoesOnAfterTheBoundWhenNoCloseComesAndTakesTheCardDown) {
  for (AdMode mode : {AdMode::NeverClose, AdMode::On}) {  // on: the player never presses close
    SCOPED_TRACE(static_cast<int>(mode));
    AdManager::interstitialFinishRace.reset();
    continued = 0;
    SetAdMode(mode);
    world.SetTimeScale(0);  // the bound counts real time
    ShowLoaded();
    Run(kInterstitialBoundSeconds - 0.5);
    EXPECT_EQ(continued, 0);
    EXPECT_NE(Card(), nullptr);
    Run(0.6);
    EXPECT_EQ(continued, 1);
    Frame();
    EXPECT_EQ(Card(), nullptr);
    Run(kInterstitialBoundSeconds);
    EXPECT_EQ(continued, 1);
  }
}

TEST_F(ShowThen, NothingRunsOnceTheOwnerIsGone) {
  ShowLoaded();
  world.Remove(owner.object());
  Run(3.1);
  world.FindWithTag(kAdvertCloseTag)->Get<Button>()->Click();
  Run(kInterstitialBoundSeconds + 1);
  EXPECT_EQ(continued, 0);
}

TEST_F(ShowThen, WithoutAnAdvertItGoesOnAtOnce) {
  ShowInterstitialThen(nullptr, owner, [this] { ++continued; });
  EXPECT_EQ(continued, 1);
}

}  // namespace
}  // namespace gh::test
