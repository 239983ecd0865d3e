#pragma once
// The garage's endless roads: a plate per theme, open once the campaign has
// reached its level, with the theme's name and the road's best distance, and
// the road of the day, the same for everyone and open to all. A plate
// pressed races that road at once, with its level's car and the upgrades
// bought for it; a theme not reached yet shows the level that opens it.
//
// The behaviour sits on an object that stays active; `panel` is the part
// shown and hidden.
#include <array>
#include <cstdint>
#include <string>

#include "platform/ui/button.h"
#include "platform/ui/image_control.h"
#include "platform/ui/text_label.h"

namespace gh {

class GarageButton;

inline constexpr int kEndlessThemes = 10;

class EndlessPanel : public Behaviour {
 public:
  ObjectHandle panel;
  Ref<TextLabel> title;
  Ref<GarageButton> playButton;  // starts the road pressed
  std::array<Ref<Button>, kEndlessThemes> themeButtons;
  std::array<Ref<TextLabel>, kEndlessThemes> themeNames, themeBests;
  std::array<Ref<ImageControl>, kEndlessThemes> locks;
  Ref<Button> dailyButton;
  Ref<TextLabel> dailyTitle, dailyName, dailyBest;
  Ref<TextLabel> buttonCaption;  // the garage button's caption
  Color openColor{0.42f, 0.35f, 0.8f, 1}, lockedColor{0.24f, 0.2f, 0.36f, 1};

  static void Describe(FieldBuilder<EndlessPanel>& f);

  void OnCreate() override;

  void Open();
  void Close();
  bool isOpen() const;
  // Races the road of that theme (1..10), if the campaign has reached it.
  void PlayTheme(int32_t level);
  // Races today's road (UTC).
  void PlayDaily();
  void Locale();

  // Whether the campaign at that saved map index has reached theme `level`.
  static bool ThemeOpen(int32_t level, int32_t mapIndex);
  // The line under a road's name: its best distance, or a dash.
  static std::string BestLine(int32_t best, const char* bestWord);

 private:
  void Refresh();
};

}  // namespace gh
