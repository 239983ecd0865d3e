#pragma once
// Keyboard and gamepad focus for a screen's buttons. A FocusGroup on a panel
// gathers the live, interactable buttons under it (those under a nested group
// belong to that group); a direction moves the focus to the nearest of them
// that way, and the group's highlight sits over the focused one.
//
// Of the live groups that have buttons, the one with the highest priority
// takes the keys (a panel opened over its screen), and among equals the one
// created last. The keys themselves come from the input router
// (input/focus_keys.h); the highlight shows once focus keys have been used.
#include <vector>

#include "platform/core/world.h"
#include "platform/ui/button.h"

namespace gh {

enum class FocusDirection { Up, Down, Left, Right };

class FocusGroup : public Behaviour {
 public:
  int priority = 0;
  Ref<Button> first;           // focused when the keys first reach the group; else its first button
  Ref<Button> cancel;          // pressed by Escape or B; may be empty
  ObjectHandle highlight;      // a control laid over the focused button; may be empty
  float highlightMargin = 10;  // canvas pixels around the button on each side

  static void Describe(FieldBuilder<FocusGroup>& f);

  void OnCreate() override;
  void OnRemove() override;
  void OnFrame() override;
  void OnLiveChanged(bool live) override;

  // The live, interactable buttons of the group, in hierarchy order.
  void Members(std::vector<Button*>& out) const;
  bool HasMembers() const;
  // The focused button (null while none is, or it has gone or been hidden).
  Button* focused() const;
  // Focuses a button (which should be a member) and lays the highlight over it.
  void Focus(Button& button);
  // Moves the focus to the nearest member in the direction; with nothing
  // focused yet it focuses the first button instead.
  void Move(FocusDirection direction);
  // The focused button, focusing the first one when there is none yet.
  Button* FocusedOrFirst();
  // The button FocusedOrFirst would give, without focusing it.
  Button* startButton() const;
  bool active() const;

 private:
  void PlaceHighlight();
  void ShowHighlight(bool shown);

  ObjectHandle focused_;
  ObjectHandle highlightedOn_;
  uint64_t order_ = 0;  // creation order among groups
  friend class FocusSystem;
};

// The world's focus groups.
class FocusSystem : public WorldSystem {
 public:
  explicit FocusSystem(World&) {}
  void Add(FocusGroup& group);
  void Remove(FocusGroup& group);
  // The group that takes the keys now, or null.
  FocusGroup* ActiveGroup() const;
  // Set once focus keys have been used; the highlights show from then on.
  bool keysUsed() const { return keysUsed_; }
  void NoteKeysUsed() { keysUsed_ = true; }

 private:
  std::vector<FocusGroup*> groups_;
  uint64_t created_ = 0;
  bool keysUsed_ = false;
};

}  // namespace gh
