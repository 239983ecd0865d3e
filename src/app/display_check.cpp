/*
 * Judges whether a window could be seen, in two steps around SDL's start: NoDisplayAtAll looks
 * only at the environment and /dev/dri, so it can run first, and LandedWithoutDisplay then judges
 * the driver SDL picked.
 */
#include "app/display_check.h"

#include <strings.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace gh {

namespace {
bool IsInvisibleDriver(const std::string& driver) {
  return strcasecmp(driver.c_str(), "offscreen") == 0 || strcasecmp(driver.c_str(), "dummy") == 0;
}

bool Named(const std::string& driver, const char* requested) {
  if (!requested) return false;
  std::stringstream list(requested);
  // Case is ignored but spaces are kept: "dummy,x11" names "dummy" and "x11".
  for (std::string name; std::getline(list, name, ',');)
    if (strcasecmp(name.c_str(), driver.c_str()) == 0) return true;
  return false;
}
}  // namespace

bool LandedWithoutDisplay(const std::string& currentDriver, const char* requested) {
  return IsInvisibleDriver(currentDriver) && !Named(currentDriver, requested);
}

bool NoDisplayAtAll() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"})
    if (const char* v = std::getenv(name); v && *v) return false;
  // With an error code a missing /dev/dri gives an empty listing instead of an exception, and so
  // counts as no card.
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
    if (entry.path().filename().string().rfind("card", 0) == 0) return false;
  return true;
}

const char* NoDisplayMessage() {
  return "gravehill: no display found (DISPLAY and WAYLAND_DISPLAY are not set); "
         "run with --headless to play without a window";
}

}  // namespace gh
