#pragma once
// The song a race scene plays as its race music. The audio manager outlives
// scene loads (it is usually the garage's), so each race names its level's
// clip here and the manager's race music entry takes it before the race
// controller plays that entry.
#include <string>

#include "names/shared_names.h"
#include "platform/core/type_registry.h"

namespace gh {

class LevelMusic : public Behaviour {
 public:
  std::string music = names::music::kRace;  // the music entry that plays in a race
  AssetPath clip;

  static void Describe(FieldBuilder<LevelMusic>& f);
  void OnCreate() override;
};

}  // namespace gh
