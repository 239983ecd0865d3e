#pragma once
// Watches the race car for stunts each physics step and shows each landing's
// stunts for a moment in a caption with its figure; they add to the race's
// tally for the statistics and pay nothing.
#include <array>
#include <cstddef>

#include "platform/ui/text_label.h"
#include "race/stunt_detector.h"

namespace gh {

class GameManager;
struct StuntLanding;

class StuntTracker : public Behaviour {
 public:
  static constexpr size_t kRows = 3;

  ObjectHandle panel;  // shown while a landing's stunts are on the screen
  std::array<ObjectHandle, kRows> rows;
  std::array<Ref<TextLabel>, kRows> captions, figures;
  float showSeconds = 2.5f;  // real seconds, so a race that ends meanwhile still clears them
  float airTimeSeconds = 1.5f;
  float longJumpMetres = 40.0f;

  static void Describe(FieldBuilder<StuntTracker>& f);

  void OnStart() override;
  void OnFrame() override;
  void OnPhysicsStep() override;

  // Shows a landing's stunts and adds them to the race's tally.
  void Land(const StuntLanding& landing);
  bool showing() const { return shownFor_ > 0; }

 private:
  bool FindRace();

  StuntDetector detector_;
  Ref<GameManager> race_;
  float shownFor_ = 0;
};

}  // namespace gh
