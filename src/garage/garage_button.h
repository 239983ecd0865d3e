#pragma once
// The garage's play button: stops the garage music, shows the loading panel
// and loads the next map (or one chosen from the map list), sometimes after
// the start-race interstitial.
#include <cstdint>
#include <string>

#include "platform/core/scene_object.h"

namespace gh {

class SliderManager;

class GarageButton : public Behaviour {
 public:
  Ref<SliderManager> sliderManager;

  static void Describe(FieldBuilder<GarageButton>& f);

  void PlayGame();
  // The same for a map chosen from the garage's map list.
  void PlayMap(const std::string& sceneName);
  // The same for an endless road: theme `level` (1..10) with that seed;
  // `date` (yyyymmdd) names the road of the day, 0 a theme's own road.
  void PlayRoad(int32_t level, uint32_t seed, int32_t date);
  // The interstitial closed (or never will): the map loads.
  void HandleOnAdClosed();

 private:
  void LoadMap();

  bool waitingForAdvert = false;
  std::string chosenMap_;  // empty: the next map
};

}  // namespace gh
