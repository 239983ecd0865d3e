/*
 * Fills a panel of achievements from the saved earned state and shows or hides it. Open runs
 * Refresh before activating the panel, so stale colours or counts are not seen. Refresh walks the
 * achievement list by index, and the same index picks the medal, glyph, name and condition
 * controls. Locale sets the fixed captions and repeats Refresh while the panel is showing.
 */
#include "garage/achievements_panel.h"

#include <string>

#include "garage/records_texts.h"
#include "garage/statistics_panel.h"

namespace gh {

void AchievementsPanel::Describe(FieldBuilder<AchievementsPanel>& f) {
  f.Field("panel", &AchievementsPanel::panel)
      .Field("title", &AchievementsPanel::title)
      .Field("earnedText", &AchievementsPanel::earnedText)
      .Field("statisticsTab", &AchievementsPanel::statisticsTab)
      .Field("achievementsTab", &AchievementsPanel::achievementsTab)
      .Field("medals", &AchievementsPanel::medals)
      .Field("glyphs", &AchievementsPanel::glyphs)
      .Field("names", &AchievementsPanel::names)
      .Field("conditions", &AchievementsPanel::conditions)
      .Field("statistics", &AchievementsPanel::statistics)
      .Field("lockedColor", &AchievementsPanel::lockedColor)
      .Field("earnedNameColor", &AchievementsPanel::earnedNameColor)
      .Field("lockedNameColor", &AchievementsPanel::lockedNameColor);
  f.Method("Open", &AchievementsPanel::Open)
      .Method("Close", &AchievementsPanel::Close)
      .Method("ShowStatistics", &AchievementsPanel::ShowStatistics)
      .Method("Locale", &AchievementsPanel::Locale);
}

void AchievementsPanel::OnCreate() { Locale(); }

// Earned state is asked for again on each call and not kept here. The count grows even when a slot
// has no control, so the total does not depend on how the panel is laid out.
void AchievementsPanel::Refresh() {
  const Language language = DeviceLanguage();
  size_t earned = 0;
  for (size_t i = 0; i < kAchievementCount; ++i) {
    const Achievement& a = AchievementList()[i];
    const bool got = Achievements::Earned(i);
    earned += got ? 1 : 0;
    if (ImageControl* m = medals[i].Get()) m->SetColor(got ? a.medal : lockedColor);
    if (ImageControl* g = glyphs[i].Get()) {
      g->SetSprite(AssetPath{a.glyph});
      // The glyph tint carries its own alpha: full white when earned, a grey at 0.45 otherwise.
      g->SetColor(got ? Color{1, 1, 1, 1} : Color{0.5f, 0.5f, 0.55f, 0.45f});
    }
    const AchievementText& text = AchievementTexts(i, language);
    if (TextLabel* n = names[i].Get()) {
      n->SetText(text.name);
      n->color = got ? earnedNameColor : lockedNameColor;
    }
    SetLabelText(conditions[i], text.condition);
  }
  // With three earned, the line starts with "3/", then the list size, a space and the translated
  // word.
  SetLabelText(earnedText, std::to_string(earned) + "/" + std::to_string(kAchievementCount) + " " +
                               AchievementPanelCaptions(language).earned);
}

void AchievementsPanel::Open() {
  Refresh();
  if (SceneObject* p = panel.Get()) p->SetActive(true);
}

void AchievementsPanel::Close() {
  if (SceneObject* p = panel.Get()) p->SetActive(false);
}

bool AchievementsPanel::isOpen() const {
  const SceneObject* p = panel.Get();
  return p && p->live();
}

// Closes this panel first, so the two tabs are not shown together.
void AchievementsPanel::ShowStatistics() {
  Close();
  if (StatisticsPanel* other = statistics.Get()) other->Open();
}

void AchievementsPanel::Locale() {
  const StatisticsTexts& tabs = StatisticsCaptions(DeviceLanguage());
  SetLabelText(title, AchievementPanelCaptions(DeviceLanguage()).title);
  SetLabelText(statisticsTab, tabs.statisticsTab);
  SetLabelText(achievementsTab, tabs.achievementsTab);
  // A closed panel can wait, since Open refreshes it in the language then current.
  if (isOpen()) Refresh();
}

GH_COMPONENT(AchievementsPanel);

}  // namespace gh
