#pragma once
// Short vibrations the player feels: a zombie run down, a hard knock of the
// car and the finish. In a page the phone vibrates (where the browser can);
// on the desktop the pad the player used last rumbles. Each kind has its own
// strength and length, so a hit is a tap and the finish a long buzz.
//
// A burst of hits must not become one continuous buzz: after a pulse the
// motor rests for its length and a little more, and pulses asked meanwhile
// are dropped, unless they are of a stronger kind (the finish is never lost
// to a hit just before it).
//
// Every pulse sent is counted by kind, so tests and dumps can tell what a
// race produced; headless runs have no motor but count all the same.
//
//   world.System<Haptics>().Pulse(HapticKind::Hit);
#include <SDL.h>

#include <array>
#include <cstdint>

#include "platform/core/world.h"

namespace gh {

// In rising strength: a stronger kind may cut into a weaker one's pulse.
enum class HapticKind : uint8_t { Hit, Crash, Finish };
constexpr size_t kHapticKindCount = 3;

// How a pulse feels on a pad's two motors (0..65535) and how long it lasts.
struct HapticFeel {
  uint16_t heavy;  // the low-frequency motor: a thud
  uint16_t light;  // the high-frequency motor: a buzz
  uint32_t milliseconds;
};

const HapticFeel& FeelOf(HapticKind kind);
const char* HapticKindName(HapticKind kind);  // "hit", "crash", "finish"

class Haptics : public WorldSystem {
 public:
  // The rest after a pulse's own length in which weaker or equal pulses are dropped.
  static constexpr double kRestSeconds = 0.15;
  static constexpr SDL_JoystickID kNoPad = -1;

  explicit Haptics(World& world) : world_(world) {}

  // Sends a pulse, unless the player turned them off or the motor is resting.
  void Pulse(HapticKind kind);

  // The player's setting, asked at each pulse (null: always on). The game
  // installs its saved setting here; the platform knows no settings.
  void SetAllowedBy(bool (*allowed)()) { allowed_ = allowed; }
  // The pad that rumbles: the one used last, or kNoPad after a key, the
  // mouse or a finger (the pad may lie on the table then).
  void UsePad(SDL_JoystickID pad) { pad_ = pad; }
  SDL_JoystickID pad() const { return pad_; }

  // Pulses sent since the world began, by kind.
  int sent(HapticKind kind) const { return sent_[static_cast<size_t>(kind)]; }

 private:
  void Send(const HapticFeel& feel);

  World& world_;
  bool (*allowed_)() = nullptr;
  SDL_JoystickID pad_ = kNoPad;
  std::array<int, kHapticKindCount> sent_{};
  double restsUntil_ = -1;
  HapticKind running_ = HapticKind::Hit;
};

}  // namespace gh
