/*
 * Fills the garage's map list from the saved progress and passes a pressed map on to the garage's
 * play button. Refresh works out what is shown from the saved map index and the best distances,
 * keeping no copy of either, so Open and Locale can call it whenever the list must match the save.
 * PlayMap tests a press against that same index before it starts anything.
 */
#include "garage/map_list_panel.h"

#include <algorithm>
#include <string>

#include "garage/garage_button.h"
#include "garage/records_texts.h"
#include "garage/shared_prefs.h"
#include "platform/text/number_format.h"
#include "platform/ui/focus_group.h"

namespace gh {

void MapListPanel::Describe(FieldBuilder<MapListPanel>& f) {
  f.Field("panel", &MapListPanel::panel)
      .Field("title", &MapListPanel::title)
      .Field("levelHeading", &MapListPanel::levelHeading)
      .Field("playButton", &MapListPanel::playButton)
      .Field("mapButtons", &MapListPanel::mapButtons)
      .Field("bestTexts", &MapListPanel::bestTexts)
      .Field("finishedMarks", &MapListPanel::finishedMarks)
      .Field("levelNumbers", &MapListPanel::levelNumbers)
      .Field("nextColor", &MapListPanel::nextColor)
      .Field("playedColor", &MapListPanel::playedColor);
  f.Method("Open", &MapListPanel::Open)
      .Method("Close", &MapListPanel::Close)
      .Method("PlayMap", &MapListPanel::PlayMap)
      .Method("Locale", &MapListPanel::Locale);
}

void MapListPanel::OnCreate() { Locale(); }

std::string MapListPanel::BestLine(int32_t best, bool isNext, const char* bestWord, const char* nextWord) {
  // A best of 0 counts as no record. A map to play next that already has a distance shows the
  // distance, and only its plate colour then marks it as next.
  if (best > 0) return std::string(bestWord) + " " + FormatNumber(best, "#,##0") + " m";
  return isNext ? nextWord : "-";
}

void MapListPanel::Refresh() {
  const MapListTexts& texts = MapListCaptions(DeviceLanguage());
  const int32_t next = SharedPrefs::GetMapIndex();
  for (int i = 0; i < kMapCount; ++i) {
    Button* button = mapButtons[i].Get();
    if (!button) continue;
    // With a saved index of 4, maps 0 to 4 are shown, 0 to 3 carry the finished mark and 4 gets
    // nextColor. An index of kMapCount shows them all as finished, with none as next.
    const bool reached = i <= next;
    button->object().SetActive(reached);
    if (!reached) continue;
    if (ImageControl* plate = button->object().Get<ImageControl>())
      plate->SetColor(i == next ? nextColor : playedColor);
    const int32_t best = SharedPrefs::GetBestDistance(MapList()[i]);
    SetLabelText(bestTexts[i], BestLine(best, i == next, texts.best, texts.next));
    if (ImageControl* mark = finishedMarks[i].Get()) mark->object().SetActive(i < next);
  }
  // A level's number appears once its first map is reached: at three maps a level, the second
  // level's number waits for index 3.
  for (int level = 0; level < kLevelCount; ++level)
    if (TextLabel* number = levelNumbers[level].Get())
      number->object().SetActive(level * kMapsPerLevel <= next);
}

void MapListPanel::Open() {
  Refresh();
  SceneObject* p = panel.Get();
  if (!p) return;
  p->SetActive(true);
  // The keys start on the map to play next (the last one, once all are done).
  const int32_t next = std::min(SharedPrefs::GetMapIndex(), kMapCount - 1);
  FocusGroup* group = p->Get<FocusGroup>();
  Button* button = mapButtons[next].Get();
  if (group && button && button->object().live()) group->Focus(*button);
}

void MapListPanel::Close() {
  if (SceneObject* p = panel.Get()) p->SetActive(false);
}

bool MapListPanel::isOpen() const {
  const SceneObject* p = panel.Get();
  return p && p->live();
}

void MapListPanel::PlayMap(int32_t mapIndex) {
  // The map at the saved index itself may be raced; those beyond it are refused.
  if (mapIndex < 0 || mapIndex >= kMapCount || mapIndex > SharedPrefs::GetMapIndex()) return;
  GarageButton* play = playButton.Get();
  // Checked before Close, so a press without a play button leaves the list open.
  if (!play) return;
  Close();
  play->PlayMap(MapList()[mapIndex]);
}

void MapListPanel::Locale() {
  const MapListTexts& texts = MapListCaptions(DeviceLanguage());
  SetLabelText(title, texts.title);
  SetLabelText(levelHeading, texts.level);
  // A closed list can wait, since Open refreshes it in the current language.
  if (isOpen()) Refresh();
}

GH_COMPONENT(MapListPanel);

}  // namespace gh
