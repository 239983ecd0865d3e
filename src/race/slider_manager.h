#pragma once
// The loading panel: a backdrop with a progress slider and a percentage,
// shown while the next scene loads in the background. The panel follows the
// load once per frame, also while the race is paused. A scene that cannot be
// loaded hides the panel again and says so on screen; the current scene
// keeps running.
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/image_control.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_label.h"

namespace gh {

struct SceneLoad;

// The percentage shown for a load progress of 0..1: the whole part of
// progress x 100 (cut, not rounded) and "%".
std::string ProgressPercentText(float progress);

class SliderManager : public Behaviour {
 public:
  // Seconds of real time the notice of a failed load stays up.
  static constexpr float kNoticeSeconds = 4.0f;

  static void Describe(FieldBuilder<SliderManager>& f);

  void ShowLoadingPanel();
  // Shows the panel and loads the scene; acts once until the scene is
  // replaced (a second call while a load runs does nothing).
  void LoadScene(const std::string& sceneName);
  bool isLoading() const { return operation != nullptr; }
  // Called when a load fails, after the panel is hidden: the scene that asked
  // goes on running and takes back what it gave up for the load (its music).
  void OnLoadFailed(std::function<void()> handler) { onLoadFailed_ = std::move(handler); }

 private:
  void BeginLoad(const std::string& sceneName);
  // One step of the loading routine; false when the routine ends.
  bool LoadStep(const std::string& sceneName);
  void UpdateProgressUI(float progress);
  // `reason`, when given, is shown after the notice.
  void LoadFailed(const std::string& sceneName, const std::string& error, const std::string& reason);

  Ref<ImageControl> loadingPanel;
  Ref<TextLabel> progressText;
  Ref<Slider> slider;
  Ref<TextLabel> failedText;  // the notice of a scene that could not be loaded
  std::shared_ptr<SceneLoad> operation;
  int noticeRoutine_ = 0;
  std::function<void()> onLoadFailed_;
};

}  // namespace gh
