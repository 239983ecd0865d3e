#include "garage/achievement_toast.h"

#include "garage/achievements.h"
#include "garage/records_texts.h"
#include "platform/core/world.h"

namespace gh {

void AchievementToast::Describe(FieldBuilder<AchievementToast>& f) {
  f.Field("panel", &AchievementToast::panel)
      .Field("medal", &AchievementToast::medal)
      .Field("glyph", &AchievementToast::glyph)
      .Field("heading", &AchievementToast::heading)
      .Field("name", &AchievementToast::name)
      .Field("showSeconds", &AchievementToast::showSeconds)
      .State("shownFor", &AchievementToast::shownFor_);
}

void AchievementToast::OnStart() {
  if (SceneObject* p = panel.Get()) p->SetActive(false);
}

void AchievementToast::Show(int32_t index) {
  const Achievement& a = AchievementList()[static_cast<size_t>(index)];
  const Language language = DeviceLanguage();
  if (ImageControl* m = medal.Get()) m->SetColor(a.medal);
  if (ImageControl* g = glyph.Get()) g->SetSprite(AssetPath{a.glyph});
  if (TextLabel* h = heading.Get()) h->SetText(AchievementPanelCaptions(language).toast);
  if (TextLabel* n = name.Get()) n->SetText(AchievementTexts(static_cast<size_t>(index), language).name);
  if (SceneObject* p = panel.Get()) p->SetActive(true);
  shownFor_ = showSeconds;
}

// Real time: the results panel stops the race's clock while it shows.
void AchievementToast::OnFrame() {
  if (shownFor_ > 0) {
    shownFor_ -= world().time().unscaledDeltaTime;
    if (shownFor_ > 0) return;
    if (SceneObject* p = panel.Get()) p->SetActive(false);
  }
  const int32_t next = Achievements::TakeAnnouncement();
  if (next >= 0) Show(next);
}

GH_COMPONENT(AchievementToast);

}  // namespace gh
