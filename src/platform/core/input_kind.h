#pragma once
// The kind of input the player used last, so hints can follow it: after a
// touch the screen shows no key caps and says "the gas button" rather than
// naming a key; a key, a pad or the mouse brings the key hints back.
#include <cstdint>

namespace gh {

enum class InputKind { Keys, Touch };  // Keys: the keyboard, a pad or the mouse

class LastInput {
 public:
  static InputKind kind() { return Slot().kind; }
  static bool showsKeys() { return kind() == InputKind::Keys; }
  static void Set(InputKind kind) {
    if (Slot().kind == kind) return;
    Slot().kind = kind;
    ++Slot().changes;
  }
  // Counts the changes, so a hint rereads the kind only when it changed.
  static uint32_t changes() { return Slot().changes; }

 private:
  struct State {
    InputKind kind = InputKind::Keys;
    uint32_t changes = 0;
  };
  static State& Slot() {
    static State s;
    return s;
  }
};

}  // namespace gh
