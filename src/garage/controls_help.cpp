/*
 * Shows and hides the controls help, and on a first race opens it unasked with the race held
 * still. OnFrame makes that decision once per object and sets holdingRace_, which Close reads to
 * know whether the time scale is its to restore.
 */
#include "garage/controls_help.h"

#include "settings/game_settings.h"
#include "garage/shared_prefs.h"
#include "platform/core/world.h"
#include "platform/text/language.h"
#include "race/game_manager.h"

namespace gh {

void ControlsHelp::Describe(FieldBuilder<ControlsHelp>& f) {
  f.Field("panel", &ControlsHelp::panel)
      .Field("captions", &ControlsHelp::captions)
      .Field("gameManager", &ControlsHelp::gameManager)
      .State("holdingRace", &ControlsHelp::holdingRace_);
  f.Method("Open", &ControlsHelp::Open)
      .Method("Close", &ControlsHelp::Close)
      .Method("Locale", &ControlsHelp::Locale);
}

bool ControlsHelp::FirstRaceHelpDue(const std::string& sceneName) {
  // The three tests run together, so a loss on the first map still counts as new until the help
  // has been shown.
  return !GameSettings::HelpSeen() && SharedPrefs::GetMapIndex() == 0 &&
         SharedPrefs::GetBestDistance(sceneName) <= 0;
}

void ControlsHelp::OnCreate() { Locale(); }

// After every first-frame hook, so the race has set its time scale to 1 and
// the help can hold it at 0.
void ControlsHelp::OnFrame() {
  if (checked_) return;
  // Set before the tests, so a frame that fails them is not followed by another try.
  checked_ = true;
  if (!allowed_ || !gameManager.Get() || !FirstRaceHelpDue(world().sceneName())) return;
  // Stored on opening, not on closing, so quitting with the help up does not bring it back.
  GameSettings::SetHelpSeen(true);
  holdingRace_ = true;
  world().SetTimeScale(0);
  Open();
}

void ControlsHelp::Open() {
  if (SceneObject* p = panel.Get()) p->SetActive(true);
}

void ControlsHelp::Close() {
  if (SceneObject* p = panel.Get()) p->SetActive(false);
  // Help opened by request leaves the time scale as it found it.
  if (!holdingRace_) return;
  holdingRace_ = false;
  // The race goes on only if nothing else stopped it meanwhile.
  if (GameManager* gm = gameManager.Get(); gm && gm->IsGameCount()) world().SetTimeScale(1);
}

bool ControlsHelp::isOpen() const {
  const SceneObject* p = panel.Get();
  return p && p->live();
}

void ControlsHelp::Locale() {
  const auto& texts = HelpCaptions(DeviceLanguage());
  for (size_t i = 0; i < kHelpCaptionCount; ++i) SetLabelText(captions[i], texts[i]);
}

GH_COMPONENT(ControlsHelp);

}  // namespace gh
