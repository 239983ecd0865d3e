#pragma once
// The statistics panel, opened from the garage: each statistic with its
// figure, and every map's best distance. Its tab leads to the achievements.
//
// The behaviour sits on an object that stays active; `panel` is the part
// shown and hidden.
#include <array>
#include <string>

#include "garage/catalogue.h"
#include "garage/records_texts.h"
#include "garage/statistics.h"
#include "platform/ui/text_label.h"

namespace gh {

class AchievementsPanel;

class StatisticsPanel : public Behaviour {
 public:
  ObjectHandle panel;
  Ref<TextLabel> title, bestHeading, statisticsTab, achievementsTab;
  std::array<Ref<TextLabel>, kStatisticCount> captions, values;
  std::array<Ref<TextLabel>, kMapCount> mapBests;
  Ref<AchievementsPanel> achievements;

  static void Describe(FieldBuilder<StatisticsPanel>& f);
  void OnCreate() override;

  void Open();
  void Close();
  bool isOpen() const;
  void ShowAchievements();
  void Locale();

  // A statistic's figure as the panel shows it.
  static std::string Figure(Statistic shown, const std::array<int32_t, kStatCount>& stats);

 private:
  void Refresh();
};

}  // namespace gh
