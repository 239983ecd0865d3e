#pragma once
// The game's three advert slots. They are static and outlive scene changes:
// an advert requested in one scene is shown in the next. Only these requests
// create and load adverts; the code that shows an advert empties its slot in
// its closed (or reward) handler.
#include <functional>
#include <memory>
#include <string>

#include "platform/ads/advert.h"

namespace gh {

class Component;

class AdManager {
 public:
  static std::shared_ptr<InterstitialAd> interstitialStartRace;
  static std::shared_ptr<InterstitialAd> interstitialFinishRace;
  static std::shared_ptr<RewardedAd> rewarded;

  static void RequestInterstitialStartRace();
  static void RequestInterstitialFinishRace();
  static void RequestRewarded();
  static void LoadInterstitialAds();
  // An interstitial that may be shown now: loaded, and the player has not
  // switched the house adverts off in the settings.
  static bool Offers(const std::shared_ptr<InterstitialAd>& slot);

  // The ad-unit identifiers of the three slots (settings with defaults).
  static std::string StartRaceUnitId();
  static std::string FinishRaceUnitId();
  static std::string RewardedUnitId();
};

// The player is never left waiting behind an interstitial: `onClosed` is
// registered for the advert's closed event (tied to `owner`) and the advert is
// shown; if the show fails, or no closed event comes within
// kInterstitialBoundSeconds of real time, `onClosed` runs anyway. It runs once.
inline constexpr float kInterstitialBoundSeconds = 30.0f;
void ShowInterstitialThen(const std::shared_ptr<InterstitialAd>& advert, Component& owner,
                          std::function<void()> onClosed);

}  // namespace gh
