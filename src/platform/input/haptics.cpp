#include "platform/input/haptics.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace gh {

namespace {
// A hit taps the light motor; a crash thuds the heavy one; the finish rolls both.
constexpr std::array<HapticFeel, kHapticKindCount> kFeels = {{
    {0x3000, 0x9000, 45},
    {0xe000, 0x6000, 120},
    {0xb000, 0xb000, 320},
}};
constexpr std::array<const char*, kHapticKindCount> kNames = {"hit", "crash", "finish"};

#ifdef __EMSCRIPTEN__
// Phones vibrate at one strength; the length tells the kinds apart.
EM_JS(void, PageVibrate, (int milliseconds), {
  if (typeof navigator == "object" && typeof navigator.vibrate == "function") navigator.vibrate(milliseconds);
});
#endif
}  // namespace

const HapticFeel& FeelOf(HapticKind kind) { return kFeels[static_cast<size_t>(kind)]; }
const char* HapticKindName(HapticKind kind) { return kNames[static_cast<size_t>(kind)]; }

void Haptics::Pulse(HapticKind kind) {
  if (allowed_ && !allowed_()) return;
  // Real time: the results stand still (time scale 0) while the finish buzzes.
  const double now = world_.time().realTime;
  if (now < restsUntil_ && kind <= running_) return;
  const HapticFeel& feel = FeelOf(kind);
  restsUntil_ = now + feel.milliseconds / 1000.0 + kRestSeconds;
  running_ = kind;
  ++sent_[static_cast<size_t>(kind)];
  Send(feel);
}

void Haptics::Send(const HapticFeel& feel) {
#ifdef __EMSCRIPTEN__
  PageVibrate(static_cast<int>(feel.milliseconds));
#endif
  if (pad_ == kNoPad) return;
  // A pad without motors, or one unplugged since, just says no.
  if (SDL_GameController* pad = SDL_GameControllerFromInstanceID(pad_))
    SDL_GameControllerRumble(pad, feel.heavy, feel.light, feel.milliseconds);
}

}  // namespace gh
