#include "platform/ads/advert_presenter.h"

#include <cmath>

#include "platform/ads/advert_list.h"
#include "platform/core/input_kind.h"
#include "platform/text/language.h"

namespace gh {

namespace {
// What the house rewarded advert reports; the game pays its own fixed bonus whatever it says.
const AdReward kHouseReward{"cash", 200};

int SecondsLeft(double until, double elapsed) {
  return std::max(0, static_cast<int>(std::ceil(until - elapsed)));
}
}  // namespace

AdvertPresenter::~AdvertPresenter() {
  // Adverts in static slots outlive the world: none is on show any more, and
  // none may call into the world's objects.
  if (advert_ && IsLive(advert_)) advert_->showing_ = false;
  for (Advert* a : LiveAdverts()) {
    a->OnAdClosed.ForgetOwnersIn(world_);
    a->OnAdFailedToShow.ForgetOwnersIn(world_);
    if (a->kind() == Advert::Kind::Rewarded)
      static_cast<RewardedAd*>(a)->OnUserEarnedReward.ForgetOwnersIn(world_);
  }
}

void AdvertPresenter::Frame(float /*dt*/) {
  const double now = world_.time().realTime;
  CompleteLoads(now);
  RaiseRefusals();
  if (!card_) StartCard(now);
  if (card_) UpdateCard(now);
}

void AdvertPresenter::CompleteLoads(double now) {
  if (GetAdMode() == AdMode::Off) return;
  for (Advert* a : LiveAdverts()) {
    if (!a->loadRequested_ || a->loaded_) continue;
    if (a->loadDueAt_ < 0) {
      a->loadDueAt_ = now + kLoadSeconds;
    } else if (now >= a->loadDueAt_) {
      a->loadRequested_ = false;
      a->loaded_ = true;
    }
  }
}

void AdvertPresenter::RaiseRefusals() {
  refused_.clear();
  for (Advert* a : LiveAdverts())
    if (a->failPending_) refused_.push_back(a);
  for (Advert* a : refused_) {
    // An earlier handler may have released it.
    if (!IsLive(a) || !a->failPending_) continue;
    std::shared_ptr<Advert> keep = a->weak_from_this().lock();
    a->failPending_ = false;
    a->OnAdFailedToShow.Raise(*a);
  }
}

void AdvertPresenter::StartCard(double now) {
  for (Advert* a : LiveAdverts()) {
    if (!a->showing_) continue;
    if (a->dismissed_) {  // given up on before its card was up
      a->showing_ = a->dismissed_ = false;
      continue;
    }
    advert_ = a;
    keep_ = a->weak_from_this().lock();
    shownAt_ = now;
    secondsShown_ = -1;
    closable_ = GetAdMode() != AdMode::NeverClose;
    closeClicked_ = rewardRaised_ = false;
    const Language language = DeviceLanguage();
    card_ = std::make_unique<HouseCard>(world_, a->kind(), closable_,
                                        TipFor(language, nextTip_++, LastInput::showsKeys()),
                                        CardCaptionsFor(language), [this] { closeClicked_ = true; });
    return;
  }
}

void AdvertPresenter::UpdateCard(double now) {
  if (!IsLive(advert_)) {  // destroyed under its card by whoever owned it
    advert_ = nullptr;
    card_->Remove();
    card_.reset();
    return;
  }
  if (advert_->dismissed_ || !card_->root()) return EndCard(false);
  const double elapsed = now - shownAt_;
  if (advert_->kind() == Advert::Kind::Rewarded)
    UpdateRewarded(elapsed);
  else
    UpdateInterstitial(elapsed);
}

void AdvertPresenter::UpdateInterstitial(double elapsed) {
  if (!closable_) return;  // stays up until dismissed or the scene changes
  if (closeClicked_) return EndCard(true);
  int left = SecondsLeft(kCloseAfterSeconds, elapsed);
  if (left == secondsShown_) return;
  secondsShown_ = left;
  card_->ShowCloseIn(left);
}

void AdvertPresenter::UpdateRewarded(double elapsed) {
  if (rewardRaised_) {
    if (elapsed >= kRewardedEndSeconds) EndCard(closable_);
    return;
  }
  int left = SecondsLeft(kRewardAfterSeconds, elapsed);
  if (left > 0) {
    if (left != secondsShown_) card_->ShowBonusIn(left);
    secondsShown_ = left;
    return;
  }
  rewardRaised_ = true;
  card_->ShowBonusEarned();
  static_cast<RewardedAd&>(*advert_).OnUserEarnedReward.Raise(*advert_, kHouseReward);
}

void AdvertPresenter::EndCard(bool raiseClosed) {
  card_->Remove();
  card_.reset();
  Advert* a = advert_;
  std::shared_ptr<Advert> keep = std::move(keep_);  // released after the handlers, slot emptied or not
  advert_ = nullptr;
  a->showing_ = a->dismissed_ = false;
  if (raiseClosed) a->OnAdClosed.Raise(*a);
}

void AdvertPresenter::SceneUnloaded() {
  // A card whose closed event never comes leaves with the scene it covered.
  if (card_ && !closable_ && advert_ && IsLive(advert_)) EndCard(false);
}

}  // namespace gh
