#pragma once
// The desktop's way to pass a best run on: a file in the pictures folder,
// beside the screenshots, "gravehill-<road>-YYYY-MM-DD-HHMMSS.run", which
// another player's `--ghost FILE` races against.
#include <ctime>
#include <string>

#include "race/shared_run.h"

namespace gh {

struct RunFileOutcome {
  bool saved = false;
  std::string path;    // the file written (saved) or tried
  std::string notice;  // what the player is told, in the game's language
};

RunFileOutcome SaveRunBesideScreenshots(const SharedRun& shared, const std::string& folder, std::time_t when);

}  // namespace gh
