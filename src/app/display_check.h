#pragma once
// Without a display SDL falls back to video drivers that draw nowhere
// (offscreen, dummy): a window there would run unseen, at full speed, until
// killed. Asked for by name (SDL_VIDEODRIVER=dummy, as the tests do) they are
// welcome.
#include <string>

namespace gh {

// Whether the window would land on a driver that shows nothing although
// nobody asked for it. `requested` is SDL_VIDEODRIVER's value (may be null),
// a driver name or a comma-separated list of them.
bool LandedWithoutDisplay(const std::string& currentDriver, const char* requested);

// Whether no video driver could show a window here: no X or Wayland display
// named, no driver asked for, and no graphics card for a console display.
// Known before starting SDL, so its display probes print nothing.
bool NoDisplayAtAll();

// The one line printed before giving up.
const char* NoDisplayMessage();

}  // namespace gh
