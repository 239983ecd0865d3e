#pragma once
// The window's full-screen switch, for settings screens. The window loop
// installs it; headless runs have no window, and the switch does nothing.
#include <functional>
#include <utility>

namespace gh {

class WindowMode {
 public:
  static void Install(std::function<void(bool)> setFullscreen, std::function<bool()> isFullscreen) {
    Slot().set = std::move(setFullscreen);
    Slot().get = std::move(isFullscreen);
  }
  static void Uninstall() { Slot() = {}; }
  static bool Available() { return static_cast<bool>(Slot().set); }
  static void SetFullscreen(bool on) {
    if (Slot().set) Slot().set(on);
  }
  static bool Fullscreen() { return Slot().get && Slot().get(); }

 private:
  struct Switch {
    std::function<void(bool)> set;
    std::function<bool()> get;
  };
  static Switch& Slot() {
    static Switch s;
    return s;
  }
};

}  // namespace gh
