#include "race/pause_menu.h"

#include "platform/core/world.h"
#include "platform/text/random.h"
#include "services/ad_manager.h"

namespace gh {

namespace {
constexpr const char* kGarageScene = "Garage";
}  // namespace

void PauseMenu::Describe(FieldBuilder<PauseMenu>& f) {
  f.Field("gameManager", &PauseMenu::gameManager)
      .Field("sliderManager", &PauseMenu::sliderManager)
      .State("waitingForAdvert", &PauseMenu::waitingForAdvert_);
  f.Method("ResumeGame", &PauseMenu::ResumeGame)
      .Method("RestartGame", &PauseMenu::RestartGame)
      .Method("GoToGarage", &PauseMenu::GoToGarage)
      .Method("HandleOnAdClosed", &PauseMenu::HandleOnAdClosed);
}

bool PauseMenu::Leaving() const {
  const SliderManager* loader = sliderManager.Get();
  return waitingForAdvert_ || (loader && loader->isLoading());
}

void PauseMenu::ResumeGame() {
  if (GameManager* gm = gameManager.Get()) gm->ResumeGame();
}

void PauseMenu::RestartGame() {
  SliderManager* loader = sliderManager.Get();
  if (!loader || Leaving()) return;
  loader->ShowLoadingPanel();
  // The running scene by its own name: the saved map index may already point
  // at the next map (a finished race raised it) or past the last one.
  loader->LoadScene(world().sceneName());
}

void PauseMenu::GoToGarage() {
  SliderManager* loader = sliderManager.Get();
  if (!loader || Leaving()) return;
  loader->ShowLoadingPanel();
  const std::shared_ptr<InterstitialAd>& advert = AdManager::interstitialFinishRace;
  // The draw is made only for a loaded advert.
  if (AdManager::Offers(advert) && RandomRange(0, 100) > 50) {
    waitingForAdvert_ = true;
    // Goes on to the garage also when the advert fails to show or never closes.
    ShowInterstitialThen(advert, *this, [this] { HandleOnAdClosed(); });
    return;
  }
  loader->LoadScene(kGarageScene);
}

void PauseMenu::HandleOnAdClosed() {
  waitingForAdvert_ = false;
  AdManager::interstitialFinishRace.reset();
  if (SliderManager* loader = sliderManager.Get()) loader->LoadScene(kGarageScene);
}

GH_COMPONENT(PauseMenu);

}  // namespace gh
