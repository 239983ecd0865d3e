/*
 * Puts the process into a silent, windowless, English-language state on the first call and does
 * nothing on later ones.
 */
#include "fuzz_setup.h"

#include <cstdlib>

#include "platform/audio/audio_device.h"
#include "platform/text/language.h"
#include "platform/text/log.h"
#include "platform/text/random.h"

namespace gh::fuzz {

void SetUpOnce() {
  static bool done = false;
  if (done) return;
  done = true;
  // The last argument, 0, keeps a driver already chosen in the environment.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("ALSOFT_DRIVERS", "null", 0);
  AudioDevice::Get().SetMuted(true);
  SetDeviceLanguage(Language::English);
  if (!std::getenv("GH_FUZZ_VERBOSE")) SetLogSink([](std::string_view) {});
}

void BeforeEachInput() { SeedRandom(1); }

}  // namespace gh::fuzz
