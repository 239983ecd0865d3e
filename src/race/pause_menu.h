#pragma once
// The pause panel's buttons: resume, restart the map from its beginning, or
// go to the garage, sometimes after the finish-race advert. Restart and
// garage act once until the scene is replaced, however often they are pressed.
#include "race/game_manager.h"
#include "race/slider_manager.h"

namespace gh {

class PauseMenu : public Behaviour {
 public:
  static void Describe(FieldBuilder<PauseMenu>& f);

  void ResumeGame();
  void RestartGame();
  void GoToGarage();
  // The finish-race advert has closed (or will not show): on to the garage.
  void HandleOnAdClosed();

 private:
  // A load is under way, or an advert is up with the garage to follow.
  bool Leaving() const;

  Ref<GameManager> gameManager;
  Ref<SliderManager> sliderManager;
  bool waitingForAdvert_ = false;
};

}  // namespace gh
