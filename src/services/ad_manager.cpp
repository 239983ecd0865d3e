#include "services/ad_manager.h"

#include <cstdlib>

#include "settings/game_settings.h"
#include "platform/core/world.h"

namespace gh {

std::shared_ptr<InterstitialAd> AdManager::interstitialStartRace;
std::shared_ptr<InterstitialAd> AdManager::interstitialFinishRace;
std::shared_ptr<RewardedAd> AdManager::rewarded;

namespace {

// A unit identifier from the environment, else the one the game ships with:
// the house network names a unit by the game and the slot.
std::string UnitIdSetting(const char* variable, const char* shipped) {
  const char* value = std::getenv(variable);
  return value && *value ? value : shipped;
}

// An advert already in the slot, loaded or not, is kept: a load that never
// completes leaves that kind of advert unoffered for the rest of the run.
template <class Ad>
void Fill(std::shared_ptr<Ad>& slot, const std::string& unitId) {
  if (slot) return;
  slot = std::make_shared<Ad>(unitId);
  AdRequest request;
  slot->LoadAd(request);
}

}  // namespace

std::string AdManager::StartRaceUnitId() {
  return UnitIdSetting("GRAVEHILL_AD_UNIT_START_RACE", "gravehill-house/start-race");
}
std::string AdManager::FinishRaceUnitId() {
  return UnitIdSetting("GRAVEHILL_AD_UNIT_FINISH_RACE", "gravehill-house/finish-race");
}
std::string AdManager::RewardedUnitId() {
  return UnitIdSetting("GRAVEHILL_AD_UNIT_REWARDED", "gravehill-house/rewarded");
}

void AdManager::RequestInterstitialStartRace() { Fill(interstitialStartRace, StartRaceUnitId()); }
void AdManager::RequestInterstitialFinishRace() { Fill(interstitialFinishRace, FinishRaceUnitId()); }
void AdManager::RequestRewarded() { Fill(rewarded, RewardedUnitId()); }

bool AdManager::Offers(const std::shared_ptr<InterstitialAd>& slot) {
  return slot && slot->IsLoaded() && GameSettings::HouseAdverts();
}

void AdManager::LoadInterstitialAds() {
  RequestInterstitialStartRace();
  RequestInterstitialFinishRace();
}

namespace {
// Whichever of closed, refused or the time bound comes first runs the continuation; the others find it done.
struct PendingClose {
  std::function<void()> onClosed;
  bool done = false;

  void Finish() {
    if (done) return;
    done = true;
    std::function<void()> run = std::move(onClosed);
    run();
  }
};
}  // namespace

void ShowInterstitialThen(const std::shared_ptr<InterstitialAd>& advert, Component& owner,
                          std::function<void()> onClosed) {
  auto pending = std::make_shared<PendingClose>();
  pending->onClosed = std::move(onClosed);
  if (!advert) return pending->Finish();
  advert->OnAdClosed.Add(owner, [pending](Advert&) { pending->Finish(); });
  advert->OnAdFailedToShow.Add(owner, [pending](Advert&) { pending->Finish(); });
  advert->Show();

  World& world = owner.world();
  const double boundAt = world.time().realTime + kInterstitialBoundSeconds;
  std::weak_ptr<InterstitialAd> shown = advert;
  world.StartRoutine(owner, [pending, shown, boundAt, &world] {
    if (pending->done) return false;
    if (world.time().realTime < boundAt) return true;
    // Gone on without it: the card must not stay over whatever comes next.
    if (auto a = shown.lock()) a->Dismiss();
    pending->Finish();
    return false;
  });
}

}  // namespace gh
