/*
 * Keeps the shared run being raced and the app's ways of passing runs on, one of each for the
 * whole program. The pointers given out lead into the kept run, so they must not be held across a
 * call that sets another.
 */
#include "race/run_sharing.h"

#include "platform/text/log.h"

namespace gh {

namespace {
std::optional<SharedRun>& Raced() {
  static std::optional<SharedRun> raced;
  return raced;
}
RunSharing& Installed() {
  static RunSharing sharing;
  return sharing;
}
}  // namespace

void SetRacedGhost(std::optional<SharedRun> shared) { Raced() = std::move(shared); }

const SharedRun* RacedGhost() { return Raced() ? &*Raced() : nullptr; }

const SharedRun* RacedGhostFor(const std::string& sceneName, uint32_t seed) {
  const std::optional<SharedRun>& raced = Raced();
  if (!raced || raced->road.SceneName() != sceneName) return nullptr;
  // A map is settled by its name, but an endless scene names only the theme, so there the seed
  // must match too.
  return raced->road.kind == SharedRoad::Kind::Map || raced->road.seed == seed ? &*raced : nullptr;
}

void InstallRunSharing(RunSharing sharing) { Installed() = std::move(sharing); }

void ShareRun(const SharedRun& shared) {
  if (Installed().share) {
    Installed().share(shared);
    return;
  }
  LogWarning("this run of the game has no way to pass the run of " + shared.road.SceneName() + " on");
}

void TellPlayer(const std::string& notice) {
  if (Installed().tell)
    Installed().tell(notice);
  else
    LogInfo(notice);
}

}  // namespace gh
