// The WAV decoder on arbitrary bytes: a refusal with a reason is the right
// answer; a decoded sound must hold whole frames of its channel count.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz_setup.h"
#include "platform/audio/wav_reader.h"

using namespace gh;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::SetUpOnce();
  WavSound sound;
  std::string error;
  if (DecodeWav({data, size}, sound, error)) {
    if (sound.channels < 1 || sound.channels > 2 || sound.sampleRate <= 0 ||
        sound.samples.size() % static_cast<size_t>(sound.channels) != 0)
      std::abort();
  } else if (error.empty()) {
    std::abort();  // a refusal must say why
  }
  return 0;
}
