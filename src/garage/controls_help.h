#pragma once
// The controls help: keyboard, gamepad and touch for each action, drawn with
// the game's own button sprites, reachable from the garage and the pause
// panel. The first race of a new game opens with it and waits, the time
// scale at 0, until it is closed; after that it only comes when asked for.
//
// The behaviour sits on an object that stays active; `panel` is the part
// shown and hidden.
#include <array>

#include "garage/settings_texts.h"
#include "platform/ui/text_label.h"

namespace gh {

class GameManager;

class ControlsHelp : public Behaviour {
 public:
  ObjectHandle panel;
  std::array<Ref<TextLabel>, kHelpCaptionCount> captions;
  // In a race scene: the race that waits behind the help on a first race.
  Ref<GameManager> gameManager;

  // Whether this run may open the help by itself: the window loop allows it
  // for a player; headless runs, scripted and autopiloted ones race at once.
  static void AllowFirstRaceHelp(bool allowed) { allowed_ = allowed; }

  // True on the first race of a new game: no race has been won on the first
  // map and the help was never shown. A store from before the help existed
  // with progress in it never counts as new.
  static bool FirstRaceHelpDue(const std::string& sceneName);

  static void Describe(FieldBuilder<ControlsHelp>& f);

  void OnCreate() override;
  void OnFrame() override;

  void Open();
  void Close();
  bool isOpen() const;
  // Sets the captions in the current language.
  void Locale();

 private:
  static inline bool allowed_ = false;
  bool checked_ = false;
  bool holdingRace_ = false;
};

}  // namespace gh
