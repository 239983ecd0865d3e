#pragma once
// Best runs passed between players. A run given to the game (--ghost FILE on
// the desktop, a link in the page) is raced against, in place of the
// player's own ghost, in every race of its road for the rest of the run of
// the game; it never becomes the player's best. The player's own best goes
// out through what the app installs: a file beside the screenshots on the
// desktop, a link in the page.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "race/shared_run.h"

namespace gh {

void SetRacedGhost(std::optional<SharedRun> shared);
const SharedRun* RacedGhost();
// The run to race against on the road of the scene (an endless road's with
// `seed`), or none.
const SharedRun* RacedGhostFor(const std::string& sceneName, uint32_t seed);

struct RunSharing {
  std::function<void(const SharedRun&)> share;   // passes the run on and tells how it went
  std::function<void(const std::string&)> tell;  // a short notice for the player
};
void InstallRunSharing(RunSharing sharing);
// Without one installed, shares and notices go to the log.
void ShareRun(const SharedRun& shared);
void TellPlayer(const std::string& notice);

}  // namespace gh
