#pragma once
// The game in a window: "Gravehill", resizable, 1280x720 at first, the picture
// letterboxed to 16:9, F11 (or --fullscreen) for desktop full screen.
#include "app/options.h"

namespace gh {

// Runs until the window is closed (or --frames / --seconds are reached);
// returns the exit status.
int RunWindow(const Options& options);

}  // namespace gh
