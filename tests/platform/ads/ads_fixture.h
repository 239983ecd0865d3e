#pragma once
// A world with the advert presenter, stepped at the headless frame rate, and
// a log of the events adverts raise. The advert mode is put back to "on"
// when the fixture ends.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/advert_presenter.h"

namespace gh::test {

using Log = std::vector<std::string>;

struct AdWorld {
  World world;
  AdvertPresenter& presenter = world.System<AdvertPresenter>();
  Log log;

  explicit AdWorld(AdMode mode = AdMode::On) { SetAdMode(mode); }
  ~AdWorld() { SetAdMode(AdMode::On); }

  void Frame() { world.Frame(1.0f / 60); }
  // Frames for this much real time.
  void Run(double seconds) {
    for (long i = 0, n = std::lround(seconds * 60); i < n; ++i) Frame();
  }
  SceneObject* Card() const { return world.FindByPath("AdvertCard"); }
  SceneObject* CloseButton() const { return world.FindWithTag(kAdvertCloseTag); }

  // Logs "<what> <unit id>" for each event of the advert.
  void Listen(Advert& ad) {
    ad.OnAdClosed.Add([this](Advert& a) { log.push_back("closed " + a.unitId()); });
    ad.OnAdFailedToShow.Add([this](Advert& a) { log.push_back("failed " + a.unitId()); });
    if (auto* rewarded = dynamic_cast<RewardedAd*>(&ad))
      rewarded->OnUserEarnedReward.Add([this](Advert& a, const AdReward& r) {
        log.push_back("reward " + a.unitId() + " " + r.type + " " +
                      std::to_string(static_cast<int>(r.amount)));
      });
  }

  // An advert that has loaded and is listened to.
  template <class Ad>
  std::shared_ptr<Ad> Loaded(const std::string& unitId = "unit") {
    auto ad = std::make_shared<Ad>(unitId);
    ad->LoadAd(AdRequest{});
    Run(0.6);
    EXPECT_TRUE(ad->IsLoaded()) << unitId;
    Listen(*ad);
    return ad;
  }
};

}  // namespace gh::test
