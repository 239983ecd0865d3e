/*
 * Writes a shared run as a dated file into a folder and hands back what to tell the player, for
 * success and failure alike.
 */
#include "app/run_file.h"

#include <cstdlib>
#include <filesystem>

#include "app/desktop_texts.h"
#include "app/screenshot_folder.h"
#include "platform/store/atomic_file.h"
#include "platform/text/language.h"
#include "race/share_texts.h"

namespace gh {

RunFileOutcome SaveRunBesideScreenshots(const SharedRun& shared, const std::string& folder,
                                        std::time_t when) {
  const ShareTexts& texts = ShareCaptions(DeviceLanguage());
  RunFileOutcome outcome;
  if (folder.empty()) {
    outcome.notice = std::string(texts.runNotSaved) + "no home folder";
    return outcome;
  }
  std::error_code ec;
  // A folder that is already there leaves `ec` clear, so only a real failure ends the save here.
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    outcome.path = folder;
    outcome.notice = texts.runNotSaved + ShortPath(folder, std::getenv("HOME")) + ": " + ec.message();
    return outcome;
  }
  outcome.path = NextDatedPath(folder, "gravehill-" + shared.road.SceneName(), ".run", when);
  std::string error;
  // The path was set before the write, so a failed one still reports the file tried.
  outcome.saved = WriteFileAtomically(outcome.path, EncodeSharedRun(shared), error);
  outcome.notice = outcome.saved ? texts.runSaved + ShortPath(outcome.path, std::getenv("HOME"))
                                 : texts.runNotSaved + error;
  return outcome;
}

}  // namespace gh
