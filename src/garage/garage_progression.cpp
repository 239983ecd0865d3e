// The finished state after the last map, restarting all progress, and the
// rewarded advert that pays cash at most twice between race results.
#include <cstdint>

#include "garage/garage_manager.h"
#include "garage/shared_prefs.h"
#include "platform/core/world.h"
#include "race/slider_manager.h"
#include "services/ad_manager.h"

namespace gh {

namespace {
constexpr int32_t kReward = 200;  // whatever the advert says the reward is

template <class T>
void SetComponentObjectActive(const Ref<T>& r, bool active) {
  if (T* c = r.Get()) c->object().SetActive(active);
}
void SetObjectActive(ObjectHandle h, bool active) {
  if (SceneObject* o = h.Get()) o->SetActive(active);
}

// An advert is ready when the rewarded slot holds one that has loaded and is
// not on the screen already.
bool RewardedReady() {
  const std::shared_ptr<RewardedAd>& advert = AdManager::rewarded;
  return advert && advert->IsLoaded() && !advert->IsShowing();
}

// The reward on top of the cash, stopping at the 32-bit limit rather than wrapping.
int32_t CashWithReward(int32_t cash) { return cash > INT32_MAX - kReward ? INT32_MAX : cash + kReward; }
}  // namespace

void GarageManager::SetFinishedState() {
  for (const Ref<Button>* b :
       {&boostButton, &engineButton, &wheelButton, &gunButton, &fuelButton, &defenseButton, &playButton,
        &restartButton, &watchAdButton, &mapsButton, &endlessButton, &statisticsButton, &achievementsButton})
    SetComponentObjectActive(*b, false);
  SetComponentObjectActive(cashImage, false);
  SetComponentObjectActive(levelImage, false);
  SetObjectActive(congratulationsMenuPanel, true);
}

void GarageManager::OpenRestart() { SetObjectActive(restartMenuPanel, true); }

void GarageManager::CancelRestart() { SetObjectActive(restartMenuPanel, false); }

void GarageManager::Restart() {
  SetObjectActive(congratulationsMenuPanel, false);
  SharedPrefs::DeleteAllPrefs();
  if (SliderManager* loader = sliderManager.Get()) {
    loader->ShowLoadingPanel();
    loader->LoadScene("Garage");
  } else {
    world().LoadScene("Garage");
  }
}

// Shown exactly while maps remain, fewer than the allowed rewarded adverts
// were started since the last race result, and an advert is ready.
void GarageManager::UpdateWatchAdButton() {
  Button* button = watchAdButton.Get();
  if (!button) return;
  SceneObject& o = button->object();
  const int32_t c = rewarded_show_count, m = rewarded_show_max_count;
  if (!finished() && c < m && !o.activeSelf() && RewardedReady()) {
    o.SetActive(true);
  } else if (c < m) {
    if (o.activeSelf() && !RewardedReady()) o.SetActive(false);
  } else {
    o.SetActive(false);
  }
}

void GarageManager::WatchAd() {
  // One advert at a time: a second tap before it shows would register the
  // handlers twice, and one reward would pay twice and count twice.
  std::shared_ptr<RewardedAd> advert = AdManager::rewarded;
  if (!advert || !advert->IsLoaded() || advert->IsShowing()) return;
  SetComponentObjectActive(watchAdButton, false);
  advert->OnUserEarnedReward.Add(
      *this, [this](Advert& sender, const AdReward& reward) { HandleUserEarnedReward(sender, reward); });
  advert->OnAdClosed.Add(*this, [this](Advert& sender) { HandleRewardedAdClosed(sender); });
  // A show that fails never closes: the music comes back and the slot is refilled.
  advert->OnAdFailedToShow.Add(*this, [this](Advert& sender) { HandleRewardedAdClosed(sender); });
  advert->Show();
  PauseMusic();
  SharedPrefs::AddToRewardedAdShowCount(1);
  rewarded_show_count = SharedPrefs::GetRewardedAdShowCount();
}

void GarageManager::HandleUserEarnedReward(Advert&, const AdReward&) {
  SharedPrefs::SetCash(CashWithReward(SharedPrefs::GetCash()));
  cash = SharedPrefs::GetCash();
  UpdateCashText();
  AdManager::rewarded.reset();
  AdManager::RequestRewarded();
  ResumeMusic();
}

void GarageManager::HandleRewardedAdClosed(Advert&) {
  AdManager::rewarded.reset();
  AdManager::RequestRewarded();
  ResumeMusic();
}

}  // namespace gh
