#pragma once
// A world with the advert presenter and the analytics pump, stepped at the
// headless frame rate, with the advert slots emptied and the advert mode
// "on" before and after each test.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ads/advert_presenter.h"
#include "platform/analytics/analytics.h"
#include "services/ad_manager.h"

namespace gh::test {

class Services : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }

  void Frame() { world.Frame(1.0f / 60); }
  void Run(double seconds) {
    for (long i = 0, n = std::lround(seconds * 60); i < n; ++i) Frame();
  }

  World world;

 private:
  static void Reset() {
    SetAdMode(AdMode::On);
    AdManager::interstitialStartRace.reset();
    AdManager::interstitialFinishRace.reset();
    AdManager::rewarded.reset();
  }

  AdvertPresenter& presenter_ = world.System<AdvertPresenter>();
  AnalyticsPump& pump_ = world.System<AnalyticsPump>();
};

}  // namespace gh::test
