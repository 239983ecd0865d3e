#pragma once
// The achievements panel, opened from the garage: every achievement's medal,
// name and condition, bright once earned and dim until then, and how many
// are earned. Its tab leads back to the statistics.
//
// The behaviour sits on an object that stays active; `panel` is the part
// shown and hidden.
#include <array>

#include "garage/achievements.h"
#include "platform/ui/image_control.h"
#include "platform/ui/text_label.h"

namespace gh {

class StatisticsPanel;

class AchievementsPanel : public Behaviour {
 public:
  ObjectHandle panel;
  Ref<TextLabel> title, earnedText, statisticsTab, achievementsTab;
  std::array<Ref<ImageControl>, kAchievementCount> medals, glyphs;
  std::array<Ref<TextLabel>, kAchievementCount> names, conditions;
  Ref<StatisticsPanel> statistics;
  Color lockedColor{0.36f, 0.33f, 0.42f, 1};
  Color earnedNameColor{1.0f, 0.78f, 0.23f, 1}, lockedNameColor{0.6f, 0.56f, 0.66f, 1};

  static void Describe(FieldBuilder<AchievementsPanel>& f);
  void OnCreate() override;

  void Open();
  void Close();
  bool isOpen() const;
  void ShowStatistics();
  void Locale();

 private:
  void Refresh();
};

}  // namespace gh
