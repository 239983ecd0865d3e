#pragma once

#include "synth/samples.h"

namespace gh::synth {

// Each returns the raw sound; recipes.cpp masters it (DC, edges, peak level).

// Loops.
Samples engine_loop();
Samples boost_loop();

// One-shots.
Samples zombie_death();
Samples explosion();
Samples button_click();

// Music loops.
Samples garage_music();
Samples race_music();
// The race tune in the style of a level, 1 to 10 (race_style.h).
Samples level_music(int level);

}  // namespace gh::synth
