/*
 * Works out the screenshot folder from the environment and the user-dirs file, and builds dated
 * file names. An unset variable or unreadable file becomes empty text, which fails the
 * absolute-path test, so the next source is tried. Nothing here creates a folder or file; that is
 * left to the caller.
 */
#include "app/screenshot_folder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace gh {

namespace fs = std::filesystem;

namespace {
std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

bool Absolute(const std::string& p) { return !p.empty() && fs::path(p).is_absolute(); }

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}
}  // namespace

std::string PicturesFromUserDirs(const std::string& text, const std::string& home) {
  // Lines read XDG_PICTURES_DIR="$HOME/Pictures" or an absolute path.
  std::stringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    const std::string key = "XDG_PICTURES_DIR=\"";
    // The key must start the line, so commented-out or indented entries are skipped. The first
    // match decides the result, even when its value proves unusable.
    if (line.rfind(key, 0) != 0) continue;
    size_t end = line.find('"', key.size());
    if (end == std::string::npos) return {};
    std::string value = line.substr(key.size(), end - key.size());
    if (value.rfind("$HOME", 0) == 0) {
      if (!Absolute(home)) return {};
      // Drops the five characters of "$HOME": with home "/home/me", "$HOME/Pictures" becomes
      // "/home/me/Pictures".
      value = home + value.substr(5);
    }
    return Absolute(value) ? fs::path(value).lexically_normal().string() : std::string();
  }
  return {};
}

std::string ScreenshotFolder() {
  const std::string home = Env("HOME");
  std::string pictures = Env("XDG_PICTURES_DIR");
  if (!Absolute(pictures)) {
    std::string config = Env("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME counts as unset.
    if (!Absolute(config) && Absolute(home)) config = (fs::path(home) / ".config").string();
    pictures =
        Absolute(config) ? PicturesFromUserDirs(ReadFile(fs::path(config) / "user-dirs.dirs"), home) : "";
  }
  if (!Absolute(pictures) && Absolute(home)) pictures = (fs::path(home) / "Pictures").string();
  if (!Absolute(pictures)) return {};
  return (fs::path(pictures) / "Gravehill").lexically_normal().string();
}

std::string NextScreenshotPath(const std::string& folder, std::time_t when) {
  return NextDatedPath(folder, "gravehill", ".png", when);
}

std::string NextDatedPath(const std::string& folder, const std::string& stem, const std::string& extension,
                          std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  // The stamp takes 18 characters plus the terminator, so 32 is ample.
  char date[32];
  std::strftime(date, sizeof date, "-%Y-%m-%d-%H%M%S", &local);
  const std::string stamp = stem + date;
  fs::path path = fs::path(folder) / (stamp + extension);
  std::error_code ec;
  // Pictures taken within one second share a stamp, hence the counter. The name is not reserved: a
  // second call before the file is written returns the same path.
  for (int n = 2; fs::exists(path, ec); ++n)
    path = fs::path(folder) / (stamp + "-" + std::to_string(n) + extension);
  return path.string();
}

}  // namespace gh
