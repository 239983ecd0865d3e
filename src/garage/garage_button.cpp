#include "garage/garage_button.h"

#include "audio/audio_manager.h"
#include "garage/garage_manager.h"
#include "names/shared_names.h"
#include "platform/core/world.h"
#include "platform/text/random.h"
#include "race/endless_road.h"
#include "race/road_records.h"
#include "race/slider_manager.h"
#include "services/ad_manager.h"

namespace gh {

namespace {
// When the start-race interstitial is loaded, a draw above this shows it.
constexpr float kInterstitialChance = 50;
}  // namespace

void GarageButton::Describe(FieldBuilder<GarageButton>& f) {
  f.Field("sliderManager", &GarageButton::sliderManager)
      .State("waitingForAdvert", &GarageButton::waitingForAdvert);
  f.Method("PlayGame", &GarageButton::PlayGame);
}

void GarageButton::PlayGame() {
  // Once: a second press while the advert shows or the map loads would start
  // a second load or register the closed handler twice.
  SliderManager* loader = sliderManager.Get();
  if (waitingForAdvert || (loader && loader->isLoading())) return;
  if (AudioManager* audio = AudioManager::instance) audio->StopMusic(names::music::kGarage);
  if (loader) loader->ShowLoadingPanel();
  const std::shared_ptr<InterstitialAd>& advert = AdManager::interstitialStartRace;
  if (AdManager::Offers(advert) && RandomRange(0, 100) > kInterstitialChance) {
    waitingForAdvert = true;
    ShowInterstitialThen(advert, *this, [this] { HandleOnAdClosed(); });
    return;
  }
  LoadMap();
}

void GarageButton::PlayMap(const std::string& sceneName) {
  SliderManager* loader = sliderManager.Get();
  if (waitingForAdvert || (loader && loader->isLoading())) return;
  chosenMap_ = sceneName;
  PlayGame();
}

void GarageButton::PlayRoad(int32_t level, uint32_t seed, int32_t date) {
  SliderManager* loader = sliderManager.Get();
  if (waitingForAdvert || (loader && loader->isLoading())) return;
  // The road stays chosen for restarts from the race; the next choice replaces it.
  EndlessRoadChoice::Current() = {level, seed, date};
  PlayMap(EndlessSceneName(level));
}

void GarageButton::HandleOnAdClosed() {
  waitingForAdvert = false;
  AdManager::interstitialStartRace.reset();
  LoadMap();
}

void GarageButton::LoadMap() {
  const std::string map = chosenMap_.empty() ? GarageManager::GetMap() : chosenMap_;
  SliderManager* loader = sliderManager.Get();
  if (!loader) {
    world().LoadScene(map);
    return;
  }
  // The player stays in the garage when the map cannot be loaded: its music
  // comes back, and the play button plays the next map again.
  loader->OnLoadFailed([this] {
    chosenMap_.clear();
    if (AudioManager* audio = AudioManager::instance) audio->PlayMusic(names::music::kGarage);
  });
  loader->LoadScene(map);
}

GH_COMPONENT(GarageButton);

}  // namespace gh
