#pragma once
// The command line of the gravehill binary.
#include <optional>
#include <string>
#include <vector>

#include "app/renderer_choice.h"
#include "platform/ads/advert.h"

namespace gh {

struct Options {
  std::string scene;  // empty: the game's first scene
  bool headless = false;
  std::optional<double> seconds;  // game time
  std::optional<long long> frames;
  std::string inputFile;
  bool autopilot = false;
  std::string dumpFile;
  std::string screenshotFile;
  std::string dataDir;
  std::string assetsDir;  // empty: found from the binary's place
  std::string lang;
  std::optional<unsigned> seed;
  bool fullscreen = false;
  bool mute = false;
  std::optional<int> fpsCap;  // frames per second at most; empty: the display's rate
  AdMode ads = AdMode::On;
  RendererChoice renderer = RendererChoice::Auto;
  bool help = false;
  bool version = false;
};

// Parses argv; on a fault returns nothing and sets `error`.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);
const char* UsageText();

}  // namespace gh
