/*
 * Runs the loading panel from request to success or failure. LoadScene shows the panel at zero and
 * hands over to BeginLoad, whose routine requests the load and then calls LoadStep until that
 * returns false. The shared `operation` is both the load's handle and the busy flag, so each
 * ending resets it before anything else can ask for a load. A failure goes on to LoadFailed, which
 * puts the panel away and runs a second, timed routine for the notice.
 */
#include "race/slider_manager.h"

#include "platform/core/scene_file.h"
#include "platform/text/language.h"
#include "platform/text/log.h"
#include "race/race_texts.h"

namespace gh {

std::string ProgressPercentText(float progress) {
  // In single precision: 0.9f x 100 is exactly 90 there, a little under in double.
  const float percent = progress * 100.0f;
  // The cast cuts towards zero, so 0.999 shows 99% and 100% appears only at full progress.
  return std::to_string(static_cast<int>(percent)) + "%";
}

void SliderManager::Describe(FieldBuilder<SliderManager>& f) {
  f.Field("loadingPanel", &SliderManager::loadingPanel)
      .Field("progressText", &SliderManager::progressText)
      .Field("slider", &SliderManager::slider)
      .Field("failedText", &SliderManager::failedText);
  f.Method("ShowLoadingPanel", &SliderManager::ShowLoadingPanel)
      .Method("LoadScene", &SliderManager::LoadScene);
}

void SliderManager::ShowLoadingPanel() {
  if (ImageControl* panel = loadingPanel.Get()) panel->object().SetActive(true);
}

void SliderManager::LoadScene(const std::string& sceneName) {
  if (isLoading()) return;
  ShowLoadingPanel();
  UpdateProgressUI(0);
  BeginLoad(sceneName);
}

void SliderManager::BeginLoad(const std::string& sceneName) {
  // The routine's first step starts the load, here and now.
  world().StartRoutine(*this, [this, sceneName, started = false]() mutable {
    // `started` lives in the routine's own copy, so later steps only follow the load.
    if (!started) {
      started = true;
      operation = world().LoadSceneAsync(sceneName);
    }
    return LoadStep(sceneName);
  });
}

bool SliderManager::LoadStep(const std::string& sceneName) {
  if (!operation) return false;
  if (operation->done) {
    operation.reset();
    return false;
  }
  if (!operation->error.empty()) {
    // Copied first, because the strings belong to the load being released. The reset comes before
    // LoadFailed so that its handler already sees isLoading() as false.
    std::string error = operation->error, reason = operation->reason;
    operation.reset();
    LoadFailed(sceneName, error, reason);
    return false;
  }
  UpdateProgressUI(operation->progress);
  return true;
}

void SliderManager::UpdateProgressUI(float progress) {
  if (Slider* s = slider.Get()) s->SetValue(progress);
  if (TextLabel* label = progressText.Get()) label->SetText(ProgressPercentText(progress));
}

void SliderManager::LoadFailed(const std::string& sceneName, const std::string& error,
                               const std::string& reason) {
  // The error begins with the file that was looked for.
  LogWarning("loading panel: scene \"" + sceneName + "\" not loaded: " + error);
  if (ImageControl* panel = loadingPanel.Get()) panel->object().SetActive(false);
  // Called before the label is looked up, so a scene without a notice label still gets its handler
  // run.
  if (onLoadFailed_) onLoadFailed_();
  TextLabel* notice = failedText.Get();
  if (!notice) return;
  // A download that failed says why (the connection, the server's answer).
  std::string text = LoadFailedMessage(DeviceLanguage(), sceneName);
  if (!reason.empty()) text += ": " + reason;
  notice->SetText(text);
  notice->object().SetActive(true);
  // Real time: the race may be paused behind the notice.
  world().StopRoutine(noticeRoutine_);
  // Stopping the earlier countdown matters: after failures at 0 and 3 seconds, the first would
  // hide the second's notice at 4 instead of 7.
  noticeRoutine_ = world().StartRoutine(*this, [this, left = kNoticeSeconds]() mutable {
    left -= world().time().unscaledDeltaTime;
    if (left > 0) return true;
    if (TextLabel* label = failedText.Get()) label->object().SetActive(false);
    return false;
  });
}

GH_COMPONENT(SliderManager);

}  // namespace gh
