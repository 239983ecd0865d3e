// The browser build's music: 16-bit mono PCM WAV files rewritten as IMA ADPCM
// WAV files, a quarter of the size, which the game's WAV reader decodes.
//   compress_music IN.wav OUT.wav
#include <fstream>
#include <iostream>

#include "platform/audio/ima_adpcm.h"
#include "platform/audio/wav_reader.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: compress_music IN.wav OUT.wav\n";
    return 2;
  }
  gh::WavSound sound;
  std::string error;
  if (!gh::ReadWavFile(argv[1], sound, error)) {
    std::cerr << "compress_music: " << argv[1] << ": " << error << "\n";
    return 1;
  }
  if (sound.channels != 1) {
    std::cerr << "compress_music: " << argv[1] << ": only mono music is compressed\n";
    return 1;
  }
  const std::vector<uint8_t> bytes = gh::ImaAdpcmWavFile(sound.samples, sound.sampleRate);
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) {
    std::cerr << "compress_music: cannot write " << argv[2] << "\n";
    return 1;
  }
  return 0;
}
