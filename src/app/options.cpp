/*
 * Turns the words of the command line into an Options, and builds the usage from the same table.
 * ParseOptions looks a word up with Find, takes the next word as its value when the entry names an
 * argument, lets Checked convert and bound it, then calls the entry's apply, which writes into the
 * Options. Filled puts limits into the texts from the very fields Checked compares with, so a
 * changed limit shows in the usage and the refusals alike.
 */
#include "app/options.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

#include "course/road_seed.h"
#include "platform/text/number_parse.h"

namespace gh {

namespace {

// A run longer than this (eleven and a half days of game time) is a mistake,
// not a test: 1e308 seconds would never end.
constexpr double kMaxSeconds = 1e6;
// The same span counted in frames: 1,000,000 seconds at the headless run's 60 frames a second make
// 60,000,000.
constexpr long long kMaxFrames = 60 * 1000000LL;
constexpr int kMaxFpsCap = 1000;
// Where the usage's texts start: after "  --screenshot FILE   ".
constexpr size_t kHelpColumn = 22;

// Indexed by the place of the word among the choices of --ads, so the two lists must keep one
// order and length: "fail" is choice 2 and picks AdMode::Fail.
constexpr AdMode kAdModes[] = {AdMode::On, AdMode::Off, AdMode::Fail, AdMode::NeverClose};

using Kind = OptionSpec::Kind;

// Refusing slashes, backslashes and dots keeps a path or a file ending out of the name:
// Level_01_01 passes, ../x does not. Whether such a scene exists is not looked at here.
bool IsSceneName(const std::string& name) {
  return !name.empty() && name.find_first_of("/\\.") == std::string::npos;
}

std::string Joined(const std::vector<const char*>& words, const char* comma, const char* last) {
  std::string out;
  for (size_t i = 0; i < words.size(); ++i) {
    // `last` goes before the final word only: auto, gpu, software with ", " and " or " become
    // "auto, gpu or software". One word stands alone, and no words give an empty text.
    if (i > 0) out += i + 1 == words.size() ? last : comma;
    out += words[i];
  }
  return out;
}

// "{low}", "{high}" and "{choices}" of `text` filled in from the option.
std::string Filled(const OptionSpec& option, const std::string& text) {
  std::string out = text;
  auto put = [&out](const std::string& mark, const std::string& with) {
    // The search goes on behind the text just put in, so a replacement is not scanned again and
    // the loop ends even if it held the mark.
    for (size_t at = out.find(mark); at != std::string::npos; at = out.find(mark, at + with.size()))
      out.replace(at, mark.size(), with);
  };
  // Cast first because std::to_string of a double writes six decimals: 1e6 would read
  // 1000000.000000. A limit with a fraction would lose it in the text, though not in Checked.
  put("{low}", std::to_string(static_cast<long long>(option.low)));
  put("{high}", std::to_string(static_cast<long long>(option.high)));
  put("{choices}", Joined(option.choices, ", ", ", "));
  return out;
}

// What the value must be: a few words read as "a, b or c", more as a list.
std::string Takes(const OptionSpec& option) {
  if (option.kind != Kind::Choice) return Filled(option, option.takes);
  if (option.choices.size() <= 3) return Joined(option.choices, ", ", " or ");
  std::string list = "one of ";
  return list.append(Joined(option.choices, ", ", ", "));
}

// The value of `text` for the option, or nothing when it is refused.
std::optional<OptionValue> Checked(const OptionSpec& option, const std::string& text) {
  OptionValue value{text};
  switch (option.kind) {
    case Kind::Switch:
      return value;
    case Kind::Text:
      if (option.accepts && !option.accepts(text)) return std::nullopt;
      return value;
    case Kind::Decimal: {
      std::optional<double> number = ParseDecimal(text);
      if (!number) return std::nullopt;
      value.number = *number;
      break;
    }
    case Kind::Whole: {
      long long whole = 0;
      const char* end = text.data() + text.size();
      auto [ptr, ec] = std::from_chars(text.data(), end, whole);
      // The whole text must be the number: "12x" leaves ptr at the x, an empty text or "abc" sets
      // ec, and so does a number too large for long long.
      if (ec != std::errc() || ptr != end) return std::nullopt;
      value.number = static_cast<double>(whole);
      break;
    }
    case Kind::Choice:
      for (size_t i = 0; i < option.choices.size(); ++i)
        if (text == option.choices[i]) {
          value.choice = i;
          return value;
        }
      return std::nullopt;
  }
  // Only Decimal and Whole come this far. Both ends are allowed: --fps-cap takes 1 and 1000 and
  // refuses 0 and 1001.
  if (value.number < option.low || value.number > option.high) return std::nullopt;
  return value;
}

// Compares whole words, so neither "--sec" nor "--seconds=5" finds an entry. The pointer leads
// into the static table and stays valid.
const OptionSpec* Find(const std::string& arg) {
  for (const OptionSpec& option : OptionTable())
    if (arg == option.name || (option.alias && arg == option.alias)) return &option;
  return nullptr;
}

}  // namespace

// A new entry must set apply, which ParseOptions calls without a null test. One with an argument
// must also set its kind: left at Switch, Checked would pass any value unread. A numeric kind
// needs low and high, which default to 0 and would then allow nothing but 0.
const std::vector<OptionSpec>& OptionTable() {
  static const std::vector<OptionSpec> table = {
      {.name = "--scene",
       .argument = "NAME",
       .kind = Kind::Text,
       .help = "start in scene NAME (default: the garage, or the first race)",
       .takes = "a scene name such as Level_01_01",
       .accepts = IsSceneName,
       .apply = [](Options& o, const OptionValue& v) { o.scene = v.text; }},
      {.name = "--endless",
       .argument = "LEVEL",
       .kind = Kind::Whole,
       .help = "start on the endless road of level LEVEL's theme ({low} to {high})",
       .takes = "a level from {low} to {high}",
       .low = 1,
       .high = kEndlessLevels,
       .apply = [](Options& o, const OptionValue& v) { o.endless = static_cast<int>(v.number); }},
      {.name = "--daily",
       .help = "start on today's road (the same for everyone on a UTC date)",
       .apply = [](Options& o, const OptionValue&) { o.daily = true; }},
      {.name = "--ghost",
       .argument = "FILE",
       .kind = Kind::Text,
       .help = "race against the shared run in FILE, on its road (a run the\n"
               "results panel's share button saved)",
       .apply = [](Options& o, const OptionValue& v) { o.ghostFile = v.text; }},
      {.name = "--headless",
       .help = "no window and no sound; fixed 1/60 s frames, as fast as possible",
       .apply = [](Options& o, const OptionValue&) { o.headless = true; }},
      {.name = "--seconds",
       .argument = "S",
       .kind = Kind::Decimal,
       .help = "stop after S seconds of the running scene's game time (at most {high})",
       .takes = "a number of seconds from {low} to {high}",
       .low = 0,
       .high = kMaxSeconds,
       .apply = [](Options& o, const OptionValue& v) { o.seconds = v.number; }},
      {.name = "--frames",
       .argument = "N",
       .kind = Kind::Whole,
       .help = "stop at the running scene's Nth frame (at most {high})",
       .takes = "a whole number from {low} to {high}",
       .low = 0,
       .high = kMaxFrames,
       .apply = [](Options& o, const OptionValue& v) { o.frames = static_cast<long long>(v.number); }},
      {.name = "--input",
       .argument = "FILE",
       .kind = Kind::Text,
       .help = "replay a JSON input script",
       .apply = [](Options& o, const OptionValue& v) { o.inputFile = v.text; }},
      {.name = "--autopilot",
       .help = "let the autopilot drive the race",
       .apply = [](Options& o, const OptionValue&) { o.autopilot = true; }},
      {.name = "--dump",
       .argument = "FILE",
       .kind = Kind::Text,
       .help = "write the world as JSON at the end",
       .apply = [](Options& o, const OptionValue& v) { o.dumpFile = v.text; }},
      {.name = "--screenshot",
       .argument = "FILE",
       .kind = Kind::Text,
       .help = "write a PNG of the last frame",
       .apply = [](Options& o, const OptionValue& v) { o.screenshotFile = v.text; }},
      {.name = "--data-dir",
       .argument = "DIR",
       .kind = Kind::Text,
       .help = "keep the saved progress in DIR (headless runs default to none)",
       .apply = [](Options& o, const OptionValue& v) { o.dataDir = v.text; }},
      {.name = "--assets",
       .argument = "DIR",
       .kind = Kind::Text,
       .help = "read scenes, sprites and sounds from DIR",
       .apply = [](Options& o, const OptionValue& v) { o.assetsDir = v.text; }},
      {.name = "--lang",
       .argument = "CODE",
       .kind = Kind::Choice,
       .help = "language: {choices}",
       .choices = {"en", "ru", "es", "fr", "it", "de"},
       .apply = [](Options& o, const OptionValue& v) { o.lang = v.text; }},
      {.name = "--seed",
       .argument = "N",
       .kind = Kind::Whole,
       .help = "seed the random numbers",
       .takes = "a whole number",
       .low = 0,
       .high = UINT32_MAX,
       .apply = [](Options& o, const OptionValue& v) { o.seed = static_cast<unsigned>(v.number); }},
      {.name = "--fullscreen",
       .help = "start in full screen (F11 toggles)",
       .apply = [](Options& o, const OptionValue&) { o.fullscreen = true; }},
      {.name = "--mute", .help = "no sound", .apply = [](Options& o, const OptionValue&) { o.mute = true; }},
      {.name = "--fps-cap",
       .argument = "N",
       .kind = Kind::Whole,
       .help = "draw at most N frames a second, {low} to {high} (default: the\n"
               "display's rate; 60 without a screen)",
       .takes = "a whole number of frames per second from {low} to {high}",
       .low = 1,
       .high = kMaxFpsCap,
       .apply = [](Options& o, const OptionValue& v) { o.fpsCap = static_cast<int>(v.number); }},
      {.name = "--ads",
       .argument = "MODE",
       .kind = Kind::Choice,
       .help = "house adverts: on (default), off (never ready), fail (every show\n"
               "fails) or never-close (a shown advert never reports closed)",
       .choices = {"on", "off", "fail", "never-close"},
       .apply = [](Options& o, const OptionValue& v) { o.ads = kAdModes[v.choice]; }},
      {.name = "--renderer",
       .argument = "KIND",
       .kind = Kind::Choice,
       .help = "how the window draws: auto (default: the graphics card, or\n"
               "SDL's software renderer where GL itself runs in software),\n"
               "gpu or software",
       .choices = {"auto", "gpu", "software"},
       .apply = [](Options& o, const OptionValue& v) { o.renderer = *ParseRendererChoice(v.text); }},
      {.name = "--version",
       .help = "print the game's version",
       .apply = [](Options& o, const OptionValue&) { o.version = true; }},
      {.name = "--help",
       .alias = "-h",
       .help = "print this list of options",
       .apply = [](Options& o, const OptionValue&) { o.help = true; }},
  };
  return table;
}

std::string HelpOf(const OptionSpec& option) {
  std::string help = Filled(option, option.help);
  for (char& c : help)
    if (c == '\n') c = ' ';
  return help;
}

const std::string& UsageText() {
  static const std::string usage = [] {
    std::string text = "usage: gravehill [options]\n";
    for (const OptionSpec& option : OptionTable()) {
      std::string line = std::string("  ").append(option.name);
      if (option.argument) line.append(" ").append(option.argument);
      // Pads the option's name to the help column, or by one space when it is too long for it: "
      // --screenshot FILE" has 19 characters and gets 3 more, a head of 24 would end at 25.
      line.resize(std::max(kHelpColumn, line.size() + 1), ' ');
      const std::string help = Filled(option, option.help);
      // `<=` rather than `<` lets an empty help text still print its option's line. After the last
      // piece `end` is the size, so `start` passes it and the loop ends.
      for (size_t start = 0; start <= help.size();) {
        size_t end = help.find('\n', start);
        if (end == std::string::npos) end = help.size();
        if (start > 0) line.assign(kHelpColumn, ' ');
        text.append(line).append(help, start, end - start).append("\n");
        start = end + 1;
      }
    }
    return text;
  }();
  return usage;
}

// Options are applied from left to right, so a repeated one is overwritten: --seconds 5 --seconds
// 9 leaves 9. The first fault ends the parse and drops what was gathered; hence a fault after
// --help wins over the help.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
  Options o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const OptionSpec* option = Find(arg);
    if (!option) {
      error = "unknown option \"" + arg + "\"";
      return std::nullopt;
    }
    std::string text;
    if (option->argument) {
      // A following word that starts with two dashes counts as the next option, so --dump --mute
      // reports that --dump needs a value. One dash is let through: --frames -1 gets to Checked
      // and is refused for its range.
      if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
        error = arg + " needs a value";
        return std::nullopt;
      }
      text = args[++i];
    }
    std::optional<OptionValue> value = Checked(*option, text);
    if (!value) {
      error = std::string(arg)
                  .append(" takes ")
                  .append(Takes(*option))
                  .append(", not \"")
                  .append(text)
                  .append("\"");
      return std::nullopt;
    }
    option->apply(o, *value);
  }
  // Counted after the loop, so the order on the command line plays no part: --scene Level_01_01
  // --daily gives 1 + 0 + 1 = 2 and is refused. An empty scene can stand for "not given" because
  // IsSceneName lets no empty name in.
  if (int{!o.scene.empty()} + int{o.endless.has_value()} + int{o.daily} > 1) {
    error = "--scene, --endless and --daily each choose the race to start: give one of them";
    return std::nullopt;
  }
  return o;
}

}  // namespace gh
