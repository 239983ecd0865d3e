#pragma once
// Carries out what the adverts were asked to do, once per frame on the main
// thread: completes loads half a second of real time after they were asked,
// raises the events of refused shows, and puts up the card of the advert
// being shown, counts it down and takes it away again, raising its reward
// and closed events. Every clock here is real time (the world's realTime),
// since the game stands still (time scale 0) behind a card; headless runs
// and tests advance it frame by frame.
//
//   world.System<AdvertPresenter>();  // once, when the world is made
#include <memory>
#include <vector>

#include "platform/ads/advert.h"
#include "platform/ads/house_card.h"
#include "platform/core/world.h"

namespace gh {

class AdvertPresenter : public WorldSystem {
 public:
  static constexpr double kLoadSeconds = 0.5;
  static constexpr double kCloseAfterSeconds = 3;     // the interstitial's close button shows
  static constexpr double kRewardAfterSeconds = 5;    // the rewarded advert pays
  static constexpr double kRewardedEndSeconds = 5.8;  // and closes, once "bonus earned" was readable

  explicit AdvertPresenter(World& world) : world_(world) {}
  ~AdvertPresenter() override;

  void Frame(float dt) override;
  void SceneUnloaded() override;

  // The card on the screen and its advert, or null.
  const HouseCard* card() const { return card_.get(); }
  const Advert* showing() const { return advert_; }

 private:
  void CompleteLoads(double now);
  void RaiseRefusals();
  void StartCard(double now);
  void UpdateCard(double now);
  void UpdateInterstitial(double elapsed);
  void UpdateRewarded(double elapsed);
  void EndCard(bool raiseClosed);

  World& world_;
  std::unique_ptr<HouseCard> card_;
  Advert* advert_ = nullptr;      // the advert whose card is up
  std::shared_ptr<Advert> keep_;  // keeps it alive while its card is up, whatever its slot does
  double shownAt_ = 0;
  int secondsShown_ = -1;
  bool closable_ = true;  // false in never-close mode: no close button, no closed event
  bool closeClicked_ = false;
  bool rewardRaised_ = false;
  size_t nextTip_ = 0;
  std::vector<Advert*> refused_;  // reused from frame to frame
};

}  // namespace gh
