#pragma once
// What every run of the game sets up before its first scene: language, random
// seed, saved progress, and the scene to start in.
#include <string>

#include "app/options.h"

namespace gh {

// Applies the options that do not depend on a window. Returns false (with a
// message on stderr) when the game cannot start.
bool PrepareSession(const Options& options);
std::string StartScene(const Options& options);
// Writes the --dump document; false when the file cannot be written.
class World;
bool WriteDump(const World& world, const std::string& path);

int RunHeadless(const Options& options);

}  // namespace gh
