#include "app/options.h"

#include <charconv>

#include "platform/text/number_parse.h"

namespace gh {

const char* UsageText() {
  return "usage: gravehill [options]\n"
         "  --scene NAME        start in scene NAME (default: the garage, or the first race)\n"
         "  --headless          no window and no sound; fixed 1/60 s frames, as fast as possible\n"
         "  --seconds S         stop after S seconds of game time (at most 1000000)\n"
         "  --frames N          stop after N frames (at most 60000000)\n"
         "  --input FILE        replay a JSON input script\n"
         "  --autopilot         let the autopilot drive the race\n"
         "  --dump FILE         write the world as JSON at the end\n"
         "  --screenshot FILE   write a PNG of the last frame\n"
         "  --data-dir DIR      keep the saved progress in DIR (headless runs default to none)\n"
         "  --assets DIR        read scenes, sprites and sounds from DIR\n"
         "  --lang CODE         language: en, ru, es, fr, it, de\n"
         "  --seed N            seed the random numbers\n"
         "  --fullscreen        start in full screen (F11 toggles)\n"
         "  --mute              no sound\n"
         "  --fps-cap N         draw at most N frames a second, 1 to 1000 (default: the\n"
         "                      display's rate; 60 without a screen)\n"
         "  --ads MODE          house adverts: on (default), off (never ready), fail (every show\n"
         "                      fails) or never-close (a shown advert never reports closed)\n"
         "  --renderer KIND     how the window draws: auto (default: the graphics card, or\n"
         "                      SDL's software renderer where GL itself runs in software),\n"
         "                      gpu or software\n"
         "  --version           print the game's version\n"
         "  --help              this text\n";
}

namespace {

// A run longer than this (eleven and a half days of game time) is a mistake,
// not a test: 1e308 seconds would never end.
constexpr double kMaxSeconds = 1e6;
constexpr long long kMaxFrames = 60 * 1000000LL;
constexpr int kMaxFpsCap = 1000;

struct AdModeName {
  const char* name;
  AdMode mode;
};
constexpr AdModeName kAdModes[] = {
    {"on", AdMode::On}, {"off", AdMode::Off}, {"fail", AdMode::Fail}, {"never-close", AdMode::NeverClose}};

bool ParseNumber(const std::string& s, double& out) {
  std::optional<double> value = ParseDecimal(s);
  if (value) out = *value;
  return value.has_value();
}

template <class Int>
bool ParseInt(const std::string& s, Int& out) {
  const char* end = s.data() + s.size();
  auto [ptr, ec] = std::from_chars(s.data(), end, out);
  return ec == std::errc() && ptr == end;
}

}  // namespace

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
  Options o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
        error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--autopilot") {
      o.autopilot = true;
    } else if (a == "--fullscreen") {
      o.fullscreen = true;
    } else if (a == "--mute") {
      o.mute = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--version") {
      o.version = true;
    } else if (a == "--scene") {
      if (!value(o.scene)) return std::nullopt;
      if (o.scene.empty() || o.scene.find_first_of("/\\.") != std::string::npos) {
        error = "--scene takes a scene name such as Level_01_01, not \"" + o.scene + "\"";
        return std::nullopt;
      }
    } else if (a == "--seconds") {
      double s;
      if (!value(v)) return std::nullopt;
      if (!ParseNumber(v, s) || s < 0 || s > kMaxSeconds) {
        error = "--seconds takes a number of seconds from 0 to 1000000, not \"" + v + "\"";
        return std::nullopt;
      }
      o.seconds = s;
    } else if (a == "--frames") {
      long long n;
      if (!value(v)) return std::nullopt;
      if (!ParseInt(v, n) || n < 0 || n > kMaxFrames) {
        error = "--frames takes a whole number from 0 to 60000000, not \"" + v + "\"";
        return std::nullopt;
      }
      o.frames = n;
    } else if (a == "--fps-cap") {
      int n;
      if (!value(v)) return std::nullopt;
      if (!ParseInt(v, n) || n < 1 || n > kMaxFpsCap) {
        error = "--fps-cap takes a whole number of frames per second from 1 to 1000, not \"" + v + "\"";
        return std::nullopt;
      }
      o.fpsCap = n;
    } else if (a == "--seed") {
      unsigned n;
      if (!value(v)) return std::nullopt;
      if (!ParseInt(v, n)) {
        error = "--seed takes a whole number, not \"" + v + "\"";
        return std::nullopt;
      }
      o.seed = n;
    } else if (a == "--lang") {
      if (!value(o.lang)) return std::nullopt;
      static const char* known[] = {"en", "ru", "es", "fr", "it", "de"};
      bool ok = false;
      for (const char* k : known) ok = ok || o.lang == k;
      if (!ok) {
        error = "--lang takes one of en, ru, es, fr, it, de, not \"" + o.lang + "\"";
        return std::nullopt;
      }
    } else if (a == "--renderer") {
      if (!value(v)) return std::nullopt;
      std::optional<RendererChoice> choice = ParseRendererChoice(v);
      if (!choice) {
        error = "--renderer takes auto, gpu or software, not \"" + v + "\"";
        return std::nullopt;
      }
      o.renderer = *choice;
    } else if (a == "--ads") {
      if (!value(v)) return std::nullopt;
      bool ok = false;
      for (const AdModeName& m : kAdModes) {
        if (v != m.name) continue;
        o.ads = m.mode;
        ok = true;
      }
      if (!ok) {
        error = "--ads takes one of on, off, fail, never-close, not \"" + v + "\"";
        return std::nullopt;
      }
    } else if (a == "--input") {
      if (!value(o.inputFile)) return std::nullopt;
    } else if (a == "--dump") {
      if (!value(o.dumpFile)) return std::nullopt;
    } else if (a == "--screenshot") {
      if (!value(o.screenshotFile)) return std::nullopt;
    } else if (a == "--data-dir") {
      if (!value(o.dataDir)) return std::nullopt;
    } else if (a == "--assets") {
      if (!value(o.assetsDir)) return std::nullopt;
    } else {
      error = "unknown option \"" + a + "\"";
      return std::nullopt;
    }
  }
  return o;
}

}  // namespace gh
