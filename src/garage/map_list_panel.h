#pragma once
// The garage's map list: every map reached so far, by level, with its best
// distance, a mark on those finished and the map to play next picked out. A
// map pressed is raced at once with its own level's car and upgrades; the
// play button still starts the next map, and replaying an earlier one never
// moves the saved map index.
//
// The behaviour sits on an object that stays active; `panel` is the part
// shown and hidden.
#include <array>
#include <cstdint>

#include "garage/catalogue.h"
#include "platform/ui/button.h"
#include "platform/ui/image_control.h"
#include "platform/ui/text_label.h"

namespace gh {

class GarageButton;

class MapListPanel : public Behaviour {
 public:
  ObjectHandle panel;
  Ref<TextLabel> title, levelHeading;
  Ref<GarageButton> playButton;  // starts the map pressed
  std::array<Ref<Button>, kMapCount> mapButtons;
  std::array<Ref<TextLabel>, kMapCount> bestTexts;
  std::array<Ref<ImageControl>, kMapCount> finishedMarks;
  std::array<Ref<TextLabel>, kLevelCount> levelNumbers;
  Color nextColor{0.25f, 0.75f, 0.44f, 1}, playedColor{0.42f, 0.35f, 0.8f, 1};

  static void Describe(FieldBuilder<MapListPanel>& f);

  void OnCreate() override;

  void Open();
  void Close();
  bool isOpen() const;
  // Races the map at that place in the play order, if it has been reached.
  void PlayMap(int32_t mapIndex);
  void Locale();

  // The text under a map's name: its best distance, else "next" on the map
  // to play next, else a dash.
  static std::string BestLine(int32_t best, bool isNext, const char* bestWord, const char* nextWord);

 private:
  void Refresh();
};

}  // namespace gh
