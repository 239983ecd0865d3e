#pragma once
// The command line of the gravehill binary: one table of its options, which
// parses and checks them and prints the usage (and the manual page is made
// from that usage).
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "app/renderer_choice.h"
#include "platform/ads/advert.h"

namespace gh {

struct Options {
  std::string scene;           // empty: the game's first scene
  std::optional<int> endless;  // the theme of the endless road to start on
  bool daily = false;          // start on today's road
  std::string ghostFile;       // a shared run to race against, on its road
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

// An option's value once it has passed its checks.
struct OptionValue {
  std::string text;   // as given
  double number = 0;  // Decimal and Whole
  size_t choice = 0;  // Choice: the index of the word among the choices
};

// One option: how it is written, what its value must be, what it does and
// what the usage says of it.
struct OptionSpec {
  enum class Kind { Switch, Text, Decimal, Whole, Choice };
  const char* name;                // "--seconds"
  const char* alias = nullptr;     // another spelling ("-h")
  const char* argument = nullptr;  // the value's name in the usage ("S"); none for a switch
  Kind kind = Kind::Switch;
  // The usage's text; "\n" goes on on the next line. "{low}", "{high}" and
  // "{choices}" stand for the limits below.
  const char* help = "";
  // What a refused value must be, in "--frames takes ..., not ...", with
  // the same stand-ins; a choice names its words itself.
  const char* takes = "";
  double low = 0, high = 0;                            // Decimal and Whole: the values allowed
  std::vector<const char*> choices = {};               // Choice: the words allowed, exactly
  bool (*accepts)(const std::string& text) = nullptr;  // Text: a check of its own
  void (*apply)(Options& options, const OptionValue& value) = nullptr;
};

// Every option, in the order of the usage.
const std::vector<OptionSpec>& OptionTable();
// An option's usage text with its limits filled in, its lines joined by spaces.
std::string HelpOf(const OptionSpec& option);

// Parses argv; on a fault returns nothing and sets `error`.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);
const std::string& UsageText();

}  // namespace gh
