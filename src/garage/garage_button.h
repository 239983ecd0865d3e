#pragma once
// The garage's play button: stops the garage music, shows the loading panel
// and loads the next map, sometimes after the start-race interstitial.
#include "platform/core/scene_object.h"

namespace gh {

class SliderManager;

class GarageButton : public Behaviour {
 public:
  Ref<SliderManager> sliderManager;

  static void Describe(FieldBuilder<GarageButton>& f);

  void PlayGame();
  // The interstitial closed (or never will): the map loads.
  void HandleOnAdClosed();

 private:
  void LoadMap();

  bool waitingForAdvert = false;
};

}  // namespace gh
