#pragma once
// Where F12 puts its pictures: "<pictures>/Gravehill", the pictures folder
// being $XDG_PICTURES_DIR, else the one named in the user's
// "$XDG_CONFIG_HOME/user-dirs.dirs" (or ~/.config/user-dirs.dirs), else
// ~/Pictures. File names carry the local date and time.
#include <ctime>
#include <string>

namespace gh {

// Empty when no folder can be named (no HOME and no absolute setting).
std::string ScreenshotFolder();

// The picture folder line of a user-dirs.dirs text, with "$HOME" expanded;
// empty when the text names none or names a relative one.
std::string PicturesFromUserDirs(const std::string& text, const std::string& home);

// "<folder>/gravehill-YYYY-MM-DD-HHMMSS.png", or with "-2", "-3"... before
// the extension when that file exists already.
std::string NextScreenshotPath(const std::string& folder, std::time_t when);
// The same for "<folder>/<stem>-YYYY-MM-DD-HHMMSS<extension>".
std::string NextDatedPath(const std::string& folder, const std::string& stem, const std::string& extension,
                          std::time_t when);

}  // namespace gh
