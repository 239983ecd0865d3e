#pragma once
// The distance counter of an endless road, where a map has its progress bar:
// the furthest the car has got, in whole metres from the start line, and
// under it the road's best. The figure turns gold once the best is passed.
#include <cstdint>

#include "platform/ui/text_label.h"

namespace gh {

class GameManager;

class DistanceCounter : public Behaviour {
 public:
  Ref<TextLabel> metres;
  Ref<TextLabel> best;  // hidden while the road has no best yet
  Color beatenColor{1.0f, 0.83f, 0.3f, 1};

  static void Describe(FieldBuilder<DistanceCounter>& f);
  void OnStart() override;
  void OnFrame() override;

  int32_t shown() const { return shown_; }

 private:
  void Show(int32_t value);

  Ref<GameManager> race_;  // asked for the distance driven
  int32_t best_ = 0;
  int32_t shown_ = -1;
  bool beaten_ = false;
};

}  // namespace gh
