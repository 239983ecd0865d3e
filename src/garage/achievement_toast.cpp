#include "garage/achievement_toast.h"

#include "garage/achievements.h"
#include "garage/records_texts.h"
#include "platform/core/world.h"
#include "platform/ui/focus_group.h"

namespace gh {

namespace {
// A panel opened over the screen (a buy panel, the settings, a question)
// takes the keys with a focus group above the screen's own. The toast waits
// behind it rather than lie over its heading and controls.
bool PanelOpen(const World& world) {
  const FocusSystem* focus = world.FindSystem<FocusSystem>();
  const FocusGroup* group = focus ? focus->ActiveGroup() : nullptr;
  return group && group->priority > 0;
}
}  // namespace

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

// Real time: the results panel stops the race's clock while it shows. A
// panel opened meanwhile hides the toast and holds its time until it closes.
void AchievementToast::OnFrame() {
  const bool covered = PanelOpen(world());
  if (shownFor_ > 0) {
    SceneObject* p = panel.Get();
    if (p && p->activeSelf() == covered) p->SetActive(!covered);
    if (covered) return;
    shownFor_ -= world().time().unscaledDeltaTime;
    if (shownFor_ > 0) return;
    if (p) p->SetActive(false);
  }
  if (covered) return;
  const int32_t next = Achievements::TakeAnnouncement();
  if (next >= 0) Show(next);
}

GH_COMPONENT(AchievementToast);

}  // namespace gh
