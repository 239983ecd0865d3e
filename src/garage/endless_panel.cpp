/*
 * Offers the endless roads and hands the chosen one to the garage's play button as a level, a seed
 * and a date. Refresh draws the plates from the saved map index and the road records; Open calls
 * it before showing the panel. The two Play methods work out the road again at the press and close
 * the panel before starting it.
 */
#include "garage/endless_panel.h"

#include "course/road_seed.h"
#include "garage/catalogue.h"
#include "garage/garage_button.h"
#include "garage/shared_prefs.h"
#include "platform/text/number_format.h"
#include "platform/ui/focus_group.h"
#include "race/endless_texts.h"
#include "race/road_records.h"

namespace gh {

void EndlessPanel::Describe(FieldBuilder<EndlessPanel>& f) {
  f.Field("panel", &EndlessPanel::panel)
      .Field("title", &EndlessPanel::title)
      .Field("playButton", &EndlessPanel::playButton)
      .Field("themeButtons", &EndlessPanel::themeButtons)
      .Field("themeNames", &EndlessPanel::themeNames)
      .Field("themeBests", &EndlessPanel::themeBests)
      .Field("locks", &EndlessPanel::locks)
      .Field("dailyButton", &EndlessPanel::dailyButton)
      .Field("dailyTitle", &EndlessPanel::dailyTitle)
      .Field("dailyName", &EndlessPanel::dailyName)
      .Field("dailyBest", &EndlessPanel::dailyBest)
      .Field("buttonCaption", &EndlessPanel::buttonCaption)
      .Field("openColor", &EndlessPanel::openColor)
      .Field("lockedColor", &EndlessPanel::lockedColor);
  f.Method("Open", &EndlessPanel::Open)
      .Method("Close", &EndlessPanel::Close)
      .Method("PlayTheme", &EndlessPanel::PlayTheme)
      .Method("PlayDaily", &EndlessPanel::PlayDaily)
      .Method("Locale", &EndlessPanel::Locale);
}

void EndlessPanel::OnCreate() { Locale(); }

bool EndlessPanel::ThemeOpen(int32_t level, int32_t mapIndex) {
  // Map index 6 is level 3, so themes 1 to 3 are open. The finished index 30 gives level 11, which
  // the theme count keeps from opening an eleventh.
  return level >= 1 && level <= kEndlessThemes && level <= LevelNumber(mapIndex);
}

std::string EndlessPanel::BestLine(int32_t best, const char* bestWord) {
  // A best of 850 gives the word followed by "850 m"; zero or less means no distance to show.
  if (best > 0) return std::string(bestWord) + " " + FormatNumber(best, "#,##0") + " m";
  return "-";
}

void EndlessPanel::Refresh() {
  const EndlessTexts& texts = EndlessCaptions(DeviceLanguage());
  const int32_t mapIndex = SharedPrefs::GetMapIndex();
  for (int i = 0; i < kEndlessThemes; ++i) {
    // Arrays count from 0, themes from 1.
    const int32_t level = i + 1;
    const bool open = ThemeOpen(level, mapIndex);
    if (Button* button = themeButtons[i].Get()) {
      button->SetInteractable(open);
      if (ImageControl* plate = button->object().Get<ImageControl>())
        plate->SetColor(open ? openColor : lockedColor);
    }
    if (ImageControl* lock = locks[i].Get()) lock->object().SetActive(!open);
    SetLabelText(themeNames[i], texts.themes[i]);
    // Date 0 stands for the theme's own road, apart from the dated daily records. A locked theme
    // shows its level number here.
    SetLabelText(themeBests[i], open ? BestLine(RecordBest({EndlessSceneName(level), 0}), texts.best)
                                     : std::string(texts.level) + " " + std::to_string(level));
  }
  // Read once, so the name and the best belong to the same day.
  const int32_t today = TodayUtc();
  SetLabelText(dailyTitle, texts.today);
  SetLabelText(dailyName, texts.themes[DailyLevel(today) - 1]);
  SetLabelText(dailyBest, BestLine(RecordBest(DailyRecord(today)), texts.best));
}

void EndlessPanel::Open() {
  Refresh();
  SceneObject* p = panel.Get();
  if (!p) return;
  p->SetActive(true);
  // The keys start on today's road: every player has it.
  FocusGroup* group = p->Get<FocusGroup>();
  Button* daily = dailyButton.Get();
  // Without a focus group or a live daily button the panel still opens, and the focus is left
  // alone.
  if (group && daily && daily->object().live()) group->Focus(*daily);
}

void EndlessPanel::Close() {
  if (SceneObject* p = panel.Get()) p->SetActive(false);
}

bool EndlessPanel::isOpen() const {
  const SceneObject* p = panel.Get();
  return p && p->live();
}

void EndlessPanel::PlayTheme(int32_t level) {
  // Checked against the store again, so the rule does not rest on the button being disabled.
  if (!ThemeOpen(level, SharedPrefs::GetMapIndex())) return;
  GarageButton* play = playButton.Get();
  // Tested before Close, so the panel stays up when there is nothing to start the road.
  if (!play) return;
  Close();
  play->PlayRoad(level, EndlessSeed(level), 0);
}

void EndlessPanel::PlayDaily() {
  GarageButton* play = playButton.Get();
  if (!play) return;
  Close();
  // One reading of the day feeds level, seed and date, so they agree even around midnight UTC.
  const int32_t today = TodayUtc();
  play->PlayRoad(DailyLevel(today), DailySeed(today), today);
}

void EndlessPanel::Locale() {
  const EndlessTexts& texts = EndlessCaptions(DeviceLanguage());
  SetLabelText(title, texts.title);
  // This caption belongs to the garage button, so it is set even while the panel is closed.
  SetLabelText(buttonCaption, texts.button);
  if (isOpen()) Refresh();
}

GH_COMPONENT(EndlessPanel);

}  // namespace gh
